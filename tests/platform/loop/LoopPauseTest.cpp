// A paused application (minimised window) runs no game time: frames that start paused advance
// real time only, as at time scale 0. Focus loss freezes nothing.

#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/loop/Loop.h"
#include "platform/routines/Routine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/SceneFixture.h"

namespace {

using platform::Application;
using platform::Input;
using platform::Time;

// Measures game time in three ways: fixed steps, summed deltas and a one-second wait. A second
// wait on real time shows that the loop itself kept running.
class Counter : public platform::Component {
 public:
  int fixedSteps = 0;
  float gameSeconds = 0;  // summed Update deltas
  bool waitedGameSecond = false;
  bool waitedRealSecond = false;

  // Both waits begin together, so a pause is what separates their ends.
  void Start() override {
    StartCoroutine(WaitGame());
    StartCoroutine(WaitReal());
  }
  void FixedUpdate() override { ++fixedSteps; }
  void Update() override { gameSeconds += Time::deltaTime(); }

 private:
  platform::Routine WaitGame() {
    co_yield platform::WaitForSeconds(1);
    waitedGameSecond = true;
  }
  platform::Routine WaitReal() {
    co_yield platform::WaitForSecondsRealtime(1);
    waitedRealSecond = true;
  }
};

using LoopPauseTest = testing_support::SceneTest;

TEST_F(LoopPauseTest, WhileMinimisedOnlyRealTimeAdvances) {
  auto* counter = platform::Scene::CreateObject("Counter").AddComponent<Counter>();
  // 0.2 s of game time, which leaves both one-second waits pending when the pause begins.
  RunFrames(10);
  const int fixedBefore = counter->fixedSteps;
  // Without steps before the pause, an unchanged count during it would prove nothing.
  ASSERT_GT(fixedBefore, 0);

  Input::InjectMinimized(true);
  RunFrames(1);  // the frame that delivers the minimise was already running
  ASSERT_TRUE(Application::isPaused());
  // Taken only after the delivering frame, which may still have advanced game time.
  const double gameAtPause = Time::time();
  const float summedAtPause = counter->gameSeconds;
  const int fixedAtPause = counter->fixedSteps;
  const double realAtPause = Time::unscaledTime();

  RunFrames(100);  // 2 s of real time
  EXPECT_DOUBLE_EQ(Time::time(), gameAtPause);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(counter->gameSeconds, summedAtPause);
  EXPECT_EQ(counter->fixedSteps, fixedAtPause);
  EXPECT_NEAR(Time::unscaledTime() - realAtPause, 2.0, 1e-9);
  EXPECT_FALSE(counter->waitedGameSecond);
  // About 2.2 s of real time have passed since the start, well over the second it waits for.
  EXPECT_TRUE(counter->waitedRealSecond);

  Input::InjectMinimized(false);
  // The first frame delivers the restore but started paused, so game time moves again in the
  // second.
  RunFrames(2);
  EXPECT_FALSE(Application::isPaused());
  EXPECT_GT(Time::time(), gameAtPause);
  EXPECT_GT(counter->fixedSteps, fixedAtPause);
  // Another 1 s of game time on top of the 0.2 s from before the pause completes the wait.
  RunFrames(50);
  EXPECT_TRUE(counter->waitedGameSecond);
}

TEST_F(LoopPauseTest, FocusLossKeepsGameTimeRunning) {
  auto* counter = platform::Scene::CreateObject("Counter").AddComponent<Counter>();
  Input::InjectFocus(false);
  RunFrames(60);
  EXPECT_FALSE(Application::isFocused());
  // 60 frames of 0.02 s, the full amount, as if focus had never been lost.
  EXPECT_NEAR(Time::time(), 1.2, 1e-9);
  EXPECT_GT(counter->fixedSteps, 50);
  EXPECT_TRUE(counter->waitedGameSecond);
}

}  // namespace
