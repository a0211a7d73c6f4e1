/*
 * Keeps a value inside its range and shows it through anchors: both setters end in Set, which
 * limits and stores the value, moves the fill and handle, and only then tells the listeners.
 */
#include "platform/ui/Slider.h"

#include <cmath>

namespace platform::ui {

COLONY_COMPONENT(Slider, "Platform.UI", [](auto& f) {
  f.Field("minValue", &Slider::minValue);
  f.Field("maxValue", &Slider::maxValue);
  f.Field("wholeNumbers", &Slider::wholeNumbers);
  f.Field("fillRect", &Slider::fillRect);
  f.Field("handleRect", &Slider::handleRect);
  f.Field("onValueChanged", &Slider::onValueChanged);
  f.Field("value", &Slider::value_);
});

float Slider::normalizedValue() const {
  // Avoids a division by zero. A reversed range works too: minimum 10, maximum 0 and value 4 give
  // 0.6.
  if (maxValue == minValue) return 0;
  return Mathf::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::Set(float v, bool notify) {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (std::isnan(v)) v = lo;
  v = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  bool changed = v != value_;
  value_ = v;
  // Runs even for an unchanged value, since the range may have changed.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    fill->anchorMin.x = 0;
    fill->anchorMax.x = n;
  }
  if (RectTransform* handle = handleRect.Get()) {
    handle->anchorMin.x = n;
    handle->anchorMax.x = n;
  }
}

}  // namespace platform::ui
