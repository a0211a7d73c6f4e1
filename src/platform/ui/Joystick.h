#pragma once
// The on-screen joystick widget: takes the pointer where it is drawn and forwards the press,
// the drag and the release to its value source; OnPointerUp(nullptr) releases it from code.

#include "platform/input/OnScreenJoystick.h"
#include "platform/scene/Component.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

class Joystick : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
 public:
  float radius = 100;   // pixels of full deflection
  float deadZone = 0;
  bool floating = true;
  // The handle drawn at the stick's deflection (optional).
  Ref<RectTransform> handle;

  float Horizontal() const { return stick_.Horizontal(); }
  float Vertical() const { return stick_.Vertical(); }
  Vector2 Direction() const { return stick_.Direction(); }
  bool isPressed() const { return stick_.isPressed(); }

  void OnPointerDown(PointerEventData* e) override;
  void OnDrag(PointerEventData* e) override;
  void OnPointerUp(PointerEventData* e) override;

 private:
  void Configure();
  void PlaceHandle();
  OnScreenJoystick stick_;
};

}  // namespace platform::ui
