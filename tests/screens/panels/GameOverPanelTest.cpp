// The level-complete panel: the random amount, the gauge's field and factor, the decline, a
// video that was not watched or could not start giving the gauge back, the panel staying shut
// without its parameters, the coin burst's credit and completion times, and the confetti
// batches' delays.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/log/ZorLog.h"
#include "framework/navigation/ContentParams.h"
#include "game/config/GameConfig.h"
#include "game/flow/GameController.h"
#include "game/state/PlayerData.h"
#include "game/state/PlayerStats.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/elements/MovingCoinAnimator.h"
#include "screens/elements/RewardedButtonBehaviour.h"
#include "screens/panels/ConfettiBehaviour.h"
#include "screens/panels/GameOverPanel.h"
#include "support/AdsFixture.h"

namespace {

using Game::Scripts::Behaviours::ConfettiBehaviour;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Views::Elements::MovingCoinAnimator;
using Game::Scripts::Views::Elements::RewardedButtonBehaviour;
using Game::Scripts::Views::Panels::GameOverPanel;
using Game::Scripts::Views::Panels::GameOverPanelParams;
using Game::Scripts::Views::Panels::MultiplierField;
using platform::ui::RectTransform;

// Fixture for the panel tests. Panel() builds the object tree by hand, wires the panel's fields to
// it and keeps the parts that the tests press or move in the members below. The ads base brings
// the frame helpers that advance the clock and, for the video cases, the ads and the network
// state.
class GameOverPanelTest : public testsupport::AdsTest {
 protected:
  // The order counts: Clean() resets the player data first, and PlayerStats is then initialized
  // with the stats of that fresh data.
  void SetUp() override {
    AdsTest::SetUp();
    Clean();
    Plugins::TolvStats::PlayerStats::Initialize(PlayerData::Stats());
  }
  // The test with missing parameters turns debug mode on and does not turn it off itself. Doing it
  // here keeps the flag from leaking into the next test, also when a fatal assertion ends a test
  // early.
  void TearDown() override {
    ZorbitLog::ZorLog::IsDebugModeOn = false;
    AdsTest::TearDown();
    Clean();
  }
  // These three hold static state that outlives a test, so it is reset before and after each one,
  // and again between the rounds of the coin burst test.
  static void Clean() {
    PlayerData::ResetForTests();
    Game::Scripts::Models::GameConfig::Reset();
    Game::Scripts::Controllers::GameController::ResetStatics();
  }
  // Creates a named child at anchored position (x, 0) and returns its component T. Each child gets
  // a RectTransform first; when T is that type the existing one is returned, so no second one is
  // added.
  template <class T = RectTransform>
  T* Child(platform::GameObject& parent, const char* name, float x = 0) {
    platform::GameObject& o = platform::Scene::CreateObject(name);
    o.transform().SetParent(&parent.transform());
    auto* rect = o.AddComponent<RectTransform>();
    rect->anchoredPosition = {x, 0};
    if constexpr (std::is_same_v<T, RectTransform>) return rect;
    else return o.AddComponent<T>();
  }
  // A panel with fields x2, x3, x4, x5 centred at -150, -50, 50, 150 and a gauge running from
  // -200 to 200; `coins` coins fly to a counter at the top.
  GameOverPanel* Panel(int coins = 10) {
    platform::GameObject& root = platform::Scene::CreateObject("GameOverPanel");
    root.AddComponent<RectTransform>()->sizeDelta = {720, 1280};
    root.AddComponent<platform::ui::Canvas>();
    auto* panel = root.AddComponent<GameOverPanel>();
    platform::GameObject& area = Child(root, "MultiplierArea")->gameObject();
    panel->_uiGroupWithAd.MultiplierArea = area.GetComponent<RectTransform>();
    const int32_t values[] = {2, 3, 4, 5};
    // The fields are added from left to right, so "first" and "last" in the gauge test mean
    // leftmost and rightmost. They and the gauge share the parent `area`, which makes their
    // anchored x values comparable.
    for (int i = 0; i < 4; ++i) {
      RectTransform* field = Child(area, "Field", -150.0f + 100.0f * i);
      panel->_multiplierFields.emplace_back(field, Child<platform::ui::Text>(field->gameObject(), "Text"), values[i]);
    }
    gauge = Child(area, "Gauge");
    panel->_uiGroupWithAd.MultiplierGauge = gauge;
    panel->_uiGroupWithAd.MultiplierGaugeStartPos = Child(area, "Start", -200);
    panel->_uiGroupWithAd.MultiplierGaugeEndPos = Child(area, "End", 200);
    panel->_uiGroupWithAd.EarnedAmountArea = Child(root, "Earned");
    panel->_uiGroupWithAd.EarnedAmountText = Child<platform::ui::Text>(root, "EarnedText");
    panel->_uiGroupWithAd.GroupMainObject = &Child(root, "WithAd")->gameObject();
    claim = Child<platform::ui::Button>(root, "Claim");
    panel->_uiGroupWithAd.ClaimButton = claim;
    reject = Child<platform::ui::Button>(root, "Reject");
    panel->_rejectButton = reject;
    panel->_multipliedAmountText = Child<platform::ui::Text>(root, "Multiplied");
    panel->_levelCompleteMessage = Child<platform::ui::Text>(root, "Message");
    panel->_topArea = Child(root, "Top");
    rewarded = Child<RewardedButtonBehaviour>(root, "Rewarded");
    // The claim button belongs to both the panel and the rewarded element, so one Press() reaches
    // whatever either of them attached to it.
    rewarded->_rewardedButton = claim;
    panel->_rewardedButton = rewarded;
    auto* animator = Child<MovingCoinAnimator>(root, "Coins");
    animator->_targetPosition = &Child(root, "Counter", 300)->gameObject();
    for (int i = 0; i < coins; ++i) animator->_coins.emplace_back(&Child(animator->gameObject(), "Coin")->gameObject());
    panel->_movingCoin = animator;
    return panel;
  }
  // Opens the panel and waits for the top area to drop and the elements to expand.
  void OpenAndSettle(GameOverPanel* panel, int32_t coins, std::function<void()> completed = nullptr) {
    panel->Open(std::make_shared<GameOverPanelParams>(true, coins, std::move(completed)));
    // The 0.6 s covers the opening animation. ASSERT_TRUE needs a function returning void, which
    // is why this helper returns nothing.
    RunFor(0.6);
    ASSERT_TRUE(panel->GaugeMoving());
  }

  // Null until Panel() has run; each further call replaces them with the parts of the newest
  // panel.
  RectTransform* gauge = nullptr;
  platform::ui::Button* claim = nullptr;
  platform::ui::Button* reject = nullptr;
  RewardedButtonBehaviour* rewarded = nullptr;
};

TEST_F(GameOverPanelTest, RandomAmountIsATenfoldOfOneHundredToOneHundredNinetyNine) {
  GameOverPanel* panel = Panel();
  // An amount of -1 asks the panel to roll one itself. Reseeding per round makes a failing roll
  // repeatable. A tenfold of 100 to 199 gives the limits 1000 and 1990.
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    platform::Random::Shared().Seed(seed);
    panel->Open(std::make_shared<GameOverPanelParams>(true, -1, nullptr));
    const int32_t coins = panel->CurrentParams()->EarnedCoin;
    EXPECT_EQ(coins % 10, 0);
    EXPECT_GE(coins, 1000);
    EXPECT_LE(coins, 1990);
    EXPECT_EQ(PlayerData::CheckGameOverPanelCoin(), coins) << "kept for a restart before the travel";
  }
}

// One gauge position and the amount the panel must offer there when 333 coins were earned.
struct GaugeCase {
  float x;
  int32_t offered;
};

TEST_F(GameOverPanelTest, GaugeOffersTheFactorOfTheFirstFieldRightOfIt) {
  GameOverPanel* panel = Panel();
  OpenAndSettle(panel, 333);
  // The label and the factor paid are different things: the field marked x3 pays 2.5 (333 * 2.5 =
  // 832.5, cut to 832) and the one marked x5 pays 3 (333 * 3 = 999). The expected amounts follow
  // the factor paid.
  EXPECT_EQ(panel->_multiplierFields[1].FieldText->text, "x3");
  for (const GaugeCase c : {GaugeCase{-200, 666},   // left of every field: x2
                            GaugeCase{-100, 832},   // between x2 and x3: x3 pays 2.5, truncated
                            GaugeCase{0, 0},        // x4 pays nothing
                            GaugeCase{100, 999},    // x5
                            GaugeCase{200, 999}}) {  // right of every field: the last
    // No frame runs between placing the gauge and the checks, so the sweep cannot move it away
    // from the position under test.
    gauge->anchoredPosition.x = c.x;
    panel->ApplyGauge();
    EXPECT_EQ(panel->ResultEarnedAmount(), c.offered) << "gauge at " << c.x;
    EXPECT_EQ(panel->_multipliedAmountText->text, std::to_string(c.offered));
  }
}

TEST_F(GameOverPanelTest, GaugeSweepsBackAndForthOnRealTimeFromItsStart) {
  GameOverPanel* panel = Panel();
  panel->Open(std::make_shared<GameOverPanelParams>(true, 333, nullptr));
  EXPECT_EQ(panel->_levelCompleteMessage->text, "LEVEL \nCOMPLETED!");
  EXPECT_FALSE(claim->IsInteractable()) << "still while the elements expand";
  EXPECT_FALSE(panel->GaugeMoving());
  RunFor(0.6);
  ASSERT_TRUE(panel->GaugeMoving());
  EXPECT_TRUE(claim->IsInteractable());
  EXPECT_NEAR(gauge->anchoredPosition.x, -200, 30) << "every expansion restarts the one gauge at its start";
  // With the time scale at 0 the game clock stands still, so movement from here on can come only
  // from real time. Sixty frames of 0.01 s are about one sweep across 400 units; the tolerance of
  // 30 units is some four frames of travel.
  platform::Time::SetTimeScale(0);
  RunFrames(60, 0.01);
  EXPECT_NEAR(gauge->anchoredPosition.x, 200, 30);
  // The casts cut off a fraction, so the comparison holds only for a position that is a whole
  // number.
  EXPECT_EQ(gauge->anchoredPosition.x, static_cast<float>(static_cast<int>(gauge->anchoredPosition.x))) << "snapped";
  RunFrames(60, 0.01);
  EXPECT_NEAR(gauge->anchoredPosition.x, -200, 30) << "and back";
  platform::Time::SetTimeScale(1);
}

TEST_F(GameOverPanelTest, DeclinePaysThePlainAmountWhateverTheGaugeOffered) {
  GameOverPanel* panel = Panel();
  PlayerData::SetCurrencyAmount(100);
  bool completed = false;
  OpenAndSettle(panel, 333, [&] { completed = true; });
  // The gauge is put on a field worth 999 first, so that a payout of the plain 333 shows that the
  // decline ignores the offer: 100 + 333 = 433.
  gauge->anchoredPosition.x = 100;
  panel->ApplyGauge();
  ASSERT_EQ(panel->ResultEarnedAmount(), 999);
  reject->Press();
  EXPECT_FALSE(panel->GaugeMoving());
  EXPECT_FALSE(reject->gameObject().activeSelf());
  // Ten coins need about 3.2 s from the press to the completion, so 4 s covers the whole burst.
  RunFor(4.0);
  EXPECT_TRUE(completed);
  EXPECT_EQ(PlayerData::CurrencyAmount(), 433);
}

// One way a claim can end. `outcome` edits the simulated ad's result, and `online` false takes the
// network away before the claim. The test picks its expectations by comparing `name` with
// "Watched", so renaming that case changes the branch it takes.
struct VideoCase {
  const char* name;
  bool online;
  std::function<void(platform::sdk::AdsOutcome&)> outcome;
};

class GameOverVideoTest : public GameOverPanelTest, public testing::WithParamInterface<VideoCase> {};

// A video that could not start or was not watched returns the panel to its offer, the gauge
// running again from its start; a watched one pays what the gauge showed.
TEST_P(GameOverVideoTest, ClaimStopsTheGaugeUntilTheVideoEnds) {
  const VideoCase& c = GetParam();
  // The outcome is set before the ads are created, and the ads get 1.5 s while the network is
  // still up. The offline case therefore loses its connection afterwards instead of starting
  // without one.
  SetOutcome(Kind::RewardedVideo, c.outcome);
  CreateAds();
  RunFor(1.5);
  if (!c.online) {
    reachability->Set(platform::NetworkReachability::NotReachable);
    RunFor(1.5);
  }
  GameOverPanel* panel = Panel();
  OpenAndSettle(panel, 333);
  // Stopping the game clock leaves the gauge sweeping on real time: 45 frames of 0.01 s are three
  // quarters of a 0.6 s sweep, so it travels 300 of the 400 units, from -200 to about 100.
  platform::Time::SetTimeScale(0);
  RunFrames(45, 0.01);  // the gauge near 100: the x5 field
  platform::Time::SetTimeScale(1);
  claim->Press();
  const int32_t offered = panel->ResultEarnedAmount();
  // Where the gauge stands when the outcome is known (this handler runs after the panel's).
  float gaugeAtOutcome = gauge->anchoredPosition.x;
  platform::EventToken token{};
  // Offline, no result event is awaited: the panel must be back at its offer right after the
  // press, so the position read above already is the one to check.
  if (c.online) {
    EXPECT_FALSE(panel->GaugeMoving()) << "still while the video runs";
    EXPECT_FALSE(reject->IsInteractable());
    token = rewarded->AdResulted.Subscribe([&](bool) { gaugeAtOutcome = gauge->anchoredPosition.x; });
    RunFor(8.0);
    rewarded->AdResulted.Unsubscribe(token);
  }
  if (std::string(c.name) == "Watched") {
    EXPECT_FALSE(panel->GaugeMoving());
    EXPECT_EQ(PlayerData::CurrencyAmount(), offered);
    // More than the plain 333 rules out both a payout without a factor and the x4 field, which
    // pays 0.
    EXPECT_GT(offered, 333);
  } else {
    EXPECT_TRUE(panel->GaugeMoving());
    EXPECT_TRUE(reject->IsInteractable());
    EXPECT_EQ(PlayerData::CurrencyAmount(), 0);
    EXPECT_EQ(gaugeAtOutcome, -200) << "from its start";
  }
}

// The last argument turns each case name into part of the test name, so the names must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, GameOverVideoTest,
                         testing::Values(VideoCase{"Watched", true, [](auto&) {}},
                                         VideoCase{"ClosedEarly", true, [](auto& o) { o.closeAfter = 0.5; }},
                                         VideoCase{"Offline", false, [](auto&) {}}),
                         [](const testing::TestParamInfo<VideoCase>& info) { return std::string(info.param.name); });

TEST_F(GameOverPanelTest, WithoutItsParametersThePanelStaysShut) {
  GameOverPanel* panel = Panel();
  // Hidden beforehand, so that the check at the end shows that Open() did not activate the panel.
  panel->gameObject().SetActive(false);
  ZorbitLog::ZorLog::IsDebugModeOn = true;
  platform::LogCapture log;
  // The name is right but the object is the plain base type, so it carries no amount and no
  // completion.
  panel->Open(std::make_shared<ZorbitNavigation::PanelParams>("GameOverPanel"));
  EXPECT_TRUE(log.Contains("Panel params required for opening the GameOverPanel."));
  EXPECT_FALSE(panel->gameObject().activeSelf());
  EXPECT_EQ(PlayerData::CheckGameOverPanelCoin(), 0);
}

// The credit comes with the first coin and clears the pending amount in the same frame, so a
// restart from then on pays nothing twice; the completion runs 1 s after the last coin.
TEST_F(GameOverPanelTest, CoinBurstCreditsAtTheFirstCoinAndCompletesAfterTheLast) {
  for (int coins : {1, 10}) {
    SCOPED_TRACE(std::to_string(coins) + " coins");
    // Both rounds share one test body, so the world and the static data are rebuilt by hand.
    // Pointers from the earlier round must not be used after this; Panel() sets them again.
    ResetWorld();
    Clean();
    Plugins::TolvStats::PlayerStats::Initialize(PlayerData::Stats());
    GameOverPanel* panel = Panel(coins);
    double completedAt = -1;
    OpenAndSettle(panel, 500, [&] { completedAt = platform::Time::time(); });
    ASSERT_EQ(PlayerData::CheckGameOverPanelCoin(), 500);
    const double start = platform::Time::time();
    reject->Press();
    double creditAt = -1;
    // Frames of 5 ms time the events closely, and the 5 s limit ends the loop if the completion
    // does not come. The value -1 means "not yet" for both times.
    while (completedAt < 0 && platform::Time::time() - start < 5) {
      RunFrames(1, 0.005);
      if (creditAt < 0 && PlayerData::CurrencyAmount() != 0) {
        creditAt = platform::Time::time();
        EXPECT_EQ(PlayerData::CurrencyAmount(), 500) << "the whole amount at once";
        EXPECT_EQ(PlayerData::CheckGameOverPanelCoin(), 0) << "cleared in the credit's frame";
      }
    }
    EXPECT_NEAR(creditAt - start, 1.75, 0.011);
    // The last coin follows the first by 0.05 s per further coin, and the completion by another
    // second: 1.75 + 0.05 * (coins - 1) + 1. That is 2.75 s for one coin and 3.2 s for ten. The
    // tolerance is about two frames.
    EXPECT_NEAR(completedAt - start, 0.05 * coins + 2.7, 0.011);
    EXPECT_EQ(PlayerData::CurrencyAmount(), 500);
  }
}

TEST_F(GameOverPanelTest, ConfettiBatchesPlayAfterTheirDelaysAndReportTheEnd) {
  platform::GameObject& o = platform::Scene::CreateObject("Confetti");
  auto* confetti = o.AddComponent<ConfettiBehaviour>();
  auto particles = [&](const char* name) {
    platform::GameObject& p = platform::Scene::CreateObject(name);
    auto* system = p.AddComponent<platform::ParticleSystem>();
    // Neither playing on awake nor left running, so a system found playing later was started by
    // the launch.
    system->main.playOnAwake = false;
    system->Stop();
    return system;
  };
  platform::ParticleSystem* now = particles("Now");
  platform::ParticleSystem* later = particles("Later");
  confetti->_batches = {{{now}, 0.01f}, {{later}, 0.5f}};
  confetti->_delayAfterSequence = 0.3f;
  int ends = 0;
  auto token = ConfettiBehaviour::LaunchEnd.Subscribe([&] { ++ends; });
  EXPECT_TRUE(ConfettiBehaviour::SceneHasConfetti());
  ConfettiBehaviour::Launch();
  RunFrames(1);
  EXPECT_TRUE(now->isPlaying()) << "a delay of 0.01 s or less plays at once";
  EXPECT_FALSE(later->isPlaying());
  RunFor(0.5);
  EXPECT_TRUE(later->isPlaying());
  EXPECT_EQ(ends, 0);
  // The end is due 0.3 s after the later batch starts, at about 0.8 s; this run reaches a little
  // past 0.82 s.
  RunFor(0.32);
  EXPECT_EQ(ends, 1);
  // LaunchEnd is static and the handler refers to the local `ends`, so it must be removed before
  // the test returns.
  ConfettiBehaviour::LaunchEnd.Unsubscribe(token);
  o.SetActive(false);
  EXPECT_FALSE(ConfettiBehaviour::SceneHasConfetti());
}

}  // namespace
