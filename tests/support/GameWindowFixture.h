#pragma once
// Window tests of the whole game (header only: the tests that include it link the game): the
// game's content and layers registered, the player's state, remote values and prefs clean for
// every test, and screenshots taken, read back and counted. $COLONY_KEEP_SCREENSHOT, when set,
// names a file whose folder keeps a copy of every picture.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/GameContent.h"
#include "game/config/GameConfig.h"
#include "game/flow/GameController.h"
#include "game/flow/GameLayers.h"
#include "game/state/PlayerData.h"
#include "game/state/PlayerStats.h"
#include "platform/core/Assets.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/RenderSystem.h"
#include "support/TempDir.h"
#include "support/WindowFixture.h"

namespace testing_support {

class GameWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Game::RegisterContent();
    Game::Scripts::Controllers::GameLayers::Load();
    Clean();
    Plugins::TolvStats::PlayerStats::Initialize(Game::Scripts::Models::PlayerData::Stats());
  }
  void TearDown() override {
    Clean();
    WindowTest::TearDown();
  }
  static void Clean() {
    platform::Resources::Clear();
    platform::Prefs::Reset();
    Game::Scripts::Models::PlayerData::ResetForTests();
    Game::Scripts::Models::GameConfig::Reset();
    Game::Scripts::Controllers::GameController::ResetStatics();
  }
  // The next frame's picture, written as `name` in the test's folder and read back.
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
  TempDir dir_;
};

}  // namespace testing_support
