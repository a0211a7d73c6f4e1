#pragma once
// The scene's one full-screen fade; every level change runs behind it. Covering fades the image
// from transparent to its scene colour, uncovering back; both run on real time, and a new fade
// completes the running one first (its callback runs).

#include <functional>

#include "framework/log/SingletonBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"

namespace Game::Scripts::Behaviours::Transitions {

class CrossfadeBehaviour : public ZorbitUtils::SingletonBehaviour<CrossfadeBehaviour> {
 public:
  // Seconds of the covering fade.
  float CrossfadeIn = 0;
  // Seconds of a full uncovering fade; a partial cover uncovers in its share of it.
  float CrossfadeOut = 0;

  // Covers the screen, then runs the callback.
  void BeginTransition(std::function<void()> transitionActiveCallback);
  // Uncovers the screen, then runs the callback.
  void EndTransition(std::function<void()> transitionCompleteCallback);

  // Shown and fully opaque: a covering fade has ended and no uncovering began.
  bool IsCovered() const;
  bool Triggered() const { return _triggered; }

 protected:
  void OnAwake() override;

 private:
  // Takes the image and its colours at first use.
  platform::ui::Image* TakeImage();
  void CompleteRunningFade();

  platform::Ref<platform::ui::Image> _image;
  bool _imageTaken = false;
  platform::Color _openColor;
  platform::Color _closeColor;
  bool _triggered = false;
  platform::Tween fade_;
};

}  // namespace Game::Scripts::Behaviours::Transitions
