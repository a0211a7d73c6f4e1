/*
 * Plays a button's press animation as a two-step scale sequence.
 */
#include "screens/elements/ButtonPunch.h"

#include <utility>

#include "platform/tween/TransformTweens.h"

namespace CpiTemplate::Game::Scripts::Views::Elements {

void PunchButton(platform::Transform& t, std::function<void()> onComplete) {
  // Killing comes before the reset, so an earlier punch can't keep changing the scale and repeated
  // presses start from 1.
  platform::Tweens::Kill(t);
  t.SetLocalScale(platform::Vector3::one());
  auto seq = platform::Tweens::NewSequence();
  seq.Append(platform::TweenScale(t, 1.2f, 0.2f)).Append(platform::TweenScale(t, 1.0f, 0.2f)).SetTarget(t);
  if (onComplete) seq.OnComplete(std::move(onComplete));
}

}  // namespace CpiTemplate::Game::Scripts::Views::Elements
