#include <gtest/gtest.h>

#include "UiFixture.h"

namespace ui_test {
namespace {

void ExpectRect(Rect got, Rect want) {
  EXPECT_NEAR(got.x, want.x, 1e-3);
  EXPECT_NEAR(got.y, want.y, 1e-3);
  EXPECT_NEAR(got.width, want.width, 1e-3);
  EXPECT_NEAR(got.height, want.height, 1e-3);
}

TEST_F(UiTest, AnchorsPivotAndSizePlaceRectangles) {
  Canvas& canvas = UiSystem::CreateCanvas("Canvas");
  Transform* root = &canvas.transform();
  ExpectRect(canvas.GetComponent<RectTransform>()->WorldRect(), {0, 0, 720, 1280});

  // Centre-anchored, centre pivot.
  auto& a = UiSystem::CreateElement("a", root, {200, 100}, {10, 20});
  ExpectRect(a.WorldRect(), {360 + 10 - 100, 640 + 20 - 50, 200, 100});
  // Top-left anchor, top-left pivot: anchored y -30 is 30 below the top edge.
  auto& b = UiSystem::CreateElement("b", root, {50, 40}, {5, -30});
  b.anchorMin = b.anchorMax = {0, 1};
  b.pivot = {0, 1};
  ExpectRect(b.WorldRect(), {5, 1280 - 30 - 40, 50, 40});
  // Stretched with insets: size is the parent's plus the size delta.
  auto& c = UiSystem::CreateElement("c", &a.transform());
  c.anchorMin = {0, 0};
  c.anchorMax = {1, 1};
  c.sizeDelta = {-20, -20};
  ExpectRect(c.WorldRect(), {270 + 10, 610 + 10, 180, 80});
  // Scale applies to the subtree around the pivot.
  a.transform().SetLocalScale({2, 2, 1});
  ExpectRect(a.WorldRect(), {370 - 200, 660 - 100, 400, 200});
  ExpectRect(c.WorldRect(), {370 - 180, 660 - 80, 360, 160});
  // Local position follows the anchor reference; setting it back moves the anchored position.
  b.SetLocalPosition({-355, 610});
  EXPECT_NEAR(b.anchoredPosition.x, 5, 1e-3);
  EXPECT_NEAR(b.anchoredPosition.y, -30, 1e-3);
}

TEST_F(UiTest, ReferenceCanvasScalesToTheWindow) {
  Canvas& canvas = UiSystem::CreateCanvas("Canvas");
  auto& e = UiSystem::CreateElement("e", &canvas.transform(), {100, 100});
  UiScreen::SetSize(1440, 2560);  // twice the reference: the canvas stays 720 x 1280 units
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2);
  EXPECT_EQ(canvas.CanvasSize(), Vector2(720, 1280));
  EXPECT_EQ(canvas.ScreenToCanvas({720, 1280}), Vector2(360, 640));
  // A wider window matched by width: the canvas is taller in units.
  UiScreen::SetSize(720, 1560);
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1);
  EXPECT_FLOAT_EQ(canvas.CanvasSize().y, 1560);
  EXPECT_NEAR(e.position().y, 780, 1e-3);
  canvas.matchWidthOrHeight = 1;
  EXPECT_NEAR(canvas.CanvasSize().y, 1280, 1e-2);
}

TEST_F(UiTest, ReparentingKeepsTheCanvasPositionAndSiblingOrderIsTreeOrder) {
  Canvas& canvas = UiSystem::CreateCanvas("Canvas");
  auto& left = UiSystem::CreateElement("left", &canvas.transform(), {100, 100}, {-200, 0});
  auto& item = UiSystem::CreateElement("item", &canvas.transform(), {10, 10}, {50, 50});
  Vector2 before = item.position();
  item.SetParent(&left.transform());
  EXPECT_NEAR((item.position() - before).magnitude(), 0, 1e-3);
  EXPECT_NEAR(item.anchoredPosition.x, 250, 1e-3);

  auto& a = UiSystem::CreateElement("a", &canvas.transform());
  auto& b = UiSystem::CreateElement("b", &canvas.transform());
  b.transform().SetAsFirstSibling();
  EXPECT_EQ(canvas.transform().GetChild(0), &b.transform());
  a.transform().SetSiblingIndex(0);
  EXPECT_EQ(canvas.transform().GetChild(0), &a.transform());
}

TEST_F(UiTest, RotatedElementsHitWhereTheyAreDrawn) {
  Canvas& canvas = UiSystem::CreateCanvas("Canvas");
  auto& bar = Box("bar", &canvas.transform(), {400, 20});
  EXPECT_EQ(EventSystem::RaycastTop({360 + 150, 640}), &bar.gameObject());
  bar.transform().SetLocalEulerAngles({0, 0, 90});  // now vertical
  EXPECT_EQ(EventSystem::RaycastTop({360 + 150, 640}), nullptr);
  EXPECT_EQ(EventSystem::RaycastTop({360, 640 + 150}), &bar.gameObject());
}

}  // namespace
}  // namespace ui_test

namespace ui_test {
namespace {

TEST_F(UiTest, WorldCanvasStandsAtItsProjectedPoint) {
  Canvas& bar = UiSystem::CreateCanvas("Bar", 3);
  bar.renderMode = RenderMode::WorldSpace;
  bar.GetComponent<RectTransform>()->sizeDelta = {80, 10};
  Image& fill = Box("fill", &bar.transform(), {80, 10});
  EXPECT_FALSE(bar.IsShown());  // no camera: nothing to stand in front of
  EXPECT_EQ(EventSystem::RaycastTop({100, 200}), nullptr);
  UiScreen::SetWorldToScreen([](Vector3 w, Vector2& s) {
    s = {w.x * 10, w.y * 10};
    return w.z > 0;
  });
  bar.transform().SetPosition({10, 20, 5});
  EXPECT_TRUE(bar.IsShown());
  EXPECT_EQ(EventSystem::RaycastTop({100, 200}), &fill.gameObject());
  EXPECT_EQ(EventSystem::RaycastTop({150, 200}), nullptr);
}

}  // namespace
}  // namespace ui_test
