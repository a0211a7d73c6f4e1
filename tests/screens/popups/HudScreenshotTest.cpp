// The main scene drawn in a real window (Mesa's software OpenGL under Xvfb): the in-game panel
// 0.3 s after it opened, with the level title in large white letters, and the upgrade popup over
// the 3D view on the Queen tab with the five prices on green buy buttons and the queen framed in the
// view above it, then the Worker tab with the display worker there. Skips when no window
// can be opened; scripts/checks/hud-screenshot runs it under Xvfb and keeps the pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/navigation/Nav.h"
#include "framework/navigation/PopupManager.h"
#include "game/state/PlayerData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/elements/UpgradeItemElement.h"
#include "screens/panels/InGamePanel.h"
#include "support/MainSceneWindowFixture.h"

namespace {

using Game::Scripts::Models::PlayerData;
using platform::Scene;

class HudScreenshotTest : public testing_support::MainSceneWindowTest {
 protected:
  using Color = platform::Color;
  // The queen's hub and the shaded sides of her blades: dark and without tint (the sky is light
  // and bluish, the worker brown).
  static bool SteelGrey(Color c) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    return hi < 0.55f && hi - lo < 0.08f;
  }
  static bool WorkerBrown(Color c) { return c.r > 0.12f && c.r < 0.55f && c.r - c.b > 0.08f && c.g < c.r; }
  // The 3D view left between the progress bar and the popup's top edge (screen points, y up).
  static constexpr int kViewTop = 1085, kViewBottom = 875;
};

TEST_F(HudScreenshotTest, TheInGamePanelTitleAndTheUpgradePopupOnTheQueenTab) {
  ASSERT_NO_FATAL_FAILURE(StartMainScene());
  // The panel opens under the start's cross-fade; the title is read once the cover has lifted,
  // still within its grow-and-shrink (0.4 s of uncovering, 0.92 s of animation).
  RunFor(0.3);
  platform::GameObject* cover = Scene::Find("Crossfade");
  ASSERT_NE(cover, nullptr);
  for (int i = 0; i < 60 && cover->activeSelf(); ++i) RunFrames(1);
  ASSERT_FALSE(cover->activeSelf());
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
  // The upgrade camera frames the queen in the strip of 3D view above the popup.
  EXPECT_GT(Count(popup, 0, kViewBottom, 720, kViewTop, SteelGrey), 1000);

  // The Worker tab's camera frames the display worker there.
  Scene::Find("WorkerTab")->GetComponent<platform::ui::Button>()->onClick.Invoke();
  RunFor(0.6);
  testing_support::PngImage worker = Shot("hud-upgrade-worker.png");
  EXPECT_GT(Count(worker, 0, kViewBottom, 720, kViewTop, WorkerBrown), 3000);
}

}  // namespace
