#pragma once
// A scroll view: dragging inside the viewport moves the content; with Clamped movement the
// content never leaves the viewport's edges (content shorter than the viewport stays at its
// top); with inertia the content goes on after the release and slows down. The viewport clips
// the content when it carries a RectMask2D.

#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvent.h"

namespace platform::ui {

enum class MovementType { Unrestricted = 0, Clamped = 2 };

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // this object's rectangle when empty
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed left after one second
  UiEvent<Vector2> onValueChanged;

  Vector2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }

  void OnBeginDrag(PointerEventData* e) override;
  void OnDrag(PointerEventData* e) override;
  void OnEndDrag(PointerEventData* e) override;
  void LateUpdate() override;

  // Moves the content by a canvas-unit offset, clamped as set.
  void MoveContent(Vector2 canvasDelta);

 private:
  RectTransform* View() const;
  Vector2 ClampOffset(Vector2 delta) const;
  bool dragging_ = false;
  Vector2 velocity_;
  Vector2 dragMoved_;
  double dragTime_ = 0;
};

}  // namespace platform::ui
