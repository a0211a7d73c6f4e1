/*
 * Drives presses, moves, releases and focus changes through the input layer and checks which UI
 * element receives them, and in what order. Probe components append each callback to one shared
 * list, and tests compare that list, or the state of a button or joystick, with what the gesture
 * should produce. Positions are in pixels on a 720 by 1280 surface, while element offsets count
 * from its centre, so an offset of (-200, 0) lies at (160, 640). Hover state carries over between
 * gestures within a test, which is why a second press often logs no enter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/input/PointerStream.h"
#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiTree.h"

namespace ui_test {
namespace {

// Shared by all probes, so the order of entries across different elements can be checked as well.
// Tests with several gestures clear it between them.
std::vector<std::string> gEvents;

// Records every pointer event it gets.
class Probe : public Component,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IPointerEnterHandler,
              public IPointerExitHandler,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler {
 public:
  void OnPointerDown(PointerEventData*) override { gEvents.push_back(name() + ":down"); }
  void OnPointerUp(PointerEventData*) override { gEvents.push_back(name() + ":up"); }
  void OnPointerClick(PointerEventData*) override { gEvents.push_back(name() + ":click"); }
  void OnPointerEnter(PointerEventData*) override { gEvents.push_back(name() + ":enter"); }
  void OnPointerExit(PointerEventData*) override { gEvents.push_back(name() + ":exit"); }
  // Logs where the press went down, not where the drag was recognised: a press at 100 moved to 130
  // gives begin@100. The cast drops any fraction.
  void OnBeginDrag(PointerEventData* e) override {
    gEvents.push_back(name() + ":begin@" + std::to_string(static_cast<int>(e->pressPosition.x)));
  }
  // Logs the horizontal step since the previous position, not the distance from the press.
  void OnDrag(PointerEventData* e) override { gEvents.push_back(name() + ":drag" + std::to_string(static_cast<int>(e->delta.x))); }
  void OnEndDrag(PointerEventData*) override { gEvents.push_back(name() + ":end"); }
};

class PointerTest : public UiTest {
 protected:
  // The list is global and outlives each fixture, so entries from an earlier test would otherwise
  // show up in the next one.
  void SetUp() override {
    UiTest::SetUp();
    gEvents.clear();
  }
};

TEST_F(PointerTest, TopmostRaycastTargetTakesThePointer) {
  Canvas& low = UiSystem::CreateCanvas("Low", 0);
  Canvas& high = UiSystem::CreateCanvas("High", 10);
  Image& surface = Box("surface", &low.transform(), {720, 1280});   // full-screen drag surface
  Image& stick = Box("stick", &low.transform(), {200, 200});         // later sibling: above it
  Image& dim = Box("dim", &high.transform(), {720, 300}, {0, 400});  // higher canvas order
  // The dim image is centred at y = 640 + 400 = 1040 and spans 890 to 1190. The stick ends at y =
  // 740, so only dim and surface lie under the second point.
  Vector2 centre{360, 640}, top{360, 1040};

  EXPECT_EQ(EventSystem::RaycastTop(centre), &stick.gameObject());
  EXPECT_EQ(EventSystem::RaycastTop(top), &dim.gameObject());
  // Hits are listed from the topmost down.
  EXPECT_EQ(EventSystem::RaycastAll(top), (std::vector<GameObject*>{&dim.gameObject(), &surface.gameObject()}));
  // Not catching touches, inactive, or blocked by a group: the pointer goes through.
  dim.raycastTarget = false;
  EXPECT_EQ(EventSystem::RaycastTop(top), &surface.gameObject());
  stick.gameObject().SetActive(false);
  EXPECT_EQ(EventSystem::RaycastTop(centre), &surface.gameObject());
  // The group sits on the canvas object and covers the surface beneath it. With the stick inactive
  // and dim not a target, nothing is left to hit.
  low.gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_EQ(EventSystem::RaycastTop(centre), nullptr);
  // Sorting order can be changed at run time.
  dim.raycastTarget = true;
  high.sortingOrder = -1;
  EXPECT_EQ(EventSystem::RaycastTop(top), &dim.gameObject());
}

TEST_F(PointerTest, MaskedChildrenTakeThePointerOnlyInsideTheViewport) {
  Canvas& canvas = UiSystem::CreateCanvas("Canvas");
  auto& viewport = UiSystem::CreateElement("viewport", &canvas.transform(), {200, 200});
  viewport.gameObject().AddComponent<RectMask2D>();
  // The image reaches from y = 140 to 1140, but its masked parent only from 540 to 740. Both
  // points below lie on the image; only y = 700 is also inside the mask.
  Image& tall = Box("tall", &viewport.transform(), {200, 1000});
  EXPECT_EQ(EventSystem::RaycastTop({360, 700}), &tall.gameObject());
  EXPECT_EQ(EventSystem::RaycastTop({360, 900}), nullptr);
}

TEST_F(PointerTest, ClickNeedsDownAndUpOnOneElementAndEventsBubbleToHandlers) {
  Canvas& canvas = UiSystem::CreateCanvas("Canvas");
  Image& a = Box("a", &canvas.transform(), {100, 100}, {-200, 0});
  a.gameObject().AddComponent<Probe>();
  Image& b = Box("b", &canvas.transform(), {100, 100}, {200, 0});
  b.gameObject().AddComponent<Probe>();
  // A label on top of `a` without handlers: events go to `a` through the parent chain.
  Box("label", &a.transform(), {50, 50}).raycastTarget = true;

  // This point is the centre of both `a` and its label, so the hit is on the label and the probe
  // on the parent gets the events.
  Press({160, 640});
  Release({160, 640});
  EXPECT_EQ(gEvents, (std::vector<std::string>{"a:enter", "a:down", "a:up", "a:click"}));

  gEvents.clear();
  // The move below is 400 px, so with this threshold it stays a plain press and the missing click
  // comes from releasing over another element, not from a drag.
  PointerStream::SetDragThreshold(1000);  // no drag here
  Press({160, 640});
  MoveTo({560, 640});
  Release({560, 640});
  // The up goes to the element that was pressed, although the pointer is over `b` by then. Exit
  // and enter follow that up. There is no new enter for `a` because the pointer never left it
  // after the first tap.
  EXPECT_EQ(gEvents, (std::vector<std::string>{"a:down", "a:up", "a:exit", "b:enter"}));
}

// Sets no threshold itself, so it needs one of at least 5 and below 30 px in force: the 5 px move
// must stay a click and the 30 px move must start a drag.
TEST_F(PointerTest, DragBeginsPastTheThresholdAndStaysWithItsElement) {
  Canvas& canvas = UiSystem::CreateCanvas("Canvas");
  Image& surface = Box("surface", &canvas.transform(), {720, 1280});
  surface.gameObject().AddComponent<Probe>();
  Image& other = Box("other", &canvas.transform(), {100, 100}, {300, 0});
  other.gameObject().AddComponent<Probe>();

  Press({100, 640});
  MoveTo({105, 640});  // within 10 px: no drag
  Release({105, 640});
  EXPECT_EQ(gEvents, (std::vector<std::string>{"surface:enter", "surface:down", "surface:up", "surface:click"}));

  gEvents.clear();
  Press({100, 640});
  MoveTo({130, 640});
  MoveTo({660, 640});  // over `other`: the drag stays with the surface
  Release({660, 640});
  // The steps are 130 - 100 = 30 and 660 - 130 = 530. Hover still follows the pointer during the
  // drag, so exit and enter come before the second drag event. The up precedes the end of the
  // drag, and no click follows.
  EXPECT_EQ(gEvents, (std::vector<std::string>{"surface:down", "surface:begin@100", "surface:drag30", "surface:exit",
                                               "other:enter",
                                               "surface:drag530", "surface:up", "surface:end"}));
  EXPECT_FALSE(PointerStream::IsPressed());
  EXPECT_TRUE(EventSystem::IsPointerOver(other.gameObject()));
}

TEST_F(PointerTest, FocusLossEndsAPressWithItsUpAndNoClick) {
  Canvas& canvas = UiSystem::CreateCanvas("Canvas");
  Image& img = Box("button", &canvas.transform(), {200, 100});
  auto* button = img.gameObject().AddComponent<Button>();
  // Button and probe share one object and both receive its events: the button supplies the pressed
  // state and click count, the probe the order.
  img.gameObject().AddComponent<Probe>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  // A tap, then a press and a drag, each ended by focus loss.
  for (bool drag : {false, true}) {
    gEvents.clear();
    Press({360, 640});
    if (drag) MoveTo({400, 640});
    Input::InjectFocus(false);
    Input::RunInputPhase();
    EXPECT_FALSE(button->isPointerDown()) << drag;
    EXPECT_FALSE(PointerStream::IsPressed()) << drag;
    std::vector<std::string> expected{"button:down", "button:up"};
    // The drag must be closed too, with its end after the up, or a handler would be left in the
    // middle of a drag. The step is 400 - 360 = 40.
    if (drag) expected = {"button:down", "button:begin@360", "button:drag40", "button:up", "button:end"};
    std::vector<std::string> got;
    // Hover entries are left out, so the comparison depends only on the press and drag sequence.
    for (const std::string& e : gEvents)
      if (e != "button:enter" && e != "button:exit") got.push_back(e);
    EXPECT_EQ(got, expected) << drag;
    // The late release of the press changes nothing.
    Release({360, 640});
    Input::InjectFocus(true);
    Input::RunInputPhase();
  }
  // This counter is never reset and covers both rounds. The list is cleared at the start of each
  // round, so the check after it sees just the drag round with its late release.
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "button:click"), 0);
}

TEST_F(PointerTest, TheStreamAndTheUiAgreeWhereADragBegins) {
  Canvas& canvas = UiSystem::CreateCanvas("Canvas");
  Box("surface", &canvas.transform(), {720, 1280}).gameObject().AddComponent<Probe>();
  int streamDrags = 0;
  EventToken token = PointerStream::OnPointer.Subscribe([&](const PointerEvent& e) {
    if (e.type == PointerEventType::BeginDrag) ++streamDrags;
  });
  struct Case {
    float threshold;
    float distance;
    bool drags;
  };
  // A drag needs a distance strictly greater than the threshold: 10 against 10 is still a click,
  // 10.5 is a drag. The 7.5 rows show that the threshold keeps its fraction: cut to 7, a move of
  // 7.5 would drag; rounded to 8, a move of 8 would not.
  for (const Case& c : {Case{10, 9, false}, Case{10, 10, false}, Case{10, 10.5f, true}, Case{10, 11, true},
                        Case{7.5f, 7.5f, false}, Case{7.5f, 8, true}, Case{0, 0.5f, true}}) {
    PointerStream::SetDragThreshold(c.threshold);
    gEvents.clear();
    streamDrags = 0;
    Press({100, 640});
    // All distances are whole or half pixels, which floats hold exactly, so the rows at the limit
    // are not blurred by rounding.
    MoveTo({100 + c.distance, 640});
    Release({100 + c.distance, 640});
    const bool uiDragged = std::count(gEvents.begin(), gEvents.end(), "surface:begin@100") == 1;
    const bool clicked = std::count(gEvents.begin(), gEvents.end(), "surface:click") == 1;
    EXPECT_EQ(streamDrags == 1, c.drags) << c.threshold << " / " << c.distance;
    EXPECT_EQ(uiDragged, c.drags) << c.threshold << " / " << c.distance;
    // Each gesture ends as either a drag or a click, not both.
    EXPECT_EQ(clicked, !c.drags) << c.threshold << " / " << c.distance;
  }
  // The handler refers to a local counter while the stream is static, so it must be removed before
  // the test returns. EXPECT checks continue after a failure, so they do not skip this line.
  PointerStream::OnPointer.Unsubscribe(token);
}

TEST_F(PointerTest, ButtonListenersInteractableFlagAndBoundArguments) {
  Canvas& canvas = UiSystem::CreateCanvas("Canvas");
  Image& img = Box("button", &canvas.transform(), {200, 100});
  auto* button = img.gameObject().AddComponent<Button>();
  auto* counter = img.gameObject().AddComponent<Tally>();
  // A call bound by component, method name and argument, kept apart from the listeners added in
  // code. It adds 2 for each accepted tap.
  button->onClick.persistentCalls.push_back({Ref<Component>(counter), "Tally.Add", 2});
  int clicks = 0;
  EventToken token = button->onClick.AddListener([&] { ++clicks; });
  auto tap = [] {
    Press({360, 640});
    Release({360, 640});
  };
  tap();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(counter->total, 2);
  button->SetInteractable(false);
  tap();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(img.tint, button->disabledColor);
  button->SetInteractable(true);
  button->onClick.RemoveListener(token);
  tap();
  EXPECT_EQ(clicks, 1);
  // Three taps give 2 + 0 + 2: the disabled button ran neither kind of call, and removing the
  // listener left the bound one in place.
  EXPECT_EQ(counter->total, 4);  // the bound call still runs
}

TEST_F(PointerTest, ThePlatformPointerStreamReachesTheUi) {
  Canvas& canvas = UiSystem::CreateCanvas("Canvas");
  Image& img = Box("button", &canvas.transform(), {200, 100});
  auto* button = img.gameObject().AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  // A frame is run after each stream call, so the button's pressed state can be checked between
  // press and release.
  PointerStream::Press({360, 640});
  RunFrames(1);
  EXPECT_TRUE(button->isPointerDown());
  // About 5.4 px from the press and still on the button, so a slightly unsteady tap counts as a
  // click.
  PointerStream::Release({365, 642});
  RunFrames(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, JoystickAboveTheDragSurfaceTakesItsDragsAndReleasesFromCode) {
  Canvas& canvas = UiSystem::CreateCanvas("Canvas");
  Box("surface", &canvas.transform(), {720, 1280}).gameObject().AddComponent<Probe>();
  Image& pad = Box("pad", &canvas.transform(), {300, 300}, {0, -400});
  auto* stick = pad.gameObject().AddComponent<Joystick>();
  // The press is at the pad's centre, (360, 240), so the second move, 100 px to the right, gives
  // full deflection: 100 / 100 = 1.
  stick->radius = 100;
  Press({360, 240});
  MoveTo({420, 240});
  MoveTo({460, 240});
  EXPECT_NEAR(stick->Horizontal(), 1, 1e-4);
  EXPECT_NEAR(stick->Vertical(), 0, 1e-4);
  // The pad is a sibling of the surface, not its child, so its events do not bubble there.
  EXPECT_TRUE(gEvents.empty());  // the drag surface below got nothing
  // The handler must accept a null event. No pointer release is sent in this test, so this call
  // alone has to clear the pressed state and bring the direction back to zero.
  stick->OnPointerUp(nullptr);  // released by code, with no pointer
  EXPECT_FALSE(stick->isPressed());
  EXPECT_EQ(stick->Direction(), Vector2());
}

}  // namespace
}  // namespace ui_test
