/*
 * Switches a worker's animator in and out of its eating state; the hash of the parameter name is
 * computed once, on the first call, and shared by all workers from then on.
 */
#include "ants/workers/WorkerAntAnimatorBehaviour.h"

#include "platform/scene/Registry.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

COLONY_COMPONENT(WorkerAntAnimatorBehaviour, "CpiTemplate.Game.Scripts.Behaviours",
                 [](auto& f) { f.Field("_animator", &WorkerAntAnimatorBehaviour::_animator); });

int32_t WorkerAntAnimatorBehaviour::EatId() {
  static const int32_t id = platform::Animator::StringToHash("Eat");
  return id;
}

void WorkerAntAnimatorBehaviour::ToggleEat(bool toggle) {
  platform::Animator* animator = _animator.Get();
  if (!animator) return;
  if (animator->GetCurrentAnimatorStateInfo(0).IsName("Eat") != toggle) animator->SetBool(EatId(), toggle);
}

}  // namespace CpiTemplate::Game::Scripts::Behaviours
