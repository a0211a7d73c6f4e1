// The award popup drawn in a real window (Mesa's software OpenGL under Xvfb): an infinite-capacity
// award touched by the queen on a first run opens the popup over the dimmed game, its card with
// the title, the kind's rings on the turning star and the green free claim button. Skips when no
// window can be opened; scripts/checks/award-screenshot runs it under Xvfb and keeps the picture.

#include <gtest/gtest.h>

#include "framework/navigation/Nav.h"
#include "framework/navigation/PopupManager.h"
#include "platform/scene/Scene.h"
#include "screens/popups/AwardDrop.h"
#include "screens/popups/AwardPopup.h"
#include "support/MainSceneWindowFixture.h"

namespace {

using platform::Color;
using platform::Scene;

class AwardScreenshotTest : public testing_support::MainSceneWindowTest {
 protected:
  static bool Cream(Color c) { return c.r > 0.9f && c.g > 0.85f && c.b > 0.75f && c.b < 0.9f; }
  static bool Dark(Color c) { return c.r < 0.35f && c.g < 0.3f && c.b < 0.25f; }
  static bool Yellow(Color c) { return c.r > 0.9f && c.g > 0.7f && c.g < 0.95f && c.b < 0.45f; }
  static bool Blue(Color c) { return c.b > 0.7f && c.r < 0.3f && c.g > 0.35f && c.g < 0.65f; }
  static bool Bright(Color c) { return c.r > 0.5f || c.g > 0.5f || c.b > 0.5f; }
};

TEST_F(AwardScreenshotTest, TheFreeInfiniteCapacityAwardOverTheDimmedGame) {
  ASSERT_NO_FATAL_FAILURE(StartMainScene());
  platform::GameObject* queen = Scene::Find("QueenAnt");
  ASSERT_NE(queen, nullptr);
  auto* award = award_test::Drop(*queen, &award_test::AwardObjectManager::_infiniteCapacity);
  ASSERT_NE(award, nullptr);
  RunFor(1.2);
  queen->transform().SetPosition(award_test::TouchingPosition(*queen, *award));
  RunFrames(2);
  ASSERT_EQ(ZorbitNavigation::Nav::Popup()->ActiveContentType(), "AwardPopup");
  RunFor(0.5);  // slid in
  testing_support::PngImage shot = Shot("award-popup.png");
  ASSERT_EQ(shot.width, 720);
  ASSERT_EQ(shot.height, 1280);
  // Screen points, y up. The card's left margin is cream from the claim button up to the rings.
  EXPECT_GT(Count(shot, 70, 400, 160, 900, Cream), 44000);
  // The dark title letters near its top.
  EXPECT_GT(Count(shot, 170, 985, 550, 1045, Dark), 3000);
  // The two blue rings over the yellow star in the middle of the award image.
  EXPECT_GT(Count(shot, 250, 710, 470, 830, Blue), 3000);
  EXPECT_GT(Count(shot, 250, 710, 470, 830, Yellow), 8000);
  // The green claim button with its white caption.
  EXPECT_GT(Count(shot, 180, 380, 540, 480, Green), 25000);
  EXPECT_GT(Count(shot, 280, 400, 440, 460, White), 1500);
  // Above the card the game and its HUD are dimmed: nothing bright is left.
  EXPECT_EQ(Count(shot, 0, 1100, 720, 1280, Bright), 0);
}

}  // namespace
