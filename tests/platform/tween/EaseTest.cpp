/*
 * Checks easing curves in three ways: chosen values against a table, the end points and name
 * lookup for a whole range of enumerators, and the overshoot parameter of OutBack. Each test calls
 * the stateless-looking evaluation with plain numbers, so there is no fixture and no order between
 * tests.
 */
#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

namespace {

using platform::Ease;
using platform::EvaluateEase;

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

// Several in-out curves are sampled at 0.25 because at 0.5 they pass through 0.5 whatever their
// power. InOutQuad at 0.25 gives 2 * 0.25 * 0.25 = 0.125.
TEST(EaseTest, ValuesAtFixedPoints) {
  const EaseCase cases[] = {
      {Ease::Linear, 0.5f, 0.5f},        {Ease::Unset, 0.5f, 0.75f},  // default is OutQuad
      {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},    {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InQuint, 0.5f, 0.03125f},   {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InSine, 0.5f, 0.2928932f},  {Ease::OutSine, 0.5f, 0.7071068f},
      {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},   {Ease::InOutExpo, 0.25f, 0.015625f},
      {Ease::InCirc, 0.5f, 0.1339746f},  {Ease::OutCirc, 0.5f, 0.8660254f},
      {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.5f, 0.5f},     {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f}, {Ease::InOutBounce, 0.5f, 0.5f},
      {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InElastic, 0.5f, -0.015625f},
      {Ease::InOutElastic, 0.5f, 0.5f},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f) << platform::EaseName(c.ease) << " at " << c.t;
}

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndClampsItsInput) {
  // Needs enumerators that run without gaps from 0 and InOutBounce as the last one; an ease added
  // after it would not be covered.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    auto e = static_cast<Ease>(i);
    EXPECT_NEAR(EvaluateEase(e, 0), 0, 1e-6f) << platform::EaseName(e);
    EXPECT_NEAR(EvaluateEase(e, 1), 1, 1e-6f) << platform::EaseName(e);
    // Exact comparison: input outside 0..1 must give the very result of the nearer end.
    EXPECT_EQ(EvaluateEase(e, -3), EvaluateEase(e, 0));
    EXPECT_EQ(EvaluateEase(e, 7), EvaluateEase(e, 1));
    // Names round-trip, so scene files can name every ease.
    EXPECT_EQ(platform::EaseFromName(platform::EaseName(e)), e);
  }
  EXPECT_FALSE(platform::EaseFromName("OutBackwards").has_value());
}

TEST(EaseTest, BackOvershootFollowsItsParameter) {
  // OutBack peaks above 1 by about 10% with the standard overshoot, and not at all with 0.
  float peak = 0;
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, EvaluateEase(Ease::OutBack, i / 100.0f));
  EXPECT_NEAR(peak, 1.1f, 0.005f);
  // With overshoot 0 the curve reduces to 1 + (t - 1)^3, which is 0.875 here.
  EXPECT_NEAR(EvaluateEase(Ease::OutBack, 0.5f, 0), EvaluateEase(Ease::OutCubic, 0.5f), 1e-6f);
}

}  // namespace
