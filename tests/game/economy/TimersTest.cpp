// Cooldowns and the infinite-capacity power-up on the headless clock: game time only, frozen at
// time scale 0 and while the application is paused, kept through focus loss, ended by a quit.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EconomyFixture.h"
#include "ants/queen/QueenAntBehaviour.h"
#include "game/economy/CooldownController.h"
#include "game/economy/InfiniteCapacityController.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {

using namespace CpiTemplate::Game::Scripts::Controllers;
using CpiTemplate::Game::Scripts::Behaviours::QueenAntBehaviour;
using economy_test::PlayerData;
using platform::Input;
using platform::Time;

// The cooldown calls are static and find a timer by object and effect type, so the queen here is a
// bare object that serves as a key. The controller component must be in the scene for frames to
// end timers.
class CooldownTest : public economy_test::EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    platform::Scene::CreateObject("Cooldowns").AddComponent<CooldownController>();
    queen = &platform::Scene::CreateObject("QueenAnt");
  }
  // Runs frames until `done` or `seconds` of game time; returns the game time when it held.
  double TimeWhen(const bool& done, double seconds) {
    // Steps one frame at a time, so the returned time is late by at most a frame. The flag is
    // taken by reference because a timer's action sets it during those frames.
    const double end = Time::time() + seconds;
    while (!done && Time::time() < end) RunFrames(1);
    // -1 cannot be mistaken for a time on the clock, so a caller can test for a result above 0.
    return done ? Time::time() : -1;
  }
  platform::GameObject* queen = nullptr;
};

TEST_F(CooldownTest, ANeverSeenObjectGetsAnEndedEntryAndZero) {
  RunFrames(5);
  EXPECT_EQ(CooldownController::Find(*queen, EffectType::SellQuality), nullptr);
  // The query itself adds the entry: Find gives null before it and an ended entry with end time 0
  // after it. Just the effect asked for is added, so Movement stays unknown.
  EXPECT_EQ(CooldownController::GetRemainingTime(*queen, EffectType::SellQuality), 0.0f);
  const CooldownData* data = CooldownController::Find(*queen, EffectType::SellQuality);
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->IsEnded);
  EXPECT_EQ(data->EndTime, 0.0f);
  EXPECT_EQ(CooldownController::Find(*queen, EffectType::Movement), nullptr);
}

TEST_F(CooldownTest, SetCompleteWithoutTheActionRunsNothing) {
  int runs = 0;
  CooldownController::SetCooldown(*queen, EffectType::Movement, 1, [&] { ++runs; });
  RunFrames(10);
  // Passing false ends the timer and drops the stored action. The 3 s that follow go well past the
  // original end at 1 s, where the action would have run.
  CooldownController::SetComplete(*queen, EffectType::Movement, false);
  RunFor(3);
  EXPECT_EQ(runs, 0);
  const CooldownData* data = CooldownController::Find(*queen, EffectType::Movement);
  EXPECT_TRUE(data->IsEnded);
  EXPECT_FALSE(data->OnCooldownComplete);
  EXPECT_EQ(CooldownController::GetRemainingTime(*queen, EffectType::Movement), 0.0f);
}

TEST_F(CooldownTest, APausedSellQualityTimerResumesWithItsRemainder) {
  bool done = false;
  CooldownController::SetCooldown(*queen, EffectType::SellQuality, 30, [&] { done = true; });
  RunFor(18);
  // 30 s less 18 s leaves 12 s, with room for one 0.02 s frame. It has to be read before
  // SetComplete, after which the remaining time is 0.
  const float remaining = CooldownController::GetRemainingTime(*queen, EffectType::SellQuality);
  EXPECT_NEAR(remaining, 12.0f, 0.03f);
  CooldownController::SetComplete(*queen, EffectType::SellQuality, false);  // the queen enters the base
  RunFor(7);
  EXPECT_FALSE(done);
  const double restart = Time::time();
  CooldownController::SetCooldown(*queen, EffectType::SellQuality, remaining, [&] { done = true; });
  const double at = TimeWhen(done, 20);
  // The end must lie strictly before now, so the action comes after the 12 s and not on them. The
  // upper bound is one 0.02 s frame plus 0.001 for rounding.
  EXPECT_GT(at, restart + remaining);
  EXPECT_LE(at, restart + remaining + 0.021);
}

TEST_F(CooldownTest, ATimerEndsOnlyOnceItsEndLiesBeforeNow) {
  int runs = 0;
  RunFrames(3);
  // The stopped clock holds now equal to the end time, which is the one case where a strict and a
  // non-strict comparison differ.
  Time::SetTimeScale(0);
  CooldownController::SetCooldown(*queen, EffectType::Movement, 0, [&] { ++runs; });  // ends at now
  RunFrames(50);
  EXPECT_EQ(runs, 0);  // now never passes its end at time scale 0
  Time::SetTimeScale(1);
  RunFrames(1);
  EXPECT_EQ(runs, 1);
}

TEST_F(CooldownTest, AnActionMayRestartItsOwnTimer) {
  int runs = 0;
  // A named std::function, because the lambda passes itself on as the next action. It is captured
  // by reference, so it has to outlive the timers that call it.
  std::function<void()> again = [&] {
    if (++runs < 3) CooldownController::SetCooldown(*queen, EffectType::Movement, 1, again);
  };
  CooldownController::SetCooldown(*queen, EffectType::Movement, 1, again);
  // Runs the action at once, inside the call. The entry must be marked ended before that, as
  // marking it afterwards would wipe out the restart the action has just made.
  CooldownController::SetComplete(*queen, EffectType::Movement, true);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(CooldownController::Find(*queen, EffectType::Movement)->IsEnded);
  // The second run comes just after 1 s and the third just after 2 s. The third finds runs at 3
  // and does not restart, so the entry stays ended.
  RunFor(2.5);  // the frame visit keeps the restart too
  EXPECT_EQ(runs, 3);
  EXPECT_TRUE(CooldownController::Find(*queen, EffectType::Movement)->IsEnded);
}

TEST_F(CooldownTest, TimersAddedByAnActionWaitForTheNextFrame) {
  auto& other = platform::Scene::CreateObject("Other");
  int late = 0;
  // 0.01 s is shorter than a frame, so this timer ends in the first one and adds the other while
  // the controller is still going through its timers.
  CooldownController::SetCooldown(*queen, EffectType::Movement, 0.01f, [&] {
    CooldownController::SetCooldown(other, EffectType::Movement, -1, [&] { ++late; });  // already past
  });
  RunFrames(1);
  EXPECT_FALSE(CooldownController::Find(other, EffectType::Movement)->IsEnded);
  EXPECT_EQ(late, 0);
  RunFrames(1);
  EXPECT_EQ(late, 1);
}

TEST_F(CooldownTest, MinimiseAndTimeScaleZeroFreezeFocusLossDoesNot) {
  bool done = false;
  CooldownController::SetCooldown(*queen, EffectType::SellQuality, 1, [&] { done = true; });
  Input::InjectMinimized(true);
  RunFrames(1);  // the frame that delivers the minimise
  // Read after the frame that delivers the minimise, since that frame may still move the clock.
  // From here the value must stay exactly the same.
  const float left = CooldownController::GetRemainingTime(*queen, EffectType::SellQuality);
  RunFrames(500);  // 10 s minimised
  EXPECT_FALSE(done);
  EXPECT_EQ(CooldownController::GetRemainingTime(*queen, EffectType::SellQuality), left);
  Input::InjectMinimized(false);
  RunFrames(1);
  Time::SetTimeScale(0);
  RunFrames(500);
  EXPECT_FALSE(done);
  Time::SetTimeScale(1);
  Input::InjectFocus(false);
  // The timer must end without focus. The extra 0.05 s covers more than two frames, and a timer
  // that stood still would give -1.
  EXPECT_GT(TimeWhen(done, left + 0.05), 0);
}

TEST_F(CooldownTest, AQuitEndsEveryTimerWithoutItsAction) {
  int runs = 0;
  CooldownController::SetCooldown(*queen, EffectType::SellQuality, 1, [&] { ++runs; });
  platform::Application::Quit();
  // The entry is removed, not just marked ended, so Find gives null as it does for an object never
  // seen.
  EXPECT_EQ(CooldownController::Find(*queen, EffectType::SellQuality), nullptr);
  RunFor(2);
  EXPECT_EQ(runs, 0);
}

// Records both events of the power-up from before its first frame, so a test can compare the whole
// run of on and off reports.
class InfiniteCapacityTest : public economy_test::EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    controller = platform::Scene::CreateObject("Power").AddComponent<InfiniteCapacityController>();
    queen = platform::Scene::CreateObject("QueenAnt").AddComponent<QueenAntBehaviour>();
    InfiniteCapacityController::InfiniteCapacityTriggered.Subscribe([this](bool on) { triggered.push_back(on); });
    InfiniteCapacityController::InfiniteCapacityTimeChanged.Subscribe([this](float) { ++ticks; });
    RunFrames(1);
  }
  InfiniteCapacityController* controller = nullptr;
  QueenAntBehaviour* queen = nullptr;
  std::vector<bool> triggered;
  int ticks = 0;
};

TEST_F(InfiniteCapacityTest, CountsOnlyWhileTheQueenIsInTheField) {
  // True holds the countdown and false lets it run, the reverse of what the field's name suggests.
  queen->IsOutOfBase = true;  // in the base
  controller->MakeInfiniteCapacity();
  EXPECT_TRUE(controller->IsInfiniteCapacityActive);
  // Longer than the full 30 s, so a countdown that ignored the queen's place would have ended by
  // now.
  RunFor(40);
  EXPECT_EQ(controller->RemainingTime, 30.0f);
  EXPECT_EQ(ticks, 0);

  queen->IsOutOfBase = false;  // she leaves
  RunFor(20);
  EXPECT_NEAR(controller->RemainingTime, 10.0f, 0.03f);
  Input::InjectMinimized(true);
  RunFrames(1);
  // Taken after the frame that delivers the minimise; the 300 frames that follow would otherwise
  // use up 6 s.
  const float frozen = controller->RemainingTime;
  RunFrames(300);
  EXPECT_EQ(controller->RemainingTime, frozen);
  Input::InjectMinimized(false);
  RunFrames(1);
  EXPECT_TRUE(controller->IsInfiniteCapacityActive);
  RunFor(frozen + 0.05);
  EXPECT_FALSE(controller->IsInfiniteCapacityActive);
  EXPECT_EQ(triggered, (std::vector<bool>{true, false}));
  // 30 s of 0.02 s frames is about 1500 reports, while one report a second would give about 30.
  // The bound tells the two apart without fixing the exact count.
  EXPECT_GT(ticks, 500);
}

TEST_F(InfiniteCapacityTest, TheFirstStartMarksTheTakeLaterOnesRaiseTheAward) {
  int firstTime = 0;
  std::vector<int32_t> awards;
  PlayerData::InfiniteCapacityTakenFirstTime.Subscribe([&] { ++firstTime; });
  PlayerData::AwardTaken.Subscribe([&](int32_t i) { awards.push_back(i); });
  // Capturing starts before the first power-up, so the message is shown to be absent then and
  // present once after the second.
  platform::LogCapture log;

  controller->MakeInfiniteCapacity();
  EXPECT_TRUE(PlayerData::IsBasketPowerUpTaken());
  EXPECT_EQ(firstTime, 1);
  EXPECT_TRUE(awards.empty());
  EXPECT_FALSE(log.Contains("second time - controller"));

  RunFor(10);
  controller->MakeInfiniteCapacity();  // restarts at the full duration
  EXPECT_EQ(controller->RemainingTime, 30.0f);
  EXPECT_EQ(firstTime, 1);
  EXPECT_EQ(awards, (std::vector<int32_t>{1}));
  EXPECT_EQ(log.Texts(platform::LogChannel::Info), (std::vector<std::string>{"second time - controller"}));
  // A restart while the power-up is still running reports true again, with no false in between, so
  // listeners must cope with two in a row.
  EXPECT_EQ(triggered, (std::vector<bool>{true, true}));
}

}  // namespace
