/*
 * Resets the platform's shared state before and after each test, so nothing a test sets up there
 * carries over into the next.
 */
#pragma once
// A clean scene, clock and log for every test; RunFrames steps the headless loop.

#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/loop/Loop.h"
#include "platform/runner/HeadlessRunner.h"
#include "platform/scene/Scene.h"
#include "platform/tasks/MainThread.h"

namespace testing_support {

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetWorld(); }
  void TearDown() override { ResetWorld(); }

  static void ResetWorld() {
    platform::Scene::ResetAll();
    platform::MainThread::Clear();
    platform::Time::Reset();
    platform::Loop::Reset();
    platform::Application::Reset();
  }

  void RunFrames(int64_t n, double step = 0.02) {
    // The step is set again on each call, so a custom step holds for that call alone and the next
    // falls back to 0.02.
    runner_.SetStep(step);
    runner_.RunFrames(n);
  }
  void RunFor(double seconds, double step = 0.02) {
    runner_.SetStep(step);
    runner_.RunFor(seconds);
  }

  platform::HeadlessRunner runner_{0.02};
};

}  // namespace testing_support
