/*
 * Drives the arrow's endless scale pulse and offers two ways to place it: with a ready rotation,
 * or by a direction to turn towards.
 */
#include "ants/queen/Navigation3DBehaviour.h"

#include "platform/scene/Registry.h"
#include "platform/tween/TransformTweens.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

COLONY_COMPONENT(Navigation3DBehaviour, "CpiTemplate.Game.Scripts.Behaviours", [](auto& f) {
  f.Field("_arrowTransform", &Navigation3DBehaviour::_arrowTransform);
  f.Field("_animationDuration", &Navigation3DBehaviour::_animationDuration);
  f.Field("_animationStrength", &Navigation3DBehaviour::_animationStrength);
  f.Field("_scaleForAnimation", &Navigation3DBehaviour::_scaleForAnimation);
  f.Field("_durationForAnimation", &Navigation3DBehaviour::_durationForAnimation);
  f.Field("_easeForAnimation", &Navigation3DBehaviour::_easeForAnimation);
});

void Navigation3DBehaviour::PlayAnimation() {
  platform::Transform& t = transform();
  // The old pulse is killed and the scale set back to 1 first. Otherwise two tweens would work on
  // one scale, or the new pulse would swing back to whatever size the old one had reached. The
  // default fields give 0.5 s up to 2 and 0.5 s back.
  platform::Tweens::Kill(t);
  t.SetLocalScale(platform::Vector3::one());
  platform::TweenScale(t, _scaleForAnimation, _durationForAnimation)
      .SetLoops(-1, platform::LoopType::Yoyo)
      .SetEase(_easeForAnimation);
}

void Navigation3DBehaviour::UpdateNavigation(platform::Vector3 position, platform::Quaternion rotation) {
  transform().SetPositionAndRotation(position, rotation);
}

void Navigation3DBehaviour::UpdateNavigation(platform::Vector3 from, platform::Vector3 toDir) {
  platform::Transform& t = transform();
  t.SetPosition(from);
  // The angle is measured from the arrow's present forward, so a second call with the same
  // direction turns it by nothing.
  const float angle = platform::Vector3::SignedAngle(t.forward(), toDir, platform::Vector3::up());
  t.Rotate(platform::Vector3::up(), angle, platform::Space::World);
}

}  // namespace CpiTemplate::Game::Scripts::Behaviours
