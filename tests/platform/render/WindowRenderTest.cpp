// Rendering in a real window (OpenGL, Mesa's software renderer under Xvfb). Every test here
// skips when no display can be opened, so the headless unit runs stay clean.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/TempDir.h"
#include "support/WindowFixture.h"
#include "platform/render/GLRenderBackend.h"
#include "platform/render/RenderCheckScene.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/WindowApp.h"

namespace {

using platform::Color;
using platform::RenderCheckScene;
using platform::RenderSystem;
using Image = testing_support::PngImage;

// Whether `c` is a lit shade of `base`: the same chromaticity (each channel over the brightest
// one) within a tolerance, whatever the light's strength.
bool LooksLike(Color c, Color base) {
  const float cm = std::max({c.r, c.g, c.b}), bm = std::max({base.r, base.g, base.b});
  if (cm < 0.05f) return false;
  return std::fabs(c.r / cm - base.r / bm) < 0.2f && std::fabs(c.g / cm - base.g / bm) < 0.2f &&
         std::fabs(c.b / cm - base.b / bm) < 0.2f;
}

class WindowRenderTest : public testing_support::WindowTest {};

TEST_F(WindowRenderTest, GrassFieldScreenshotShowsGrassGroundAndBox) {
  RenderCheckScene scene = RenderCheckScene::Build();
  testing_support::TempDir dir;
  const std::string path = (dir / "field.png").string();
  RunFrames(2);
  bool written = false;
  RenderSystem::RequestScreenshot(path, [&](bool ok) { written = ok; });
  RunFrames(1);
  ASSERT_TRUE(written);
  EXPECT_EQ(RenderSystem::lastFrameStats().instancedDrawCalls, 4);

  Image img = Image::Read(path);
  ASSERT_EQ(img.width, 720);
  ASSERT_EQ(img.height, 1280);
  // Not one flat colour.
  Color first = img.At(0, 0);
  size_t differing = 0;
  for (int y = 0; y < img.height; y += 16)
    for (int x = 0; x < img.width; x += 16)
      if (!(img.At(static_cast<float>(x), static_cast<float>(y)) == first)) ++differing;
  EXPECT_GT(differing, 100u);

  struct Probe {
    const char* what;
    platform::Vector3 world;
    Color color;
  };
  for (const Probe& p : {Probe{"grass", scene.grassPoint, RenderCheckScene::kGrassColor},
                         Probe{"ground", scene.groundPoint, RenderCheckScene::kGroundColor},
                         Probe{"box", scene.boxPoint, RenderCheckScene::kBoxColor}}) {
    platform::Vector3 s = scene.camera->WorldToScreenPoint(p.world);
    ASSERT_GT(s.z, 0) << p.what << " is behind the camera";
    // Most pixels of a small square around the point show the colour.
    int matching = 0, total = 0;
    for (int dy = -4; dy <= 4; dy += 2)
      for (int dx = -4; dx <= 4; dx += 2, ++total)
        if (LooksLike(img.At(s.x + static_cast<float>(dx), s.y + static_cast<float>(dy)), p.color)) ++matching;
    Color c = img.At(s.x, s.y);
    EXPECT_GT(matching, total * 2 / 3) << p.what << " at (" << s.x << ", " << s.y << ") reads " << c.r << " " << c.g
                                       << " " << c.b;
  }
  KeepScreenshot(path);
}

}  // namespace
