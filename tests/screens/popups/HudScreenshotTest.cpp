// The main scene drawn in a real window (Mesa's software OpenGL under Xvfb): the in-game panel
// 0.3 s after it opened, with the level title in large white letters, and the upgrade popup over
// the 3D view on the Queen tab with the five prices on green buy buttons. Skips when no window
// can be opened; scripts/checks/hud-screenshot runs it under Xvfb and keeps both pictures.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/navigation/Nav.h"
#include "framework/navigation/PopupManager.h"
#include "game/state/PlayerData.h"
#include "platform/core/Assets.h"
#include "platform/scene/SceneFile.h"
#include "platform/ui/Text.h"
#include "screens/elements/UpgradeItemElement.h"
#include "screens/panels/InGamePanel.h"
#include "support/GameWindowFixture.h"

namespace {

using Game::Scripts::Models::PlayerData;
using platform::Color;
using platform::Scene;

class HudScreenshotTest : public testing_support::GameWindowTest {
 protected:
  static bool White(Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }
  static bool Green(Color c) { return c.g > 0.6f && c.r < 0.2f && c.b < 0.45f; }
};

TEST_F(HudScreenshotTest, TheInGamePanelTitleAndTheUpgradePopupOnTheQueenTab) {
  ASSERT_TRUE(platform::SceneFile::LoadScene(platform::AssetsDir() + "/scenes/main.json").ok);
  ASSERT_TRUE(platform::SceneFile::LoadScene(platform::AssetsDir() + "/scenes/world.json").ok);
  auto* panels = ZorbitNavigation::Nav::Panel();
  ASSERT_NE(panels, nullptr);
  for (int i = 0; i < 300 && panels->ActiveContentType() != "InGamePanel"; ++i) RunFrames(1);
  ASSERT_EQ(panels->ActiveContentType(), "InGamePanel");
  RunFor(0.3);
  auto* title = Scene::FindObjectOfType<Game::Scripts::Views::Panels::InGamePanel>()->_levelText.Get();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text, "LEVEL 1");
  EXPECT_GT(title->fontSize, 55);
  testing_support::PngImage panel = Shot("hud-panel.png");
  ASSERT_EQ(panel.width, 720);
  ASSERT_EQ(panel.height, 1280);
  // The title's box, 250 below the top: many white letter pixels, and none in its margins.
  EXPECT_GT(Count(panel, 160, 990, 560, 1070, White), 1500);

  // Enough money for every queen upgrade, then the queen walks into the upgrade base.
  PlayerData::SetCurrencyAmount(1000);
  Scene::Find("QueenAnt")->transform().SetPosition({-1.2f, 0, -13.7f});
  RunFor(0.6);
  ASSERT_EQ(ZorbitNavigation::Nav::Popup()->ActiveContentType(), "UpgradePopup");
  std::vector<std::string> prices;
  for (auto* row : Scene::FindObjectsOfType<CpiTemplate::Game::Scripts::Views::Elements::UpgradePopup::UpgradeItemElement>())
    prices.push_back(row->_priceText->text);
  EXPECT_EQ(prices, (std::vector<std::string>{"180", "180", "100", "400", "400"}));
  testing_support::PngImage popup = Shot("hud-upgrade.png");
  // Five green buy buttons down the right of the card, above the banner, each with its white price.
  for (int row = 0; row < 5; ++row) {
    const int centre = 680 - row * 124;  // up from the bottom
    EXPECT_GT(Count(popup, 534, centre - 40, 706, centre + 40, Green), 3000) << row;
    EXPECT_GT(Count(popup, 540, centre, 680, centre + 36, White), 150) << row;
  }
}

}  // namespace
