// Every ad path of the main scene, played headless in one process over the ads stand-in: the
// banner at level start, a rewarded video watched and one closed early, an interstitial, a
// rewarded video with no fill ending in "AdsNotReadyOverlay", offline ending in
// "NoInternetOverlay", and the consent overlay answered for a player in the EEA.

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/navigation/Nav.h"
#include "game/GameContent.h"
#include "game/config/GameConfig.h"
#include "game/flow/GameController.h"
#include "game/flow/GameLayers.h"
#include "game/state/PlayerData.h"
#include "game/state/PlayerStats.h"
#include "platform/core/Assets.h"
#include "platform/scene/LoadHooks.h"
#include "platform/scene/SceneFile.h"
#include "platform/ui/Button.h"
#include "screens/elements/RewardedButtonBehaviour.h"
#include "screens/templates/TemplateScreens.h"
#include "support/AdsFixture.h"

namespace {

using Game::Scripts::Models::PlayerData;
using Game::Scripts::Views::Elements::RewardedButtonBehaviour;
using ZorbitNavigation::Nav;

// Plays the ad flows of the main scene inside the test process, lets time pass with Seconds, and
// reads the outcome from the ad call counts, the name of the open overlay and the results the
// rewarded button reports. StartGame runs the load hooks around the two scenes in the program's
// order, so server answers and consent settings have to be in place before it is called. Player
// data, configuration, controller statics and load hooks outlive a test, which is why they are
// reset around it.
class AdPathsTest : public testsupport::AdsTest {
 protected:
  // The order matters: Clean resets PlayerData before its stats are handed to PlayerStats, so the
  // stats start from empty data and not from an earlier test's.
  void SetUp() override {
    AdsTest::SetUp();
    Game::RegisterContent();
    Game::Scripts::Controllers::GameLayers::Load();
    Clean();
    Plugins::TolvStats::PlayerStats::Initialize(PlayerData::Stats());
  }
  // The base fixture is taken down first, and the statics are reset after it.
  void TearDown() override {
    AdsTest::TearDown();
    Clean();
    platform::LoadHooks::ResetForTests();
  }
  static void Clean() {
    PlayerData::ResetForTests();
    Game::Scripts::Models::GameConfig::Reset();
    Game::Scripts::Controllers::GameController::ResetStatics();
  }
  // The program's start: the load-time initialisers around the main scene.
  void StartGame() {
    // An earlier test in the same process may have used the hooks, so they are reset to make this
    // start behave like a first one.
    platform::LoadHooks::ResetForTests();
    platform::LoadHooks::RunBeforeFirstScene();
    auto scene = platform::SceneFile::LoadScene(platform::AssetsDir() + "/scenes/main.json");
    ASSERT_TRUE(scene.ok) << scene.error;
    auto world = platform::SceneFile::LoadScene(platform::AssetsDir() + "/scenes/world.json");
    ASSERT_TRUE(world.ok) << world.error;
    platform::LoadHooks::RunAfterFirstScene();
    Seconds(3.0);
  }
  // Creates the button on first use and returns the same one afterwards, so the listener is added
  // once and a finished video adds one entry to results. The single button serves four starts in
  // the first test, hence _isReusable.
  RewardedButtonBehaviour* Button() {
    if (button_) return button_;
    platform::GameObject& object = platform::Scene::CreateObject("E2eRewardedButton");
    button_ = object.AddComponent<RewardedButtonBehaviour>();
    button_->_rewardedButton = object.AddComponent<platform::ui::Button>();
    button_->_isReusable = true;
    recorders.Add(button_->AdResulted, [this](bool watched) { results.push_back(watched); });
    return button_;
  }
  // Gives the open overlay's name, an empty text when none is open, or "no manager" when
  // navigation has not been set up, so the two cases stay apart in a failure message.
  static std::string Overlay() { return Nav::Overlay() ? Nav::Overlay()->ActiveContentType() : "no manager"; }

  RewardedButtonBehaviour* button_ = nullptr;
  std::vector<bool> results;
};

TEST_F(AdPathsTest, BannerRewardedInterstitialNoFillAndOffline) {
  StartGame();
  auto* ads = ZorbitAd::ZorAdController::Instance();
  ASSERT_NE(ads, nullptr);
  EXPECT_EQ(Count("init"), 3u);
  EXPECT_TRUE(ads->IsBannerVisible()) << "the banner shows at level start";

  // Watched.
  ASSERT_TRUE(ads->IsRewardedVideoReady());
  Button()->StartRewarded(nullptr, "e2e");
  Seconds(6.0);
  EXPECT_EQ(results, std::vector<bool>{true});

  // Closed early; the stand-in's next fetch finds no fill.
  SetOutcome(Kind::RewardedVideo, [](auto& o) { o.closeAfter = 1.0; });
  Seconds(2.0);
  ASSERT_TRUE(ads->IsRewardedVideoReady());
  Button()->StartRewarded(nullptr, "e2e");
  // Set after the start, when this video is already loaded, so it still plays and closes early.
  // The missing fill meets the next fetch, which the no-fill part further down depends on.
  SetOutcome(Kind::RewardedVideo, [](auto& o) { o.load = Outcome::Load::NoFill; });
  Seconds(2.0);
  EXPECT_EQ(results, (std::vector<bool>{true, false}));

  // The interstitial.
  const size_t shown = Count("showInterstitial");
  ads->ForceShowInterstitial();
  Seconds(6.0);
  EXPECT_EQ(Count("showInterstitial"), shown + 1);
  EXPECT_NE(std::find(events.begin(), events.end(), "Finished Interstitial Watched"), events.end());

  // No fill: the loading overlay, then "AdsNotReadyOverlay".
  Seconds(3.0);
  ASSERT_FALSE(ads->IsRewardedVideoReady());
  Button()->StartRewarded(nullptr, "e2e");
  // Half a second is short enough to catch the loading overlay; the 6 seconds after it outlast the
  // wait for an ad.
  Seconds(0.5);
  EXPECT_EQ(Overlay(), "LoadingOverlay");
  Seconds(6.0);
  EXPECT_EQ(Overlay(), "AdsNotReadyOverlay");
  // A video that never loads is reported as false, just like one closed early.
  EXPECT_EQ(results, (std::vector<bool>{true, false, false}));
  // Closed by hand, so that the offline part begins with no overlay open.
  Nav::Overlay()->Close();
  Seconds(1.0);

  // Offline: "NoInternetOverlay", closed by itself when the network is back.
  reachability->Set(platform::NetworkReachability::NotReachable);
  // Leaves time for the change of network state to be noticed before the button is used.
  Seconds(1.5);
  std::vector<bool> connected;
  // Here the first argument is a callback; it receives false when the start finds no connection.
  Button()->StartRewarded([&](bool c) { connected.push_back(c); }, "e2e");
  Seconds(0.5);
  EXPECT_EQ(connected, std::vector<bool>{false});
  EXPECT_EQ(Overlay(), "NoInternetOverlay");
  reachability->Set(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
  Seconds(1.5);
  EXPECT_EQ(Overlay(), "");
}

TEST_F(AdPathsTest, ConsentAnsweredInTheEea) {
  nlohmann::json answer = testsupport::InitializeAnswer(5);
  answer["countryCode"] = "DE";
  // Must come before StartGame, because the handshake during the start delivers the country, and
  // "DE" lies in the EEA.
  server.SetDefault("/tracker/initialize", testsupport::ScriptedAnswer::Json(answer));
  UseServer(true);
  StartGame();
  ASSERT_EQ(Overlay(), "ConsentOverlay");
  EXPECT_EQ(Count("init"), 0u) << "no ads before the answer";
  // Presses the overlay's real button, so the answer takes the same path as a player's.
  Nav::Overlay()->DefinedAs<ZorbitTemplates::ConsentOverlay>("ConsentOverlay")->_okButton->Press();
  Seconds(2.0);
  EXPECT_EQ(Overlay(), "");
  // The same three initialisations as in the first test, now held back until consent was given.
  EXPECT_EQ(Count("init"), 3u);
  // The fallback of 0 makes a missing key fail as well, so the answer must really have been saved.
  EXPECT_EQ(platform::Prefs::Instance().GetInt("zorAd_userConsent", 0), 1);
}

}  // namespace
