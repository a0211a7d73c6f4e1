#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace {

using platform::Quaternion;
using platform::Vector3;

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  if (Vector3::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Angles compared on the circle.
float AngleGap(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

struct EulerCase {
  Vector3 angles;
  bool exact;  // away from the poles the same angles come back; at a pole only the same rotation
};

TEST(Quaternion, EulerAnglesRoundTrip) {
  std::vector<EulerCase> cases = {
      {{0, 0, 0}, true},       {{30, 0, 0}, true},      {{0, 45, 0}, true},       {{0, 0, 60}, true},
      {{10, 20, 30}, true},    {{350, 200, 100}, true}, {{45, 270, 315}, true},   {{300, 359, 1}, true},
      // Next to a pole the angles still come back; at a pole only the rotation does.
      {{89.5f, 30, 40}, true}, {{89.8f, 30, 40}, true}, {{89.99f, 30, 40}, true}, {{270.01f, 5, 6}, true},
      {{90, 30, 0}, false},    {{270, 10, 45}, false},
  };
  for (const EulerCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "Euler(" << c.angles.x << ", " << c.angles.y << ", " << c.angles.z << ")");
    Quaternion q = Quaternion::Euler(c.angles);
    Vector3 back = q.eulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    if (c.exact) {
      for (int i = 0; i < 3; ++i) EXPECT_LT(AngleGap(back[i], c.angles[i]), 0.05f) << "axis " << i;
    }
    EXPECT_LT(Quaternion::Angle(Quaternion::Euler(back), q), 0.05f) << "the same rotation";
  }
}

TEST(Quaternion, EulerAppliesZThenXThenYInDegrees) {
  struct Case {
    Vector3 angles, input, output;
  };
  std::vector<Case> cases = {
      {{0, 90, 0}, Vector3::forward(), Vector3::right()},
      {{90, 0, 0}, Vector3::forward(), Vector3::down()},
      {{0, 0, 90}, Vector3::right(), Vector3::up()},
      {{90, 90, 0}, Vector3::forward(), Vector3::down()},
      {{0, 90, 90}, Vector3::up(), Vector3::forward()},
      {{0, -90, 0}, Vector3::forward(), Vector3::left()},
  };
  for (const Case& c : cases) EXPECT_TRUE(Near(Quaternion::Euler(c.angles) * c.input, c.output));
}

TEST(Quaternion, LookRotationFacesForwardWithUpAsCloseAsItCan) {
  struct Case {
    const char* name;
    Vector3 forward, up;
    Vector3 expectedUp;  // where the rotation takes local up
  };
  std::vector<Case> cases = {
      {"forward", {0, 0, 1}, Vector3::up(), Vector3::up()},
      {"right", {1, 0, 0}, Vector3::up(), Vector3::up()},
      {"back_unnormalised", {0, 0, -5}, Vector3::up(), Vector3::up()},
      {"tilted_down", {0, -1, 1}, Vector3::up(), Vector3(0, 1, 1).normalized()},
      {"up_is_right", {0, 0, 1}, Vector3::right(), Vector3::right()},
      {"up_not_perpendicular", {0, 0, 1}, {0, 1, 1}, Vector3::up()},
  };
  for (const Case& c : cases) {
    Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    EXPECT_TRUE(Near(q * Vector3::forward(), c.forward.normalized())) << c.name;
    EXPECT_TRUE(Near(q * Vector3::up(), c.expectedUp)) << c.name;
  }
  EXPECT_LT(Quaternion::Angle(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0)), 0.01f);
  EXPECT_LT(Quaternion::Angle(Quaternion::LookRotation(Vector3::back()), Quaternion::Euler(0, 180, 0)), 0.01f);
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
  // Forward along up: forward still holds and the result is a proper rotation.
  Quaternion straightUp = Quaternion::LookRotation(Vector3::up(), Vector3::up());
  EXPECT_TRUE(Near(straightUp * Vector3::forward(), Vector3::up()));
  EXPECT_NEAR(Vector3::Dot(straightUp * Vector3::up(), Vector3::up()), 0.0f, 1e-4f);
}

TEST(Vector3, SlerpTurnsTheDirectionAndInterpolatesTheMagnitude) {
  struct Case {
    const char* name;
    Vector3 a, b;
    float t;
    Vector3 expected;
  };
  const float h = std::sqrt(0.5f);
  std::vector<Case> cases = {
      {"quarter_turn_half_way", {2, 0, 0}, {0, 0, 4}, 0.5f, Vector3(h, 0, h) * 3.0f},
      {"start", {2, 0, 0}, {0, 0, 4}, 0, {2, 0, 0}},
      {"end", {2, 0, 0}, {0, 0, 4}, 1, {0, 0, 4}},
      {"t_clamped_above", {2, 0, 0}, {0, 0, 4}, 2, {0, 0, 4}},
      {"t_clamped_below", {2, 0, 0}, {0, 0, 4}, -1, {2, 0, 0}},
      {"same_direction", {1, 0, 0}, {3, 0, 0}, 0.5f, {2, 0, 0}},
      {"from_zero", {0, 0, 0}, {2, 0, 0}, 0.5f, {1, 0, 0}},
      {"third_of_a_quarter", {0, 1, 0}, {1, 0, 0}, 1.0f / 3, {0.5f, std::sqrt(0.75f), 0}},
  };
  for (const Case& c : cases) EXPECT_TRUE(Near(Vector3::Slerp(c.a, c.b, c.t), c.expected)) << c.name;

  Vector3 opposite = Vector3::Slerp({1, 0, 0}, {-3, 0, 0}, 0.5f);
  EXPECT_NEAR(opposite.magnitude(), 2.0f, 1e-4f);
  EXPECT_NEAR(opposite.x, 0.0f, 1e-4f) << "half way round, at a right angle";
}

TEST(Vector3, SignedAngleIsPositiveClockwiseSeenAlongTheAxis) {
  struct Case {
    Vector3 from, to, axis;
    float degrees;
  };
  std::vector<Case> cases = {
      {Vector3::forward(), Vector3::right(), Vector3::up(), 90},
      {Vector3::right(), Vector3::forward(), Vector3::up(), -90},
      {Vector3::forward(), Vector3::right(), Vector3::down(), -90},
      {Vector3::forward(), {1, 0, 1}, Vector3::up(), 45},
      {Vector3::forward(), {-1, 0, -1}, Vector3::up(), -135},
      {Vector3::forward(), Vector3::up(), Vector3::right(), -90},
      {Vector3::forward(), Vector3::forward() * 3.0f, Vector3::up(), 0},
      {Vector3::forward(), Vector3::back(), Vector3::up(), 180},
  };
  for (const Case& c : cases) {
    float angle = Vector3::SignedAngle(c.from, c.to, c.axis);
    EXPECT_NEAR(angle, c.degrees, 1e-3f);
    // Turning `from` by the angle around the axis reaches the direction of `to`.
    EXPECT_TRUE(Near(Quaternion::AngleAxis(angle, c.axis) * c.from.normalized(), c.to.normalized()));
  }
}

}  // namespace
