#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/input/PointerStream.h"
#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiTree.h"

namespace ui_test {
namespace {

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
  void OnBeginDrag(PointerEventData* e) override {
    gEvents.push_back(name() + ":begin@" + std::to_string(static_cast<int>(e->pressPosition.x)));
  }
  void OnDrag(PointerEventData* e) override { gEvents.push_back(name() + ":drag" + std::to_string(static_cast<int>(e->delta.x))); }
  void OnEndDrag(PointerEventData*) override { gEvents.push_back(name() + ":end"); }
};

class PointerTest : public UiTest {
 protected:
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
  Vector2 centre{360, 640}, top{360, 1040};

  EXPECT_EQ(EventSystem::RaycastTop(centre), &stick.gameObject());
  EXPECT_EQ(EventSystem::RaycastTop(top), &dim.gameObject());
  EXPECT_EQ(EventSystem::RaycastAll(top), (std::vector<GameObject*>{&dim.gameObject(), &surface.gameObject()}));
  // Not catching touches, inactive, or blocked by a group: the pointer goes through.
  dim.raycastTarget = false;
  EXPECT_EQ(EventSystem::RaycastTop(top), &surface.gameObject());
  stick.gameObject().SetActive(false);
  EXPECT_EQ(EventSystem::RaycastTop(centre), &surface.gameObject());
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

  EventSystem::PointerDown({160, 640});
  EventSystem::PointerUp({160, 640});
  EXPECT_EQ(gEvents, (std::vector<std::string>{"a:enter", "a:down", "a:up", "a:click"}));

  gEvents.clear();
  EventSystem::SetDragThreshold(1000);  // no drag here
  EventSystem::PointerDown({160, 640});
  EventSystem::PointerMove({560, 640});
  EventSystem::PointerUp({560, 640});
  EXPECT_EQ(gEvents, (std::vector<std::string>{"a:down", "a:exit", "b:enter", "a:up"}));
}

TEST_F(PointerTest, DragBeginsPastTheThresholdAndStaysWithItsElement) {
  Canvas& canvas = UiSystem::CreateCanvas("Canvas");
  Image& surface = Box("surface", &canvas.transform(), {720, 1280});
  surface.gameObject().AddComponent<Probe>();
  Image& other = Box("other", &canvas.transform(), {100, 100}, {300, 0});
  other.gameObject().AddComponent<Probe>();

  EventSystem::PointerDown({100, 640});
  EventSystem::PointerMove({105, 640});  // within 10 px: no drag
  EventSystem::PointerUp({105, 640});
  EXPECT_EQ(gEvents, (std::vector<std::string>{"surface:enter", "surface:down", "surface:up", "surface:click"}));

  gEvents.clear();
  EventSystem::PointerDown({100, 640});
  EventSystem::PointerMove({130, 640});
  EventSystem::PointerMove({660, 640});  // over `other`: the drag stays with the surface
  EventSystem::PointerUp({660, 640});
  EXPECT_EQ(gEvents, (std::vector<std::string>{"surface:down", "surface:begin@100", "surface:drag30", "surface:exit",
                                               "other:enter",
                                               "surface:drag530", "surface:up", "surface:end"}));
  EXPECT_FALSE(EventSystem::IsPressed());
  EXPECT_TRUE(EventSystem::IsPointerOver(other.gameObject()));
}

TEST_F(PointerTest, CancelDeliversTheUpOfAPress) {
  Canvas& canvas = UiSystem::CreateCanvas("Canvas");
  Box("surface", &canvas.transform(), {720, 1280}).gameObject().AddComponent<Probe>();
  EventSystem::PointerDown({100, 640});
  EventSystem::CancelPointer();
  EventSystem::CancelPointer();  // nothing pressed any more
  EXPECT_EQ(gEvents, (std::vector<std::string>{"surface:enter", "surface:down", "surface:up", "surface:click"}));
}


TEST_F(PointerTest, ButtonListenersInteractableFlagAndBoundArguments) {
  Canvas& canvas = UiSystem::CreateCanvas("Canvas");
  Image& img = Box("button", &canvas.transform(), {200, 100});
  auto* button = img.gameObject().AddComponent<Button>();
  auto* counter = img.gameObject().AddComponent<Tally>();
  button->onClick.persistentCalls.push_back({Ref<Component>(counter), "Tally.Add", 2});
  int clicks = 0;
  EventToken token = button->onClick.AddListener([&] { ++clicks; });
  auto tap = [] {
    EventSystem::PointerDown({360, 640});
    EventSystem::PointerUp({360, 640});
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
  EXPECT_EQ(counter->total, 4);  // the bound call still runs
}

TEST_F(PointerTest, ThePlatformPointerStreamReachesTheUi) {
  Canvas& canvas = UiSystem::CreateCanvas("Canvas");
  Image& img = Box("button", &canvas.transform(), {200, 100});
  auto* button = img.gameObject().AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  PointerStream::Press({360, 640});
  RunFrames(1);
  EXPECT_TRUE(button->isPointerDown());
  PointerStream::Release({365, 642});
  RunFrames(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, JoystickAboveTheDragSurfaceTakesItsDragsAndReleasesFromCode) {
  Canvas& canvas = UiSystem::CreateCanvas("Canvas");
  Box("surface", &canvas.transform(), {720, 1280}).gameObject().AddComponent<Probe>();
  Image& pad = Box("pad", &canvas.transform(), {300, 300}, {0, -400});
  auto* stick = pad.gameObject().AddComponent<Joystick>();
  stick->radius = 100;
  EventSystem::PointerDown({360, 240});
  EventSystem::PointerMove({420, 240});
  EventSystem::PointerMove({460, 240});
  EXPECT_NEAR(stick->Horizontal(), 1, 1e-4);
  EXPECT_NEAR(stick->Vertical(), 0, 1e-4);
  EXPECT_TRUE(gEvents.empty());  // the drag surface below got nothing
  stick->OnPointerUp(nullptr);  // released by code, with no pointer
  EXPECT_FALSE(stick->isPressed());
  EXPECT_EQ(stick->Direction(), Vector2());
}

}  // namespace
}  // namespace ui_test
