#pragma once
// Tests that draw in a real window (Mesa's software OpenGL under Xvfb): one window for the
// suite, every test skipped when no window can be opened, and PNG screenshots read back.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/runner/WindowApp.h"
#include "support/SceneFixture.h"

namespace testing_support {

// A PNG read into RGBA bytes.
struct PngImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  // The pixel at screen point (x, y up from the bottom), clamped to the picture.
  platform::Color At(float x, float y) const;
  static PngImage Read(const std::string& path);
};

class WindowTest : public SceneTest {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  // With COLONY_REQUIRE_DISPLAY set (the scripts/checks/ scripts), no window is a failure.
  void SetUp() override {
    if (!app_ && RequireDisplay()) FAIL() << skipReason_;
    if (!app_) GTEST_SKIP() << skipReason_;
    SceneTest::SetUp();
  }
  static bool RequireDisplay();
  // Copies a screenshot to $COLONY_KEEP_SCREENSHOT when set (to look at it).
  static void KeepScreenshot(const std::string& path);
  // Draws one frame into the PNG at `path` (kept when asked) and reads it back.
  PngImage ShotTo(const std::string& path);

  static inline platform::WindowApp* app_ = nullptr;
  static inline std::string skipReason_;
};

}  // namespace testing_support
