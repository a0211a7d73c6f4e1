// The HUD's timed power-up buttons: the shared pulse, the timer text, the rewards of a watched
// video, the group showing the buttons of taken power-ups, and the sell timer across a HUD exit.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/config/GameConfig.h"
#include "game/economy/CooldownController.h"
#include "game/economy/InfiniteCapacityController.h"
#include "game/flow/GameController.h"
#include "game/state/PlayerData.h"
#include "game/state/PlayerStats.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/elements/RewardedPowerUpContainerElement.h"
#include "screens/panels/InGamePanel.h"
#include "support/AdsFixture.h"

namespace {

using CpiTemplate::Game::Scripts::Controllers::CooldownController;
using CpiTemplate::Game::Scripts::Controllers::EffectType;
using CpiTemplate::Game::Scripts::Controllers::InfiniteCapacityController;
using CpiTemplate::Game::Scripts::Views::Elements::RewardedPowerUpButtonElement;
using CpiTemplate::Game::Scripts::Views::Elements::RewardedPowerUpContainerElement;
using CpiTemplate::Game::Scripts::Views::Elements::RewardTypes;
using CpiTemplate::Game::Scripts::Views::Elements::WideKnivesLink;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Views::Elements::RewardedButtonBehaviour;

// Builds the power-up group on top of the ads fixture and records what the rewards do: calls for
// wider knives, and the sell multipliers in order.
class PowerUpTest : public testsupport::AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    // Player data, configuration and controller state are static and outlive a test. They are
    // cleared before the stats are set up as well as after the test, so the order of tests does
    // not matter.
    Clean();
    Plugins::TolvStats::PlayerStats::Initialize(PlayerData::Stats());
    Game::Scripts::Controllers::GameController::SetIsInitialized(true);
    // The link is static while the lambda and the event belong to this fixture, so TearDown has to
    // clear both before the fixture goes.
    WideKnivesLink::MakeWiderKnives = [this] { ++widerKnives; };
    WideKnivesLink::KnivesTimeChanged = &knivesTime;
    recorders.Add(RewardedPowerUpButtonElement::SellQualityIncreased, [this](float m) { sell.push_back(m); });
  }
  void TearDown() override {
    WideKnivesLink::MakeWiderKnives = nullptr;
    WideKnivesLink::KnivesTimeChanged = nullptr;
    AdsTest::TearDown();
    Clean();
  }
  static void Clean() {
    PlayerData::ResetForTests();
    Game::Scripts::Models::GameConfig::Reset();
    Game::Scripts::Controllers::GameController::ResetStatics();
  }

  // The queen's object with the cooldowns, the capacity power-up and the group of three buttons.
  static void TakeAll() {
    // The tests set these flags before Build, while no group exists to react. A flag first set
    // after Build opens its element running at once.
    PlayerData::SetIsKnivesPowerUpTaken(true);
    PlayerData::SetIsBasketPowerUpTaken(true);
    PlayerData::SetIsSpecialSellTaken(true);
  }
  void Build() {
    platform::Scene::CreateObject("QueenAnt");
    platform::Scene::CreateObject("Cooldowns").AddComponent<CooldownController>();
    platform::Scene::CreateObject("InfiniteCapacityController").AddComponent<InfiniteCapacityController>();
    platform::GameObject& group = platform::Scene::CreateObject("RewardedPowerUps");
    // Assigned before the elements are made, because Element copies this pointer into each one.
    container = group.AddComponent<RewardedPowerUpContainerElement>();
    container->_knives = Element(group, RewardTypes::Knives);
    container->_basket = Element(group, RewardTypes::Capacity);
    container->_sell = Element(group, RewardTypes::Sell);
    // One frame lets the new components start, after which the group shows the elements whose
    // power-up is taken.
    RunFrames(1);
  }
  // Makes one element with a video button and a timer as children. They are separate objects
  // because the element shows one or the other. The timer starts hidden, which is the idle state.
  RewardedPowerUpButtonElement* Element(platform::GameObject& group, RewardTypes type) {
    platform::GameObject& object = platform::Scene::CreateObject("PowerUp");
    object.transform().SetParent(&group.transform());
    auto* element = object.AddComponent<RewardedPowerUpButtonElement>();
    platform::GameObject& video = platform::Scene::CreateObject("Video");
    video.transform().SetParent(&object.transform());
    auto* rewarded = video.AddComponent<RewardedButtonBehaviour>();
    rewarded->_rewardedButton = video.AddComponent<platform::ui::Button>();
    // A timed power-up can be taken again, so its button must come back after a watched video.
    rewarded->_isReusable = true;
    platform::GameObject& timer = platform::Scene::CreateObject("Timer");
    timer.transform().SetParent(&object.transform());
    timer.SetActive(false);
    element->_rewardedButton = rewarded;
    element->_timer = &timer;
    element->_timerText = timer.AddComponent<platform::ui::Text>();
    element->_specialRewardType = type;
    element->_rewardedPowerUpContainerElement = container;
    return element;
  }
  RewardedPowerUpButtonElement* Of(RewardTypes type) const {
    switch (type) {
      case RewardTypes::Knives: return container->_knives.Get();
      case RewardTypes::Capacity: return container->_basket.Get();
      default: return container->_sell.Get();
    }
  }
  // An element counts as running when its timer is shown and its video button hidden; both are
  // checked, so a half-finished switch does not pass.
  static bool Running(RewardedPowerUpButtonElement* e) {
    return e->_timer->activeSelf() && !e->_rewardedButton->gameObject().activeSelf();
  }
  // Needs Build first, since the cooldown is attached to the object found by name. The empty
  // callback leaves the end of the cooldown to the controller's own effects.
  static void SellCooldown(float seconds) {
    CooldownController::SetCooldown(*platform::Scene::Find("QueenAnt"), EffectType::SellQuality, seconds, [] {});
  }

  // Null until Build has run, so Of can be used only after it.
  RewardedPowerUpContainerElement* container = nullptr;
  platform::Event<float> knivesTime;
  int widerKnives = 0;
  std::vector<float> sell;
};

// Two running power-ups share one pulse, and an element opened again while it runs still counts
// once: the pulse stops exactly when the last running element ends.
struct PulseCase {
  const char* name;
  // Elements to open, in order. A type listed twice is opened again while it runs and must still
  // count once, so four opens of three types give 3.
  std::vector<RewardTypes> opens;
  int32_t countWhileRunning;
};

class PulseTest : public PowerUpTest, public testing::WithParamInterface<PulseCase> {};

TEST_P(PulseTest, PulseStopsWithTheLastRunningElement) {
  TakeAll();
  Build();
  // The sell element ends with its cooldown, so one has to be running before that element is
  // opened.
  SellCooldown(3.0f);
  for (RewardTypes type : GetParam().opens) Of(type)->FirstTimeOpen(3.0f);
  RunFrames(2);
  EXPECT_EQ(container->ScaleAnimCount(), GetParam().countWhileRunning);
  EXPECT_TRUE(container->IsPulsing());
  // A copy of the scale at this moment. The value 0.15 s later must differ, which shows that the
  // pulse reaches the element itself.
  const platform::Vector3 pulsed = Of(GetParam().opens.front())->transform().localScale();
  RunFor(0.15);
  EXPECT_NE(Of(GetParam().opens.front())->transform().localScale(), pulsed) << "the element follows the pulse";

  // The knives and capacity elements end when their power-up reports 0; the sell one with its cooldown.
  knivesTime.Raise(0);
  RunFrames(2);
  const auto& opens = GetParam().opens;
  // True when the list holds something besides knives. For Knives, Capacity, Sell, Knives the
  // count is 2 of 4, so the pulse goes on; for Knives alone it is 1 of 1, so it stops.
  const bool othersRun = std::count(opens.begin(), opens.end(), RewardTypes::Knives) < static_cast<long>(opens.size());
  EXPECT_EQ(container->IsPulsing(), othersRun) << "the pulse lasts while any element runs";
  InfiniteCapacityController::InfiniteCapacityTimeChanged.Raise(0);
  // Outlasts the 3 s sell cooldown, so the last kind of element has ended as well.
  RunFor(3.5);
  EXPECT_EQ(container->ScaleAnimCount(), 0);
  EXPECT_FALSE(container->IsPulsing());
  for (RewardTypes type : GetParam().opens) {
    EXPECT_FALSE(Running(Of(type)));
    EXPECT_EQ(Of(type)->transform().localScale(), platform::Vector3::one()) << "back at its own scale";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PulseTest,
    testing::Values(PulseCase{"OneElement", {RewardTypes::Knives}, 1},
                    PulseCase{"TwoElements", {RewardTypes::Knives, RewardTypes::Capacity}, 2},
                    PulseCase{"ReopenedWhileRunning", {RewardTypes::Sell, RewardTypes::Sell}, 1},
                    PulseCase{"AllThreeOneReopened",
                              {RewardTypes::Knives, RewardTypes::Capacity, RewardTypes::Sell, RewardTypes::Knives},
                              3}),
    [](const testing::TestParamInfo<PulseCase>& info) { return std::string(info.param.name); });

TEST(PowerUpTimerText, WholeSecondsTruncated) {
  // 12.9 gives 12 and not 13, and half a second gives 0. The last value is far beyond 32 bits and
  // is held at the largest int32.
  const std::pair<float, const char*> cases[] = {{12.9f, "12 sec"}, {30.0f, "30 sec"}, {0.5f, "0 sec"}, {1e12f, "2147483647 sec"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(RewardedPowerUpButtonElement::TimerText(seconds), text) << seconds;
}

// A watched video gives the reward of the clicked index and starts the timer; other ends give nothing.
struct RewardCase {
  const char* name;
  int32_t rewardIndex;
  RewardTypes type;
  bool watched;
};

class RewardTest : public PowerUpTest, public testing::WithParamInterface<RewardCase> {};

TEST_P(RewardTest, WatchedVideoGivesTheRewardOfTheIndex) {
  const RewardCase& c = GetParam();
  // Must come before CreateAds, so that the video shown later is the one closed after 1 s.
  if (!c.watched) SetOutcome(Kind::RewardedVideo, [](auto& o) { o.closeAfter = 1.0; });
  CreateAds();
  RunFor(1.5);
  TakeAll();
  Build();
  RewardedPowerUpButtonElement* element = Of(c.type);
  element->OnRewardedButtonClick(c.rewardIndex);
  RunFor(6.0);
  auto* capacity = InfiniteCapacityController::Instance();
  EXPECT_EQ(Running(element), c.watched);
  EXPECT_EQ(container->ScaleAnimCount(), c.watched ? 1 : 0);
  // Each reward is checked in every row, so a watched video that also gave another index's reward
  // would fail.
  EXPECT_EQ(widerKnives, c.watched && c.rewardIndex == 2 ? 1 : 0);
  EXPECT_EQ(capacity->IsInfiniteCapacityActive, c.watched && c.rewardIndex == 1);
  // The rest follows the sell reward through its cooldown and applies only to index 0 with a
  // watched video.
  if (!c.watched || c.rewardIndex != 0) {
    EXPECT_TRUE(sell.empty());
    return;
  }
  EXPECT_EQ(sell, std::vector<float>{2.0f});
  // The text truncates, so 29 means that between 29 and 30 s are left. The 30 s run that follows
  // is therefore enough to reach the end.
  EXPECT_EQ(element->_timerText->text, "29 sec");
  RunFor(30.0);
  // The event carries the multiplier now in force: 2 when the reward starts and 1 when it ends.
  EXPECT_EQ(sell, (std::vector<float>{2.0f, 1.0f})) << "the sell cooldown's end brings the multiplier back";
  EXPECT_FALSE(Running(element));
  EXPECT_FALSE(container->IsPulsing());
}

INSTANTIATE_TEST_SUITE_P(Table, RewardTest,
                         testing::Values(RewardCase{"SellWatched", 0, RewardTypes::Sell, true},
                                         RewardCase{"CapacityWatched", 1, RewardTypes::Capacity, true},
                                         RewardCase{"KnivesWatched", 2, RewardTypes::Knives, true},
                                         RewardCase{"KnivesClosedEarly", 2, RewardTypes::Knives, false}),
                         [](const testing::TestParamInfo<RewardCase>& info) { return std::string(info.param.name); });

TEST_F(PowerUpTest, OfflineClickStartsNoVideo) {
  CreateAds();
  RunFor(1.5);
  Build();
  // The connection goes only after the ads have had time to load, so a missing video is not what
  // stops the click.
  reachability->Set(platform::NetworkReachability::NotReachable);
  RunFor(1.5);
  Of(RewardTypes::Knives)->OnRewardedButtonClick(2);
  RunFor(6.0);
  EXPECT_TRUE(Sdk::JournalOf("showRewardedVideo").empty());
  EXPECT_EQ(widerKnives, 0);
}

TEST_F(PowerUpTest, GroupShowsTakenPowerUpsAndOpensOneWhenTaken) {
  PlayerData::SetIsSpecialSellTaken(true);
  Build();
  // Only the sell flag was set before Build, so only that element is shown, and it waits for a
  // click.
  EXPECT_FALSE(Of(RewardTypes::Knives)->gameObject().activeSelf());
  EXPECT_FALSE(Of(RewardTypes::Capacity)->gameObject().activeSelf());
  EXPECT_TRUE(Of(RewardTypes::Sell)->gameObject().activeSelf());

  PlayerData::SetIsBasketPowerUpTaken(true);  // the first time: the element opens running
  RunFrames(1);
  EXPECT_TRUE(Of(RewardTypes::Capacity)->gameObject().activeSelf());
  EXPECT_TRUE(Running(Of(RewardTypes::Capacity)));
  EXPECT_FLOAT_EQ(Of(RewardTypes::Capacity)->Time(), 30.0f);

  // Index 2 stands for knives here too. The element opens although the knives flag was never set,
  // so the award event alone is enough.
  PlayerData::FireAwardTaken(2);  // a later award of wide knives
  RunFrames(1);
  EXPECT_TRUE(Running(Of(RewardTypes::Knives)));
  EXPECT_EQ(container->ScaleAnimCount(), 2);
  // An index that belongs to no power-up must leave the count at the two running elements.
  PlayerData::FireAwardTaken(7);
  EXPECT_EQ(container->ScaleAnimCount(), 2);
}

TEST_F(PowerUpTest, InGamePanelShowsTheGroupOnlyOutInTheField) {
  Build();
  auto* panel = platform::Scene::CreateObject("InGamePanel").AddComponent<Game::Scripts::Views::Panels::InGamePanel>();
  panel->_rewardPowerUpContainer = container;
  panel->ToggleRewardPowerUpContainer(false);
  EXPECT_FALSE(container->gameObject().activeSelf());
  panel->ToggleRewardPowerUpContainer(true);
  EXPECT_TRUE(container->gameObject().activeSelf());
}

TEST_F(PowerUpTest, SellTimerResumesAfterLeavingTheHudAndCountsOnce) {
  TakeAll();
  Build();
  SellCooldown(12.9f);
  // The stored remaining time is set to the same 12.9 s as the live cooldown, so the element finds
  // matching values when it is shown again.
  PlayerData::SetSellQualityRemainingDuration(12.9f);
  RewardedPowerUpButtonElement* element = Of(RewardTypes::Sell);
  // Hiding and showing the element stands for leaving the HUD and coming back. Doing it twice
  // shows that a resumed timer joins the pulse once and not once per return.
  for (int i = 0; i < 2; ++i) {
    element->gameObject().SetActive(false);
    element->gameObject().SetActive(true);
    RunFrames(1);
  }
  EXPECT_TRUE(Running(element));
  EXPECT_EQ(element->_timerText->text, "12 sec");
  EXPECT_EQ(container->ScaleAnimCount(), 1);
  // Longer than the 12.9 s cooldown, so the resumed timer has to end by itself and release the
  // pulse.
  RunFor(13.5);
  EXPECT_FALSE(Running(element));
  EXPECT_FALSE(container->IsPulsing());
}

}  // namespace
