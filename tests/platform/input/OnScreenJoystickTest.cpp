#include <gtest/gtest.h>

#include "platform/input/OnScreenJoystick.h"

namespace {

using platform::OnScreenJoystick;
using platform::Vector2;

TEST(OnScreenJoystickTest, DeflectionOverTheRadiusClampedToOneAndReleasedByANullUp) {
  OnScreenJoystick stick;
  stick.radius = 100;
  stick.deadZone = 0.1f;
  stick.OnPointerDown({200, 200});  // a floating stick centres on the press
  EXPECT_EQ(stick.Direction(), Vector2::zero());
  stick.OnDrag({250, 200});
  EXPECT_FLOAT_EQ(stick.Horizontal(), 0.5f);
  stick.OnDrag({200, 500});
  EXPECT_FLOAT_EQ(stick.Vertical(), 1.0f);  // clamped
  EXPECT_EQ(stick.HandlePosition(), (Vector2{200, 300}));
  stick.OnDrag({205, 200});  // inside the dead zone
  EXPECT_EQ(stick.Direction(), Vector2::zero());
  stick.OnDrag({150, 150});
  stick.OnPointerUp();
  EXPECT_FALSE(stick.isPressed());
  EXPECT_EQ(stick.Direction(), Vector2::zero());
  stick.OnDrag({300, 300});  // drags after the up change nothing
  EXPECT_EQ(stick.Direction(), Vector2::zero());
}

}  // namespace
