/*
 * Caches the object's RawImage on awake and reads or writes only its alpha.
 */
#include "screens/elements/BackgroundBlackenElement.h"

#include "platform/scene/Registry.h"

namespace CpiTemplate::Game::Scripts::Views::Elements {

COLONY_COMPONENT_NOFIELDS(BackgroundBlackenElement, "CpiTemplate.Game.Scripts.Views.Elements");

void BackgroundBlackenElement::OnAwake() {
  _image = platform::Ref<platform::ui::RawImage>(gameObject().GetComponent<platform::ui::RawImage>());
}

void BackgroundBlackenElement::SetRawImageAlpha(float newAlpha) {
  // Without an image the call does nothing, and Alpha reports 0, so callers need no check of their
  // own.
  if (auto* image = _image.Get()) image->color.a = newAlpha;
}

float BackgroundBlackenElement::Alpha() const {
  const auto* image = _image.Get();
  return image ? image->color.a : 0.0f;
}

}  // namespace CpiTemplate::Game::Scripts::Views::Elements
