#pragma once
// Easing curves: map a tween's progress 0..1 to the eased progress. Back eases overshoot by
// 1.70158 unless told otherwise; elastic eases use amplitude 1 and period 0.3.

#include <optional>
#include <string_view>

namespace platform {

enum class Ease {
  Unset,  // the default ease (OutQuad)
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

constexpr float kDefaultOvershoot = 1.70158f;

// The eased value of `t` (clamped to 0..1); `overshoot` applies to the back eases.
float EvaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot);
// Scene files name eases by their enum name ("OutBack"); unknown names give nothing.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace platform
