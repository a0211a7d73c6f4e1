#pragma once
// Controls that take presses: Selectable (interactable flag, pressed and hovered state, a tint
// on its target graphic) and Button (click listeners).

#include "platform/core/Event.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiEvent.h"

namespace platform::ui {

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // the graphic tinted by the state (the one on this object when empty)
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool IsInteractable() const { return interactable; }
  void SetInteractable(bool value) {
    interactable = value;
    ApplyTint();
  }
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }

  void OnPointerDown(PointerEventData* e) override;
  void OnPointerUp(PointerEventData* e) override;
  void OnPointerEnter(PointerEventData* e) override;
  void OnPointerExit(PointerEventData* e) override;
  void OnEnable() override { ApplyTint(); }
  void OnDisable() override;

 protected:
  void ApplyTint();

 private:
  bool pointerInside_ = false;
  bool pointerDown_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<> onClick;
  void OnPointerClick(PointerEventData* e) override;
  // Runs the click as a press would (when interactable and active).
  void Press();
};

}  // namespace platform::ui
