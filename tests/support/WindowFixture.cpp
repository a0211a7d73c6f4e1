/*
 * Opens one window per test suite and reads its screenshots back as pixels. When the window cannot
 * be opened, app_ stays null and skipReason_ says why, which the fixture's SetUp turns into a skip
 * or a failure.
 */
#include "support/WindowFixture.h"

#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace testing_support {

platform::Color PngImage::At(float x, float y) const {
  int px = std::clamp(static_cast<int>(x), 0, width - 1);
  // PNG rows run from the top while y runs up from the bottom: in a picture 600 high, y = 0 reads
  // row 599 and y = 599 reads row 0.
  int py = std::clamp(height - 1 - static_cast<int>(y), 0, height - 1);
  const uint8_t* p = &rgba[(static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)) * 4];
  return platform::Color::FromBytes(p[0], p[1], p[2], p[3]);
}

PngImage PngImage::Read(const std::string& path) {
  PngImage img;
  int channels = 0;
  // Asking for 4 channels gives RGBA whatever the file holds, which the four-byte steps in At rely
  // on.
  unsigned char* data = stbi_load(path.c_str(), &img.width, &img.height, &channels, 4);
  if (!data) return img;
  img.rgba.assign(data, data + static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4);
  stbi_image_free(data);
  return img;
}

void WindowTest::SetUpTestSuite() {
#if defined(__SANITIZE_ADDRESS__)
  // Mesa's software driver keeps allocations that the leak checker reports as lost; the release
  // build runs the window tests (scripts/checks/).
  skipReason_ = "window tests do not run under AddressSanitizer";
  return;
#endif
  app_ = new platform::WindowApp();
  platform::WindowOptions options;
  options.vsync = false;
  std::string error;
  if (!app_->Open(options, error)) {
    skipReason_ = "no window: " + error;
    delete app_;
    app_ = nullptr;
  }
}

void WindowTest::TearDownTestSuite() {
  delete app_;
  app_ = nullptr;
}

bool WindowTest::RequireDisplay() {
#if defined(__SANITIZE_ADDRESS__)
  return false;
#else
  // Only the variable's presence counts, so setting it to 0 still requires a display.
  return std::getenv("COLONY_REQUIRE_DISPLAY") != nullptr;
#endif
}

void WindowTest::KeepScreenshot(const std::string& path) {
  if (const char* keep = std::getenv("COLONY_KEEP_SCREENSHOT"))
    std::filesystem::copy_file(path, keep, std::filesystem::copy_options::overwrite_existing);
}

PngImage WindowTest::ShotTo(const std::string& path) {
  bool written = false;
  // The callback writes to a local by reference, so it has to run within the single frame below.
  platform::RenderSystem::RequestScreenshot(path, [&](bool ok) { written = ok; });
  RunFrames(1);
  EXPECT_TRUE(written) << path;
  KeepScreenshot(path);
  return PngImage::Read(path);
}

}  // namespace testing_support
