/*
 * Registers the fields of two press controls and turns pointer events into a tint and a click.
 * Pointer down, pointer up, enabling and disabling all end in ApplyTint, which picks a colour from
 * the pressed flag and interactable, while hovering only records a flag. A click goes through
 * Press, which checks the control's state before invoking the listeners.
 */
#include "platform/ui/Button.h"

#include "platform/scene/Registry.h"

namespace platform::ui {

COLONY_COMPONENT(Selectable, "Platform.UI", [](auto& f) {
  f.Field("interactable", &Selectable::interactable);
  f.Field("targetGraphic", &Selectable::targetGraphic);
  f.Field("normalColor", &Selectable::normalColor);
  f.Field("pressedColor", &Selectable::pressedColor);
  f.Field("disabledColor", &Selectable::disabledColor);
});
COLONY_COMPONENT(Button, "Platform.UI", [](auto& f) {
  f.template Inherit<Selectable>();
  f.Field("onClick", &Button::onClick);
});

// Disabled wins over pressed. Writing interactable directly changes no colour until the next call
// here.
void Selectable::ApplyTint() {
  Graphic* g = targetGraphic.Get();
  if (!g && isActiveAndEnabled()) g = GetComponent<Graphic>();
  if (!g) return;
  g->tint = !interactable ? disabledColor : (pointerDown_ ? pressedColor : normalColor);
}

void Selectable::OnPointerDown(PointerEventData*) {
  pointerDown_ = true;
  ApplyTint();
}
void Selectable::OnPointerUp(PointerEventData*) {
  pointerDown_ = false;
  ApplyTint();
}
void Selectable::OnPointerEnter(PointerEventData*) { pointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData*) { pointerInside_ = false; }
void Selectable::OnDisable() {
  pointerDown_ = false;
  pointerInside_ = false;
  ApplyTint();
}

void Button::OnPointerClick(PointerEventData*) { Press(); }

void Button::Press() {
  if (!interactable || !isActiveAndEnabled()) return;
  onClick.Invoke();
}

}  // namespace platform::ui
