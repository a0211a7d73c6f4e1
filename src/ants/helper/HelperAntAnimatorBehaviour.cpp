/*
 * Passes walking and slowdown on to one animator; HelperAntBehaviour calls both methods for each
 * ant in its list.
 */
#include "ants/helper/HelperAntAnimatorBehaviour.h"

#include "platform/scene/Registry.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

COLONY_COMPONENT(HelperAntAnimatorBehaviour, "CpiTemplate.Game.Scripts.Behaviours",
                 [](auto& f) { f.Field("_animator", &HelperAntAnimatorBehaviour::_animator); });

int32_t HelperAntAnimatorBehaviour::MoveId() {
  // Hashed on the first call and kept for later ones.
  static const int32_t id = platform::Animator::StringToHash("Move");
  return id;
}

int32_t HelperAntAnimatorBehaviour::SpeedId() {
  static const int32_t id = platform::Animator::StringToHash("Speed");
  return id;
}

void HelperAntAnimatorBehaviour::ToggleMoveState(bool isMoving) {
  if (platform::Animator* animator = _animator.Get()) animator->SetBool(MoveId(), isMoving);
}

void HelperAntAnimatorBehaviour::SetMoveSpeed(bool hasSlowed) {
  // The remembered state starts as not slowed, so a first call with false writes nothing and
  // "Speed" keeps the animator's own value.
  if (hasSlowed == _hasSlowed) return;
  _hasSlowed = hasSlowed;
  if (platform::Animator* animator = _animator.Get()) animator->SetFloat(SpeedId(), hasSlowed ? kSlowedSpeed : 1.0f);
}

}  // namespace CpiTemplate::Game::Scripts::Behaviours
