#pragma once
// A value bar: the value between a minimum and a maximum fills its fill rectangle from the
// left (and places its handle). Display only: it takes no pointer input.

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvent.h"

namespace platform::ui {

class Slider : public Component {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * n); }

  void OnEnable() override { UpdateVisuals(); }

  // The stored value as scene files set it.
  float value_ = 0;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
};

}  // namespace platform::ui
