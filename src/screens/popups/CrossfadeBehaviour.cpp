/*
 * Fades a full-screen image over the scene and off again around a callback. BeginTransition shows
 * the object and tweens the image to its captured colour; EndTransition tweens it back to
 * transparent and hides the object. Both take the image through TakeImage and finish a running
 * fade before they store a new one in fade_. Without an image both run their callback at once, so
 * a caller waiting on it still proceeds.
 */
#include "screens/popups/CrossfadeBehaviour.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/ui/UiTweens.h"

namespace Game::Scripts::Behaviours::Transitions {

COLONY_COMPONENT(CrossfadeBehaviour, "Game.Scripts.Behaviours.Transitions", [](auto& f) {
  f.Field("CrossfadeIn", &CrossfadeBehaviour::CrossfadeIn);
  f.Field("CrossfadeOut", &CrossfadeBehaviour::CrossfadeOut);
});

void CrossfadeBehaviour::OnAwake() {
  // Hidden until the first fade, unless one already began before the scene object woke.
  if (!_triggered) gameObject().SetActive(false);
}

platform::ui::Image* CrossfadeBehaviour::TakeImage() {
  // The colours are read once, before a fade has changed the image; a later read could take a
  // half-faded alpha as the open colour.
  if (!_imageTaken) {
    _imageTaken = true;
    _image = platform::Ref<platform::ui::Image>(GetComponent<platform::ui::Image>());
    if (auto* image = _image.Get()) {
      _openColor = image->color;
      _closeColor = image->color;
      _closeColor.a = 0;
    }
  }
  return _image.Get();
}

void CrossfadeBehaviour::CompleteRunningFade() {
  if (fade_ && fade_.IsActive()) fade_.Complete();
  fade_ = {};
}

bool CrossfadeBehaviour::IsCovered() const {
  const auto* image = _image.Get();
  return gameObject().activeSelf() && image && !(fade_ && fade_.IsActive()) && image->color.a >= _openColor.a &&
         _openColor.a > 0;
}

void CrossfadeBehaviour::BeginTransition(std::function<void()> transitionActiveCallback) {
  platform::Log::Info("Begin TRANSITION");
  platform::ui::Image* image = TakeImage();
  CompleteRunningFade();
  _triggered = true;
  gameObject().SetActive(true);
  if (!image) {
    if (transitionActiveCallback) transitionActiveCallback();
    return;
  }
  image->color = _closeColor;
  fade_ = platform::ui::TweenColor(*image, _openColor, CrossfadeIn)
              .SetEase(platform::Ease::Linear)
              .SetUpdate(true)
              .OnComplete([callback = std::move(transitionActiveCallback)] {
                if (callback) callback();
              });
}

void CrossfadeBehaviour::EndTransition(std::function<void()> transitionCompleteCallback) {
  platform::Log::Info("End TRANSITION");
  platform::ui::Image* image = TakeImage();
  // A cover cut short uncovers in its share of the full time.
  const float share = image ? image->color.a : 0.0f;
  // Completing moves the alpha to the end of the running fade, so the share is read first. With
  // alpha 0.25 and CrossfadeOut 2, uncovering takes 0.5 seconds.
  CompleteRunningFade();
  platform::Ref<CrossfadeBehaviour> self(this);
  auto done = [self, callback = std::move(transitionCompleteCallback)] {
    // The object is hidden before the callback runs, and the callback runs even when this
    // component is gone.
    if (auto* fade = self.Get()) fade->gameObject().SetActive(false);
    if (callback) callback();
  };
  if (!image) {
    done();
    return;
  }
  fade_ = platform::ui::TweenColor(*image, _closeColor, CrossfadeOut * share)
              .SetEase(platform::Ease::Linear)
              .SetUpdate(true)
              .OnComplete(std::move(done));
}

}  // namespace Game::Scripts::Behaviours::Transitions
