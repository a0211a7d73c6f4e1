// The main scene's level-complete panel and map popup drawn in a real window (Mesa's software
// OpenGL under Xvfb): the panel's dark backdrop with the claim button, the coin-gold emoji and
// the message; the map's unlocked and locked cards with the here-marker. Skips when no window
// can be opened; scripts/checks/level-end-screenshots runs it under Xvfb.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "framework/navigation/Nav.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/PopupManager.h"
#include "game/GameContent.h"
#include "game/flow/GameLayers.h"
#include "game/state/PlayerData.h"
#include "game/state/PlayerStats.h"
#include "platform/core/Assets.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneFile.h"
#include "screens/panels/GameOverPanel.h"
#include "support/TempDir.h"
#include "support/WindowFixture.h"

namespace {

using Game::Scripts::Models::PlayerData;
using platform::Color;

bool Near(Color a, Color b, float tolerance = 0.08f) {
  return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance && std::fabs(a.b - b.b) < tolerance;
}

class LevelEndScreenshotTest : public testing_support::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    platform::Resources::Clear();
    platform::Prefs::Reset();
    PlayerData::ResetForTests();
    Plugins::TolvStats::PlayerStats::Initialize(PlayerData::Stats());
    Game::RegisterContent();
    ASSERT_TRUE(Game::Scripts::Controllers::GameLayers::Load());
    auto result = platform::SceneFile::LoadScene(platform::AssetsDir() + "/scenes/main.json");
    ASSERT_TRUE(result.ok) << result.error;
    RunFrames(40);  // the start-up fade has come and gone
  }
  void TearDown() override {
    WindowTest::TearDown();
    platform::Resources::Clear();
    PlayerData::ResetForTests();
    platform::Prefs::Reset();
  }
  // A frame drawn into a PNG of the test's folder.
  testing_support::PngImage Shot(const std::string& name) {
    return ShotTo((dir_ / name).string());
  }
  // The pixels near the colour, sampled every second row and column.
  static int Count(const testing_support::PngImage& img, Color colour) {
    int n = 0;
    for (int y = 0; y < img.height; y += 2)
      for (int x = 0; x < img.width; x += 2) n += Near(img.At(static_cast<float>(x), static_cast<float>(y)), colour);
    return n;
  }
  testing_support::TempDir dir_;
};

TEST_F(LevelEndScreenshotTest, LevelCompletePanel) {
  auto params = std::make_shared<Game::Scripts::Views::Panels::GameOverPanelParams>(true, 5328, nullptr);
  ZorbitNavigation::Nav::Panel()->ChangePanel(params);
  RunFrames(130);  // the top area has dropped, the elements expanded and "No, thanks" come in
  auto img = Shot("level-complete.png");
  ASSERT_EQ(img.width, 720);
  // Quarter-resolution samples: the backdrop fills most of the screen, the claim button, the
  // emoji and the coin burst's counter show, and the white message text.
  EXPECT_GT(Count(img, Color::FromBytes(0x1B, 0x2A, 0x3A)), 20000);
  EXPECT_GT(Count(img, Color::FromBytes(0x7B, 0xD1, 0x4B)), 1500) << "the claim button";
  EXPECT_GT(Count(img, Color::FromBytes(0xFF, 0xD5, 0x4A)), 1500) << "the emoji";
  EXPECT_GT(Count(img, Color(1, 1, 1, 1)), 500) << "the texts";
}

TEST_F(LevelEndScreenshotTest, MapPopupWithItsCards) {
  PlayerData::OpenedMapIds().Add(2);
  ZorbitNavigation::Nav::Popup()->Open("MapPopup");
  RunFrames(30);  // past the opening animation
  auto img = Shot("map.png");
  ASSERT_EQ(img.width, 720);
  EXPECT_GT(Count(img, Color::FromBytes(0x6F, 0xA8, 0x5B)), 3000) << "unlocked cards 1 and 2";
  EXPECT_GT(Count(img, Color::FromBytes(0x5B, 0x5F, 0x66)), 3000) << "locked cards";
  EXPECT_GT(Count(img, Color::FromBytes(0xE0, 0x40, 0x3A)), 200) << "the here-marker and the close button";
  EXPECT_GT(Count(img, Color::FromBytes(0xF2, 0xC9, 0x4C)), 500) << "card 2's travel button";
}

}  // namespace
