#pragma once
// A pressable button: it shrinks while pressed and clicks only when the press is released over
// it, so a press that leaves the button and comes back does not click.

#include "platform/ui/Button.h"

namespace ZorbitTemplates {

class ZorButton : public platform::ui::Button {
 public:
  bool isTargeted = false;
  bool isPressed = false;

  void OnPointerDown(platform::ui::PointerEventData* e) override;
  void OnPointerUp(platform::ui::PointerEventData* e) override;
  void OnPointerEnter(platform::ui::PointerEventData* e) override;
  void OnPointerExit(platform::ui::PointerEventData* e) override;
  // A plain click does nothing by itself: the release over the button clicks.
  void OnPointerClick(platform::ui::PointerEventData* e) override;

 private:
  void ScaleTo(float scale);
};

}  // namespace ZorbitTemplates
