/*
 * Tracks the pointer with two flags, isPressed and isTargeted, and raises onClick from the
 * pointer-up handler instead of the click event.
 */
#include "screens/templates/ZorButton.h"

#include "platform/scene/Registry.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TransformTweens.h"

namespace ZorbitTemplates {

COLONY_COMPONENT(ZorButton, "ZorbitTemplates", [](auto& f) {
  f.template Inherit<platform::ui::Button>();
});

void ZorButton::ScaleTo(float scale) {
  // Ends the running tween first, so a quick release does not leave two tweens pulling the scale
  // towards 0.9 and 1.
  platform::Tweens::Kill(transform());
  platform::TweenScale(transform(), scale, 0.2f);
}

void ZorButton::OnPointerDown(platform::ui::PointerEventData* e) {
  Button::OnPointerDown(e);
  // A press on a disabled button never sets isPressed, so its release returns early without a
  // click.
  if (!IsInteractable()) return;
  isPressed = true;
  ScaleTo(0.9f);
}

void ZorButton::OnPointerUp(platform::ui::PointerEventData* e) {
  Button::OnPointerUp(e);
  if (!isPressed) return;
  if (isTargeted) onClick.Invoke();
  isPressed = false;
  ScaleTo(1.0f);
}

void ZorButton::OnPointerEnter(platform::ui::PointerEventData* e) {
  Button::OnPointerEnter(e);
  isTargeted = true;
}

void ZorButton::OnPointerExit(platform::ui::PointerEventData* e) {
  Button::OnPointerExit(e);
  isTargeted = false;
  isPressed = false;
  ScaleTo(1.0f);
}

void ZorButton::OnPointerClick(platform::ui::PointerEventData*) {}

}  // namespace ZorbitTemplates
