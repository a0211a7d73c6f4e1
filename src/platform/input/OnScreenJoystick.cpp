/*
 * Converts pointer positions into a stick value no longer than 1, measured from centre; drags
 * count only between a press and its release.
 */
#include "platform/input/OnScreenJoystick.h"

namespace platform {

void OnScreenJoystick::OnPointerDown(Vector2 position) {
  pressed_ = true;
  if (floating) centre = position;
  OnDrag(position);
}

void OnScreenJoystick::OnDrag(Vector2 position) {
  if (!pressed_) return;
  float range = radius * handleRange;
  // Written this way to reject NaN as well as zero and negative ranges.
  if (!(range > 0)) {
    value_ = {};
    return;
  }
  Vector2 v = (position - centre) / range;
  float m = v.magnitude();
  // With a range of 100, a drag of 200 gives m = 2 and is shortened to length 1.
  if (m > 1) v = v / m;
  value_ = m < deadZone ? Vector2{} : v;
}

void OnScreenJoystick::OnPointerUp() {
  pressed_ = false;
  value_ = {};
}

Vector2 OnScreenJoystick::HandlePosition() const { return centre + value_ * (radius * handleRange); }

}  // namespace platform
