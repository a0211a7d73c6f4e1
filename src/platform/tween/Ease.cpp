/*
 * Maps clamped progress to eased progress with closed-form curves, and converts eases to and from
 * their names. EvaluateEase picks the formula, handing the power and bounce families to small
 * helpers; the in and in-out bounces are built from the out form. The name lookups share one table
 * indexed by the enum's value.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>

namespace platform {
namespace {

constexpr float kPiF = 3.14159265358979f;

// Four parabolas that meet at 1/d1, 2/d1 and 2.5/d1. For t = 0.5 the second applies: t becomes
// about -0.0455, and 7.5625 * t * t + 0.75 gives 0.7656.
float OutBounce(float t) {
  constexpr float n1 = 7.5625f, d1 = 2.75f;
  if (t < 1 / d1) return n1 * t * t;
  if (t < 2 / d1) {
    t -= 1.5f / d1;
    return n1 * t * t + 0.75f;
  }
  if (t < 2.5f / d1) {
    t -= 2.25f / d1;
    return n1 * t * t + 0.9375f;
  }
  t -= 2.625f / d1;
  return n1 * t * t + 0.984375f;
}

// t^n and its ease-out and ease-in-out forms.
float InPow(float t, int n) { return std::pow(t, static_cast<float>(n)); }
float OutPow(float t, int n) { return 1 - std::pow(1 - t, static_cast<float>(n)); }
// The halves meet at 0.5: for n = 3, 4 * 0.5^3 and 1 - 1^3 / 2 both give 0.5.
float InOutPow(float t, int n) {
  return t < 0.5f ? std::pow(2.0f, static_cast<float>(n - 1)) * std::pow(t, static_cast<float>(n))
                  : 1 - std::pow(-2 * t + 2, static_cast<float>(n)) / 2;
}

// The order must match the enum in Ease.h, since both lookups cast between index and value; a new
// ease goes in the same place in both, and the array size changes with it.
constexpr std::array<std::string_view, 32> kNames = {
    "Unset",      "Linear",    "InSine",       "OutSine",  "InOutSine", "InQuad",     "OutQuad",
    "InOutQuad",  "InCubic",   "OutCubic",     "InOutCubic", "InQuart", "OutQuart",   "InOutQuart",
    "InQuint",    "OutQuint",  "InOutQuint",   "InExpo",   "OutExpo",   "InOutExpo",  "InCirc",
    "OutCirc",    "InOutCirc", "InBack",       "OutBack",  "InOutBack", "InElastic",  "OutElastic",
    "InOutElastic", "InBounce", "OutBounce",   "InOutBounce"};

}  // namespace

float EvaluateEase(Ease ease, float t, float s) {
  if (!(t > 0)) t = 0;  // NaN too
  // Beyond 1 the circular eases would take the root of a negative number.
  if (t > 1) t = 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPiF / 2);
    case Ease::OutSine: return std::sin(t * kPiF / 2);
    case Ease::InOutSine: return -(std::cos(kPiF * t) - 1) / 2;
    case Ease::InQuad: return InPow(t, 2);
    case Ease::Unset:
    case Ease::OutQuad: return OutPow(t, 2);
    case Ease::InOutQuad: return InOutPow(t, 2);
    case Ease::InCubic: return InPow(t, 3);
    case Ease::OutCubic: return OutPow(t, 3);
    case Ease::InOutCubic: return InOutPow(t, 3);
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return OutPow(t, 4);
    case Ease::InOutQuart: return InOutPow(t, 4);
    case Ease::InQuint: return InPow(t, 5);
    case Ease::OutQuint: return OutPow(t, 5);
    case Ease::InOutQuint: return InOutPow(t, 5);
    // 2^-10 is about 0.001, not 0, so the end that the exponential does not reach is returned
    // exactly.
    case Ease::InExpo: return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      if (t == 0 || t == 1) return t;
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    // Dips below zero first: with s = 1.70158 and t = 0.5 it gives about 0.338 - 0.425 = -0.088.
    case Ease::InBack: return (s + 1) * t * t * t - s * t * t;
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + (s + 1) * u * u * u + s * u * u;
    }
    case Ease::InOutBack: {
      float c = s * 1.525f;
      return t < 0.5f ? (4 * t * t * ((c + 1) * 2 * t - c)) / 2
                      : ((2 * t - 2) * (2 * t - 2) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
    }
    case Ease::InElastic:
      if (t == 0 || t == 1) return t;
      return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPiF / 3));
    case Ease::OutElastic:
      // Without this, t = 1 would give about 1.0005 instead of 1.
      if (t == 0 || t == 1) return t;
      return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * kPiF / 3)) + 1;
    case Ease::InOutElastic: {
      if (t == 0 || t == 1) return t;
      float c = 2 * kPiF / 4.5f;
      return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                      : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
    }
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached only for a value outside the enum, which then behaves as linear.
  return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Ease>(i);
  return std::nullopt;
}

std::string_view EaseName(Ease ease) {
  auto i = static_cast<size_t>(ease);
  return i < kNames.size() ? kNames[i] : "Unset";
}

}  // namespace platform
