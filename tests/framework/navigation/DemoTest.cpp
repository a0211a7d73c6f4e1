/*
 * Runs the coroutine demo component in a simulated scene for 25 seconds at 0.02 s a step and
 * compares the complete ordered list of its info lines with the expected one, so a missing, extra
 * or reordered line fails.
 */
#include <gtest/gtest.h>

#include "framework/log/ZorLog.h"
#include "framework/navigation/ZorbitCoroutineDemo.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "support/SceneFixture.h"

namespace {

class CoroutineDemoTest : public testing_support::SceneTest {
 protected:
  void TearDown() override {
    // The flag is static and outlives the test, so it is put back before the scene goes.
    ZorbitLog::ZorLog::IsDebugModeOn = false;
    SceneTest::TearDown();
  }
};

TEST_F(CoroutineDemoTest, TwentyFiveSecondsOfTheTimerSample) {
  ZorbitLog::ZorLog::IsDebugModeOn = true;
  platform::LogCapture log;
  platform::Scene::CreateObject("Demo").AddComponent<ZorbitCoroutine::Demo::ZorbitCoroutineDemo>();
  RunFor(25, 0.02);
  // Keeps lines that start with the 24-character tag and cuts it off: "[ZorbitCoroutineDemo] :
  // STOP!" becomes "STOP!".
  std::vector<std::string> lines;
  for (const auto& l : log.Texts(platform::LogChannel::Info))
    if (l.rfind("[ZorbitCoroutineDemo] : ", 0) == 0) lines.push_back(l.substr(24));
  // Counting from 1, restarted by the override at 3 s, stopped at 6 s; the keyed one runs 12-15 s.
  std::vector<std::string> expected = {"W/O Key #1", "W/O Key #2", "W/O Key #3", "OVERRIDE!", "W/O Key #1",
                                       "W/O Key #2", "W/O Key #3", "STOP!",      "W Key #1",  "W Key #2",
                                       "W Key #3",   "RoutineWillDieItSelf died by itself. IsStopped: False"};
  EXPECT_EQ(lines, expected);
  EXPECT_FALSE(log.Contains("This should NOT be shown!"));
}

}  // namespace
