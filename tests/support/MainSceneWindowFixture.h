#pragma once
// Window tests of the main scene (Mesa's software OpenGL under Xvfb): the game's content and
// layers registered, fresh preferences and player data around each test, screenshots taken and
// read back, and pixel counts over boxes of the picture.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/navigation/Nav.h"
#include "framework/navigation/PanelManager.h"
#include "game/GameContent.h"
#include "game/config/GameConfig.h"
#include "game/flow/GameController.h"
#include "game/flow/GameLayers.h"
#include "game/state/PlayerData.h"
#include "game/state/PlayerStats.h"
#include "platform/core/Assets.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneFile.h"
#include "support/TempDir.h"
#include "support/WindowFixture.h"

namespace testing_support {

class MainSceneWindowTest : public WindowTest {
 protected:
  using PlayerData = ::Game::Scripts::Models::PlayerData;

  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ::Game::RegisterContent();
    ::Game::Scripts::Controllers::GameLayers::Load();
    Clean();
    ::Plugins::TolvStats::PlayerStats::Initialize(PlayerData::Stats());
  }
  void TearDown() override {
    Clean();
    WindowTest::TearDown();
  }
  static void Clean() {
    platform::Resources::Clear();
    platform::Prefs::Reset();
    PlayerData::ResetForTests();
    ::Game::Scripts::Models::GameConfig::Reset();
    ::Game::Scripts::Controllers::GameController::ResetStatics();
  }
  // Loads the main scene and the world and runs until the in-game panel is shown.
  void StartMainScene() {
    ASSERT_TRUE(platform::SceneFile::LoadScene(platform::AssetsDir() + "/scenes/main.json").ok);
    ASSERT_TRUE(platform::SceneFile::LoadScene(platform::AssetsDir() + "/scenes/world.json").ok);
    auto* panels = ZorbitNavigation::Nav::Panel();
    ASSERT_NE(panels, nullptr);
    for (int i = 0; i < 300 && panels->ActiveContentType() != "InGamePanel"; ++i) RunFrames(1);
    ASSERT_EQ(panels->ActiveContentType(), "InGamePanel");
  }
  // Draws the next frame into `name` and reads it back. Every picture is kept next to
  // $COLONY_KEEP_SCREENSHOT when it is set.
  PngImage Shot(const std::string& name) {
    const std::string path = (dir_ / name).string();
    bool written = false;
    platform::RenderSystem::RequestScreenshot(path, [&](bool ok) { written = ok; });
    RunFrames(1);
    EXPECT_TRUE(written) << name;
    if (const char* keep = std::getenv("COLONY_KEEP_SCREENSHOT"))
      std::filesystem::copy_file(path, std::filesystem::path(keep).parent_path() / name,
                                 std::filesystem::copy_options::overwrite_existing);
    return PngImage::Read(path);
  }
  // Pixels in the box (screen points, y up) that pass `test`.
  static int Count(const PngImage& img, int x0, int y0, int x1, int y1, bool (*test)(platform::Color)) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += test(img.At(static_cast<float>(x), static_cast<float>(y))) ? 1 : 0;
    return n;
  }
  static bool White(platform::Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }
  static bool Green(platform::Color c) { return c.g > 0.6f && c.r < 0.2f && c.b < 0.45f; }
  TempDir dir_;
};

}  // namespace testing_support
