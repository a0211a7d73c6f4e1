// In-game interstitial pacing: every gate, the re-arm delay, and which ad results end a request.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "ads/facade/ZorAdController.h"
#include "ants/queen/QueenAntBehaviour.h"
#include "framework/connectivity/InternetConnectionController.h"
#include "game/flow/GameController.h"
#include "game/flow/GameLayers.h"
#include "game/flow/InGameInterstitialController.h"
#include "game/state/PlayerData.h"
#include "platform/net/Reachability.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFile.h"
#include "support/SceneFixture.h"

namespace {

using CpiTemplate::Game::Scripts::Controllers::InGameInterstitialController;
using Game::Scripts::Controllers::GameController;
using ZorbitAd::ZorAdController;
using ZorbitAd::Models::AdFormat;
using ZorbitAd::Models::AdNetworkResult;
using ZorbitAd::Models::AdUserResult;
using ZorbitUtils::InternetConnectionController;

// The ad API with the interstitial start counted; `onStart` runs inside the start, as the ad
// layer's own answer would.
class CountingAds : public ZorAdController {
 public:
  // The call is counted before the callback runs, and AdStarted is returned whatever the callback
  // raised, so the controller learns of a failed request only through the ad events.
  std::string StartInterstitial() override {
    ++starts;
    if (onStart) onStart();
    return ZorbitAd::Models::StartInterstitialResult::AdStarted;
  }
  int starts = 0;
  std::function<void()> onStart;
};

// Each test gets a fresh scene with every gate open except the started flag. StartGame() is then
// all a test needs to bring on the first request.
class InterstitialPacingTest : public testing_support::SceneTest {
 protected:
  void SetUp() override {
    // Statics and prefs outlive a test, so they are reset before the scene text below creates
    // components that may read them.
    SceneTest::SetUp();
    platform::Prefs::Reset();
    Game::Scripts::Models::PlayerData::ResetForTests();
    GameController::ResetStatics();
    InternetConnectionController::Reset();
    ASSERT_TRUE(Game::Scripts::Controllers::GameLayers::Load());
    reachability = std::make_shared<platform::FakeReachability>(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    platform::Reachability::Install(reachability);

    auto loaded = platform::SceneFile::LoadSceneText(R"({"objects": [
      {"name": "GameController", "components": [{"type": "GameController"}]},
      {"name": "QueenAnt", "components": [{"type": "QueenAntBehaviour"}]},
      {"name": "InGameInterstitialController", "components": [{"type": "InGameInterstitialController"}]}
    ]})", "pacing");
    ASSERT_TRUE(loaded.ok) << loaded.error;
    ads = platform::Scene::CreateObject("ZorAd").AddComponent<CountingAds>();
    // The fake reachability was installed above, so the connection state comes from it from the
    // start.
    InternetConnectionController::Initialize();
    RunFrames(1);
    // Every gate open: the game started, no cooldown, the queen and the game controller allow it.
    ads->NextInterstitalDate = ZorAdController::MinDate();
    Game().IsInterstitialAvailable = true;
    Game().QueenAnt()->IsInterstitialAvailable = true;
  }
  // EachClosedGateHoldsTheRequestUntilItOpens also calls this by hand, so it must leave a state
  // from which SetUp can run again.
  void TearDown() override {
    SceneTest::TearDown();
    platform::Reachability::Install(nullptr);
    InternetConnectionController::Reset();
    GameController::ResetStatics();
    Game::Scripts::Models::PlayerData::ResetForTests();
    platform::Prefs::Reset();
  }
  static GameController& Game() { return *GameController::Instance(); }
  static void StartGame() { GameController::SetIsInitialized(true); }

 public:
  // Public because the gate lambdas reach these members through a plain InterstitialPacingTest&,
  // and C++ refuses a derived test class protected access through a base reference.
  std::shared_ptr<platform::FakeReachability> reachability;
  CountingAds* ads = nullptr;
};

// Each row closes one gate while the others stay open, so a start that comes too early points at
// the gate named in the trace.
TEST_F(InterstitialPacingTest, EachClosedGateHoldsTheRequestUntilItOpens) {
  struct Gate {
    const char* name;
    std::function<void(InterstitialPacingTest&)> close, open;
  };
  const Gate gates[] = {
      {"game not started", [](auto&) {}, [](auto&) { StartGame(); }},
      {"ad cooldown", [](auto& t) { t.ads->NextInterstitalDate = std::numeric_limits<int64_t>::max(); },
       [](auto& t) { t.ads->NextInterstitalDate = ZorAdController::MinDate(); }},
      {"queen", [](auto&) { Game().QueenAnt()->IsInterstitialAvailable = false; },
       [](auto&) { Game().QueenAnt()->IsInterstitialAvailable = true; }},
      {"offline", [](auto& t) { t.reachability->Set(platform::NetworkReachability::NotReachable); },
       [](auto& t) { t.reachability->Set(platform::NetworkReachability::ReachableViaCarrierDataNetwork); }},
      {"game controller", [](auto&) { Game().IsInterstitialAvailable = false; },
       [](auto&) { Game().IsInterstitialAvailable = true; }},
  };
  for (const Gate& gate : gates) {
    SCOPED_TRACE(gate.name);
    // The test framework has already run SetUp once, so each row first tears that world down. The
    // last row's world is left for the framework's own TearDown.
    TearDown();
    SetUp();
    gate.close(*this);
    // The offline row needs this wait before the game starts, or a request could go out on the
    // earlier online reading.
    RunFor(1.1);  // the connection is read once a second
    // In the first row the started flag is itself the gate, so it must stay closed here and is
    // opened by gate.open.
    if (std::string(gate.name) != "game not started") StartGame();
    RunFor(3);
    EXPECT_EQ(ads->starts, 0);
    gate.open(*this);
    RunFor(1.1);
    // Exactly one: nothing answers the start, so the request stays pending and blocks another.
    EXPECT_EQ(ads->starts, 1);
  }
}

TEST_F(InterstitialPacingTest, StepsWithinTheRearmDelayStartOneRequest) {
  StartGame();
  // Every start is answered with NoFill before StartInterstitial returns, so no request stays
  // pending and only the re-arm delay can hold back the second start.
  ads->onStart = [] { ZorAdController::AdRequestResult.Raise(AdFormat::Interstitial, AdNetworkResult::NoFill); };
  RunFrames(2);
  ASSERT_EQ(ads->starts, 1);
  // The answer came inside the start (it was subscribed first), but the re-arm delay still holds.
  RunFor(0.4);
  EXPECT_EQ(ads->starts, 1);
  RunFor(0.2);
  // About 0.4 s after the first start is still too early and about 0.6 s is late enough, so the
  // delay must lie between the two.
  EXPECT_EQ(ads->starts, 2);
}

TEST_F(InterstitialPacingTest, OnlyInterstitialResultsEndThePendingRequest) {
  StartGame();
  RunFrames(1);
  ASSERT_EQ(ads->starts, 1);
  ZorAdController::AdFinished.Raise(AdFormat::RewardedVideo, AdUserResult::Watched);
  ZorAdController::AdRequestResult.Raise(AdFormat::RewardedVideo, AdNetworkResult::Fill);
  ZorAdController::AdRequestResult.Raise(AdFormat::Banner, AdNetworkResult::Fill);
  ZorAdController::AdFinished.Raise(AdFormat::Banner, AdUserResult::Watched);
  // Two seconds is well past the re-arm delay, so if one of the four results above had ended the
  // request, a second start would show here.
  RunFor(2);
  EXPECT_EQ(ads->starts, 1) << "a start that the ad layer never answers stays pending";
  ZorAdController::AdFinished.Raise(AdFormat::Interstitial, AdUserResult::Watched);
  // One frame is enough because the re-arm delay ran out long ago; only the missing answer was
  // holding the next start.
  RunFrames(1);
  EXPECT_EQ(ads->starts, 2);
}

TEST_F(InterstitialPacingTest, NoRequestWithinTwentySecondsOfGameTimeAfterARewardedVideo) {
  StartGame();
  // Set before any frame runs, so the controller has no step in which it could start a request
  // first. The checks sit at 19.9 s and 20.2 s, on either side of the limit.
  Game().SetInterstitialDelay();
  RunFor(19.9);
  EXPECT_EQ(ads->starts, 0);
  RunFor(0.3);
  EXPECT_EQ(ads->starts, 1);
}

}  // namespace
