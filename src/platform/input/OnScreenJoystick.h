#pragma once
// The value source of an on-screen joystick, fed by the pointer stream (a UI element forwards its
// pointer down, drag and up). The stick's centre is where it is pressed (a floating stick) or a
// fixed point; the handle's offset over the radius gives Horizontal and Vertical in −1..1.

#include "platform/core/Math.h"

namespace platform {

class OnScreenJoystick {
 public:
  float radius = 100;      // pixels of full deflection
  float handleRange = 1;   // scales the radius
  float deadZone = 0;      // deflection below which the value is zero (0..1)
  bool floating = true;    // the centre moves to each press
  Vector2 centre;          // the fixed centre when not floating

  void OnPointerDown(Vector2 position);
  void OnDrag(Vector2 position);
  // Releases the stick: the value goes back to zero (also a synthetic up with no pointer).
  void OnPointerUp();

  bool isPressed() const { return pressed_; }
  float Horizontal() const { return value_.x; }
  float Vertical() const { return value_.y; }
  Vector2 Direction() const { return value_; }
  // Where the handle is drawn, in screen pixels.
  Vector2 HandlePosition() const;

 private:
  bool pressed_ = false;
  Vector2 value_;
};

}  // namespace platform
