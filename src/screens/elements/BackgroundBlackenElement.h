#pragma once
// The screen dimmer under the template overlays: a full-screen raw image whose alpha the
// overlays set while they are open. The scene holds one.

#include "framework/log/SingletonBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"

namespace CpiTemplate::Game::Scripts::Views::Elements {

class BackgroundBlackenElement : public ZorbitUtils::SingletonBehaviour<BackgroundBlackenElement> {
 public:
  // Keeps the image's colour and takes the new alpha.
  void SetRawImageAlpha(float newAlpha);
  // The image's alpha (0 without an image).
  float Alpha() const;
  platform::ui::RawImage* Image() const { return _image.Get(); }

 protected:
  void OnAwake() override;

 private:
  platform::Ref<platform::ui::RawImage> _image;
};

}  // namespace CpiTemplate::Game::Scripts::Views::Elements
