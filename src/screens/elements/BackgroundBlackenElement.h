#pragma once
// The screen dimmer under the template overlays: a full-screen raw image whose alpha the
// overlays set while they are open.

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/Graphic.h"

namespace Game::Scripts::Views::Elements {

// Least form: the alpha of the dimmer; the HUD's screen work completes its look.
class BackgroundBlackenElement : public platform::Component {
 public:
  platform::Ref<platform::ui::RawImage> _rawImage;

  // Keeps the image's colour and takes the new alpha.
  void SetRawImageAlpha(float alpha) {
    if (auto* image = _rawImage.Get()) image->color.a = alpha;
    alpha_ = alpha;
  }
  float Alpha() const { return alpha_; }

 private:
  float alpha_ = 0;
};

}  // namespace Game::Scripts::Views::Elements
