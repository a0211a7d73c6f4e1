/*
 * Exercises text layout, vertical groups, scrolling, the slider, tweens and a screen loaded from
 * scene text, without a window. The tests build a small tree on a 720 x 1280 canvas, change fields
 * or send pointer input, and then read back rectangles and values. Some results are computed on
 * request, such as a text's pieces or a forced rebuild, while layouts and tweens otherwise advance
 * with RunFrames. Positions are in canvas units with y growing upward, and the canvas centre is
 * (360, 640).
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/scene/SceneFile.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFont.h"
#include "platform/ui/UiTree.h"
#include "platform/ui/UiTweens.h"

namespace ui_test {
namespace {

COLONY_COMPONENT_NOFIELDS(Tally, "Tests");
// Runs during static initialisation, so the method is known by name before a test loads a scene
// that binds it. The bool is there to give the call a place to run.
const bool kTallyAdd = UiMethods::Register<Tally>("Tally.Add", [](Tally& t, int32_t n) { t.total += n; });

TEST_F(UiTest, TextLinkUnderAPointAndRunTimeFontSize) {
  Canvas& canvas = UiSystem::CreateCanvas("Canvas");
  Text& text = UiSystem::Create<Text>("consent", &canvas.transform(), {600, 300});
  text.fontSize = 40;
  text.text = "Tap <link=\"privacy\"><b>here</b></link> to read";
  auto pieces = text.Layout();
  // The words come back as separate pieces, so the linked word can be found by its text alone and
  // carries its own bold flag and link.
  ASSERT_GE(pieces.size(), 4u);
  // Points into the pieces vector, which therefore has to stay alive and unchanged while this is
  // used.
  const Text::Piece* here = nullptr;
  for (auto& p : pieces)
    if (p.text == "here") here = &p;
  ASSERT_NE(here, nullptr);
  EXPECT_TRUE(here->bold);
  EXPECT_EQ(here->link, "privacy");
  RectFrame f = FrameOf(text.transform());
  // A piece's rectangle is relative to the text element, while LinkAt takes a canvas point, so the
  // centre goes through the element's frame first.
  Vector2 inside = f.ToWorld(here->local.center());
  EXPECT_EQ(text.LinkAt(inside), "privacy");
  EXPECT_EQ(text.LinkAt(f.ToWorld(pieces.front().local.center())), "");  // "Tap"

  // Larger text needs more room: a long line wraps into more lines as the size grows.
  text.text = "one two three four five six seven eight nine ten";
  text.fontSize = 40;
  float h40 = text.preferredHeight();
  text.fontSize = 76;
  float h76 = text.preferredHeight();
  // The sizes differ by 76 / 40 = 1.9, so a height above 1.9 times the first means extra wrapped
  // lines and not merely taller ones.
  EXPECT_GT(h76, h40 * 1.9f);
  // "\n" breaks lines; the centred line sits in the middle.
  text.text = "a\nb";
  text.alignment = TextAnchor::MiddleCenter;
  auto two = text.Layout();
  ASSERT_EQ(two.size(), 2u);
  // The first line is the upper one and so has the greater y. With the pivot at the centre, a
  // centred line has its middle at local x 0.
  EXPECT_GT(two[0].local.y, two[1].local.y);
  EXPECT_NEAR(two[0].local.x + two[0].local.width / 2, 0, 1.0f);
  EXPECT_TRUE(UiFont::Get().usesDejaVu());
}

TEST_F(UiTest, VerticalLayoutSkipsHiddenChildrenAndUsesPreferredHeights) {
  Canvas& canvas = UiSystem::CreateCanvas("Canvas");
  auto& content = UiSystem::CreateElement("content", &canvas.transform(), {600, 100});
  auto* group = content.gameObject().AddComponent<VerticalLayoutGroup>();
  // Left, right, top and bottom, as the results below show: the cards get 600 - 10 - 10 = 580 in
  // width, and the first starts 20 below the top edge.
  group->padding = {10, 10, 20, 5};
  group->spacing = 15;
  group->childControlHeight = true;
  group->childControlWidth = true;
  content.gameObject().AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  std::vector<RectTransform*> cards;
  for (int i = 0; i < 4; ++i) {
    auto& card = UiSystem::CreateElement("card" + std::to_string(i), &content.transform(), {100, 100});
    // The cards ask for 200, 300, 400 and 500. They are created 100 x 100, so other sizes seen
    // later come from the group controlling its children.
    card.gameObject().AddComponent<LayoutElement>()->preferredHeight = 200 + 100 * i;
    cards.push_back(&card);
  }
  // A hidden card drops out together with its spacing, which is why the sum below has two gaps and
  // not three.
  cards[1]->gameObject().SetActive(false);
  VerticalLayoutGroup::ForceRebuildNow(content);
  // 20 + 200 + 15 + 400 + 15 + 500 + 5
  EXPECT_FLOAT_EQ(group->preferredHeight(), 1155);
  // The group only reports its preferred height; the fitter on the same object is what writes it
  // to the rectangle.
  EXPECT_FLOAT_EQ(content.rect().height, 1155);
  Rect top = content.WorldRect();
  EXPECT_NEAR(cards[0]->WorldRect().yMax(), top.yMax() - 20, 1e-3);
  EXPECT_NEAR(cards[2]->WorldRect().yMax(), top.yMax() - 20 - 200 - 15, 1e-3);
  EXPECT_NEAR(cards[3]->WorldRect().height, 500, 1e-3);
  EXPECT_NEAR(cards[3]->WorldRect().width, 580, 1e-3);
  // Showing a card again and moving it first reorders the list at the next rebuild.
  cards[1]->gameObject().SetActive(true);
  cards[1]->transform().SetAsFirstSibling();
  RunFrames(1);  // the frame step rebuilds layouts
  // The card that returns brings its 300 and one more gap of 15, so the height becomes 1470.
  EXPECT_FLOAT_EQ(content.rect().height, 1155 + 300 + 15);
  EXPECT_NEAR(cards[1]->WorldRect().yMax(), content.WorldRect().yMax() - 20, 1e-3);
  EXPECT_NEAR(cards[0]->WorldRect().yMax(), content.WorldRect().yMax() - 20 - 300 - 15, 1e-3);
}

// The frame step lays out nested groups innermost first and leaves alone the groups of
// templates, disabled groups and destroyed ones.
TEST_F(UiTest, FrameStepRebuildsShownGroupsInnermostFirst) {
  Canvas& canvas = UiSystem::CreateCanvas("Canvas");
  // Adds a group that controls heights and a fitter that follows it, so a rebuild shows as a
  // change from the starting height of 100. The returned group lets a caller switch it off.
  auto group = [](RectTransform& r) {
    auto* g = r.gameObject().AddComponent<VerticalLayoutGroup>();
    g->padding.top = 10;
    g->childControlHeight = true;
    r.gameObject().AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    return g;
  };
  auto& outer = UiSystem::CreateElement("outer", &canvas.transform(), {600, 100});
  group(outer);
  auto& inner = UiSystem::CreateElement("inner", &outer.transform(), {600, 100});
  group(inner);
  UiSystem::CreateElement("card", &inner.transform(), {100, 300});
  auto& off = UiSystem::CreateElement("off", &canvas.transform(), {600, 100});
  group(off)->SetEnabled(false);
  auto& offCard = UiSystem::CreateElement("offCard", &off.transform(), {100, 300});
  auto& gone = UiSystem::CreateElement("gone", &canvas.transform(), {600, 100});
  group(gone);
  UiSystem::CreateElement("goneCard", &gone.transform(), {100, 300});
  GameObject& shape = Scene::CreateTemplate("shape");
  auto* shapeRect = shape.AddComponent<RectTransform>();
  shapeRect->sizeDelta = {600, 100};
  group(*shapeRect);
  GameObject& shapeCard = Scene::CreateTemplate("shapeCard", &shape.transform());
  shapeCard.AddComponent<RectTransform>()->sizeDelta = {100, 300};
  // Destroyed after its group was set up and before the first frame step, so the step has to cope
  // with a group that is already gone.
  Scene::DestroyImmediate(&gone.gameObject());

  // One frame has to settle both levels: the inner group reaches 310 first, and the outer one then
  // adds its own 10 to make 320.
  RunFrames(1);
  EXPECT_FLOAT_EQ(inner.rect().height, 10 + 300);
  EXPECT_FLOAT_EQ(outer.rect().height, 10 + 10 + 300);  // sized from the inner group's new height
  EXPECT_FLOAT_EQ(off.rect().height, 100);
  // Still where it was created; a rebuild of the disabled group would have moved the card to the
  // top.
  EXPECT_FLOAT_EQ(offCard.anchoredPosition.y, 0);
  EXPECT_FLOAT_EQ(shapeRect->rect().height, 100);
  // A copy of the template is a shown group like any other.
  auto* copy = Scene::Instantiate(shape, &canvas.transform());
  RunFrames(1);
  EXPECT_FLOAT_EQ(copy->GetComponent<RectTransform>()->rect().height, 10 + 300);
  EXPECT_FLOAT_EQ(shapeRect->rect().height, 100);
}

TEST_F(UiTest, ScrollViewDragsItsContentWithinTheViewport) {
  Canvas& canvas = UiSystem::CreateCanvas("Canvas");
  Image& viewportImage = Box("viewport", &canvas.transform(), {600, 400});
  viewportImage.gameObject().AddComponent<RectMask2D>();
  auto& content = UiSystem::CreateElement("content", &viewportImage.transform(), {600, 1400});
  // Anchored and pivoted at the top edge, the content has anchored y 0 when its top meets the
  // viewport's. The scroll range is then 0 to 1400 - 400 = 1000.
  content.anchorMin = content.anchorMax = {0.5f, 1};
  content.pivot = {0.5f, 1};
  auto* scroll = viewportImage.gameObject().AddComponent<ScrollRect>();
  scroll->content = Ref<RectTransform>(&content);
  // Without inertia the content stays where the release left it, so exact positions can be
  // compared.
  scroll->inertia = false;

  // The press must land inside the viewport, which spans y 440 to 840. The drag goes on outside
  // it, and the whole way from the press counts: 920 - 600 = 320.
  Press({360, 600});
  MoveTo({360, 620});
  MoveTo({360, 920});  // drag up by 300 more
  Release({360, 920});
  EXPECT_NEAR(content.anchoredPosition.y, 320, 1e-3);
  // Past the end: clamped so the content's bottom meets the viewport's.
  Press({360, 500});
  MoveTo({360, 520});
  MoveTo({360, 1500});
  Release({360, 1500});
  EXPECT_NEAR(content.anchoredPosition.y, 1000, 1e-3);
  // Setting the content's anchored y from code is kept.
  content.anchoredPosition.y = 225.62f;
  RunFrames(2);
  EXPECT_NEAR(content.anchoredPosition.y, 225.62f, 1e-3);
}

TEST_F(UiTest, SliderFillAndTweenedValue) {
  Canvas& canvas = UiSystem::CreateCanvas("Canvas");
  auto& bar = UiSystem::CreateElement("bar", &canvas.transform(), {400, 40});
  auto& fill = UiSystem::CreateElement("fill", &bar.transform());
  fill.Stretch();
  auto* slider = bar.gameObject().AddComponent<Slider>();
  slider->fillRect = Ref<RectTransform>(&fill);
  // Starts outside the slider's range, so a listener that was not called cannot pass for one that
  // was.
  float seen = -1;
  slider->onValueChanged.AddListener([&](float v) { seen = v; });
  slider->SetValue(0.25f);
  // The fill's width is the value times the bar's: 0.25 x 400 = 100.
  EXPECT_NEAR(fill.WorldRect().width, 100, 1e-3);
  EXPECT_EQ(seen, 0.25f);
  slider->SetValue(7);  // clamped
  EXPECT_EQ(slider->value(), 1);
  TweenValue(*slider, 0.5f, 0.2f).SetEase(Ease::Linear);
  RunFrames(10);
  EXPECT_NEAR(slider->value(), 0.5f, 1e-4);
  EXPECT_NEAR(fill.WorldRect().width, 200, 1e-2);
}

TEST_F(UiTest, ImageFillAndColourTweens) {
  Canvas& canvas = UiSystem::CreateCanvas("Canvas");
  Image& img = Box("bar", &canvas.transform(), {300, 30});
  img.type = ImageType::Filled;
  img.fillAmount = 0;
  TweenFillAmount(img, 1, 0.4f).SetEase(Ease::Linear);
  TweenFade(img, 0, 0.4f).SetEase(Ease::Linear).SetUpdate(true);
  // Ten frames make 0.2 s, half of both tweens, so the fill rising from 0 and the alpha falling
  // from 1 meet at 0.5.
  RunFrames(10);
  EXPECT_NEAR(img.fillAmount, 0.5f, 1e-4);
  EXPECT_NEAR(img.color.a, 0.5f, 1e-4);
  Scene::Destroy(&img.gameObject());
  RunFrames(20);  // the tweens die with their image
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(UiTest, ScenesBuildScreensThroughTheRegistry) {
  // The click handler's target names the button's own id and the Tally on it, so the reference is
  // resolved within the objects being loaded.
  auto result = SceneFile::LoadSceneText(R"({"objects": [
    {"id": "canvas", "name": "Canvas", "components": [
        {"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortingOrder": 5}}],
     "children": [
       {"id": "btn", "name": "Button", "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [200, 80], "anchoredPosition": [0, -300]}},
          {"type": "Image", "fields": {"color": "#33AA55", "sprite": "RoundedRect"}},
          {"type": "Button", "fields": {"onClick": [{"target": {"ref": "btn", "type": "Tally"}, "method": "Tally.Add", "intArgument": 2}]}},
          {"type": "Tally"}]},
       {"name": "Title", "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [600, 100]}},
          {"type": "Text", "fields": {"text": "<b>Hello</b>", "fontSize": 55, "alignment": 4, "raycastTarget": false}}]}
     ]}]})",
                                         "screen.json");
  ASSERT_TRUE(result.ok) << result.error;
  auto* canvas = Scene::FindObjectOfType<Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->sortingOrder, 5);
  GameObject* button = Scene::Find("Canvas/Button");
  ASSERT_NE(button, nullptr);
  // The button sits 300 below the canvas centre: 640 - 300 = 340.
  EXPECT_EQ(EventSystem::RaycastTop({360, 340}), button);
  EXPECT_EQ(EventSystem::RaycastTop({360, 640}), nullptr);  // the title does not catch touches
  Press({360, 340});
  Release({360, 340});
  // Press and release at one point make a single click, which passes the bound argument 2 once. A
  // double call would give 4.
  EXPECT_EQ(button->GetComponent<Tally>()->total, 2);

  // Recording the frame draws the button and the text (headless, no window).
  UiDrawList list;
  UiSystem::Record(list);
  EXPECT_GT(list.VertexCount(), 40u);
}

}  // namespace
}  // namespace ui_test
