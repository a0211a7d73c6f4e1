// The grass field rendered in a real window (OpenGL, Mesa's software renderer under Xvfb). Every test here
// skips when no display can be opened, so the headless unit runs stay clean
// (scripts/checks/screenshot runs them with a display).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/render/GLRenderBackend.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ShaderProperties.h"
#include "platform/runner/WindowApp.h"
#include "platform/scene/Scene.h"
#include "support/RenderCheckScene.h"
#include "support/TempDir.h"
#include "support/WindowFixture.h"
#include "world/grass/GrassShader.h"

namespace {

using platform::Color;
using testing_support::RenderCheckScene;
using World::Grass::GrassShader;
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
  RenderCheckScene scene = RenderCheckScene::Build(RenderCheckScene::kBlades, GrassShader::Kind());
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

// Shader globals reach the grass program (the queen's blades push the blades aside, lowering the
// patch where she stands), and particles are drawn over the scene.
TEST_F(WindowRenderTest, InteractorGlobalsBendTheGrassAndParticlesShow) {
  RenderCheckScene scene = RenderCheckScene::Build(RenderCheckScene::kBlades, GrassShader::Kind());
  testing_support::TempDir dir;
  auto shoot = [&](const char* name) {
    const std::string path = (dir / name).string();
    RenderSystem::RequestScreenshot(path);
    RunFrames(1);
    return Image::Read(path);
  };
  // Of a grid of points around `at`, how many differ between two frames.
  auto changed = [&](const Image& a, const Image& b, platform::Vector3 at) {
    platform::Vector3 p = scene.camera->WorldToScreenPoint(at);
    int n = 0;
    for (int dy = -30; dy <= 30; dy += 3)
      for (int dx = -30; dx <= 30; dx += 3) {
        float x = p.x + static_cast<float>(dx), y = p.y + static_cast<float>(dy);
        Color ca = a.At(x, y), cb = b.At(x, y);
        if (std::fabs(ca.r - cb.r) + std::fabs(ca.g - cb.g) + std::fabs(ca.b - cb.b) > 0.1f) ++n;
      }
    return n;
  };
  const platform::Vector3 centre = scene.grassPoint - platform::Vector3{0, 0.25f, 0};
  Image before = shoot("before.png");
  platform::Shader::SetGlobalVector("_PlayerPosition", {centre.x, centre.y, centre.z, 0});
  platform::Shader::SetGlobalFloat("_InteractorRadius", 1.2f);
  platform::Shader::SetGlobalFloat("_InteractorStrength", 1.5f);
  Image bent = shoot("bent.png");
  // Around the queen the blades lie down and away; far from her nothing moved.
  EXPECT_GT(changed(before, bent, centre), 100);  // of 441 points
  EXPECT_EQ(changed(before, bent, scene.boxPoint), 0);
  EXPECT_EQ(changed(before, bent, scene.grassPoint + platform::Vector3{0, 0, -2.6f}), 0);

  platform::GameObject& fx = platform::Scene::CreateObject("Sparks");
  fx.transform().SetPosition(scene.boxPoint + platform::Vector3{0, 1.5f, -1});
  auto* sparks = fx.AddComponent<platform::ParticleSystem>();
  sparks->main.startColor = {0.2f, 0.4f, 1.0f, 1};
  sparks->main.startSize = 0.6f;
  sparks->main.startSpeed = 0;
  sparks->main.gravityModifier = 0;
  sparks->main.startLifetime = 5;
  sparks->bursts = {{0, 1}};
  RunFrames(1);
  Image withSparks = shoot("sparks.png");
  platform::Vector3 s = scene.camera->WorldToScreenPoint(fx.transform().position());
  EXPECT_TRUE(LooksLike(withSparks.At(s.x, s.y), sparks->main.startColor))
      << "the particle's centre reads " << withSparks.At(s.x, s.y).r << " " << withSparks.At(s.x, s.y).g << " "
      << withSparks.At(s.x, s.y).b;
  EXPECT_EQ(RenderSystem::lastFrameStats().particleDrawCalls, 1);
  KeepScreenshot((dir / "sparks.png").string());
}

}  // namespace
