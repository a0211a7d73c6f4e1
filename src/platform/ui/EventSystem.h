#pragma once
// Pointer events for the UI. The topmost raycast target under the pointer (highest sorting
// order, then latest in tree order) takes it; each event goes to the handlers on the nearest
// object at or above the hit that has one. A click needs the down and the up on the same
// element; the element where a drag began keeps it until the up. A press that moves less than
// the pointer stream's drag threshold raises no begin-drag. Positions are screen pixels with y up.

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/input/PointerStream.h"
#include "platform/scene/GameObject.h"

namespace platform::ui {

struct PointerEventData {
  int32_t pointerId = 0;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  bool dragging = false;
  bool eligibleForClick = false;
  int32_t clickCount = 0;
  Ref<GameObject> pointerEnter;   // the hit object under the pointer
  Ref<GameObject> pointerPress;   // the object that took the down
  Ref<GameObject> rawPointerPress;  // the hit object at the down
  Ref<GameObject> pointerDrag;    // the object that takes drag events
  Ref<GameObject> hovered;
};

// Handlers: components implement the ones they need. A null event is a synthetic one (a
// release with no pointer).
struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData* e) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData* e) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData* e) = 0;
};
struct IPointerEnterHandler {
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData* e) = 0;
};
struct IPointerExitHandler {
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData* e) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData* e) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData* e) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData* e) = 0;
};

class EventSystem {
 public:
  // Pointer input: every event of the platform's pointer stream, which alone decides presses,
  // drags and cancels (the UI system feeds them in the input phase). A cancelled up (focus loss,
  // minimising) ends the press without a click.
  static void HandlePointer(const PointerEvent& event);

  // Every raycast target under a screen point, topmost first.
  static std::vector<GameObject*> RaycastAll(Vector2 screen);
  static GameObject* RaycastTop(Vector2 screen);
  // Whether the pointer is over any raycast target, and over this object or one below it.
  static bool IsPointerOverGameObject(int32_t pointerId = PointerStream::kMouse);
  static bool IsPointerOver(const GameObject& object, int32_t pointerId = PointerStream::kMouse);

  static void Reset();
};

}  // namespace platform::ui
