// The UI drawn in one window and then in the next one the same program opens (as window test
// suites do one after another): the second window shows the UI as the first did. Runs under Xvfb
// (scripts/checks/award-screenshot); skips when no window can be opened.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/render/RenderSystem.h"
#include "platform/runner/WindowApp.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"
#include "support/SceneFixture.h"
#include "support/TempDir.h"
#include "support/WindowFixture.h"

namespace {

using platform::Color;

class UiRendererWindowTest : public testing_support::SceneTest {
 protected:
  // Opens a window, draws a green full-screen canvas and returns its screenshot's green pixels;
  // -1 without a window.
  int GreenPixelsInANewWindow(const std::string& name) {
    platform::WindowApp app;
    platform::WindowOptions options;
    options.vsync = false;
    std::string error;
    if (!app.Open(options, error)) return -1;
    ResetWorld();
    platform::ui::UiSystem::Install();
    auto& canvas = platform::ui::UiSystem::CreateCanvas("Game", 0);
    platform::ui::UiSystem::Create<platform::ui::Image>("Fill", &canvas.transform(), {720, 1280}).color =
        Color{0.1f, 0.7f, 0.2f, 1};
    RunFrames(1);
    const std::string path = (dir_ / name).string();
    platform::RenderSystem::RequestScreenshot(path, [](bool) {});
    RunFrames(1);
    const auto img = testing_support::PngImage::Read(path);
    int green = 0;
    for (int y = 0; y < img.height; y += 8)
      for (int x = 0; x < img.width; x += 8) {
        const Color c = img.At(static_cast<float>(x), static_cast<float>(y));
        green += (c.g > 0.55f && c.r < 0.3f && c.b < 0.35f) ? 1 : 0;
      }
    return green;
  }
  testing_support::TempDir dir_;
};

TEST_F(UiRendererWindowTest, TheSecondWindowDrawsTheUiAsTheFirst) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "window tests do not run under AddressSanitizer";
#endif
  const int first = GreenPixelsInANewWindow("first.png");
  if (first < 0) {
    if (std::getenv("COLONY_REQUIRE_DISPLAY")) FAIL() << "no window";
    GTEST_SKIP() << "no window";
  }
  EXPECT_GT(first, 10000);  // of 90 x 160 sampled
  EXPECT_EQ(GreenPixelsInANewWindow("second.png"), first);
}

}  // namespace
