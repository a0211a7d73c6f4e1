/*
 * Turns the three switches of the animation component into bool parameters on its Animator. Each
 * toggle takes its hashed id from one shared table and goes through the same helper, which does
 * nothing when no animator is set. The flags are independent: turning one on leaves the other two
 * as they were, so a caller changing state must also switch the old one off.
 */
#include "world/props/LadybugBehaviour.h"

#include "platform/scene/Registry.h"

namespace CpiTemplate::Game::Scripts::Behaviours::Ladybug {

COLONY_COMPONENT(LadybugAnimationBehaviour, "CpiTemplate.Game.Scripts.Behaviours.Ladybug",
                 [](auto& f) { f.Field("_animator", &LadybugAnimationBehaviour::_animator); });
COLONY_COMPONENT(LadybugBehaviour, "CpiTemplate.Game.Scripts.Behaviours.Ladybug",
                 [](auto& f) { f.Field("LadybugAnimationBehaviour", &LadybugBehaviour::LadybugAnimationBehaviour); });

namespace {
// The animator parameters, hashed once, at the first use.
struct Parameters {
  int32_t attack = platform::Animator::StringToHash("Attack");
  int32_t damaged = platform::Animator::StringToHash("Damaged");
  int32_t dead = platform::Animator::StringToHash("Dead");
};
// The function-local static delays the hashing to the first toggle, so no hash is computed during
// static initialization.
const Parameters& Ids() {
  static const Parameters ids;
  return ids;
}
void SetBool(const platform::Ref<platform::Animator>& animator, int32_t id, bool on) {
  if (auto* a = animator.Get()) a->SetBool(id, on);
}
}  // namespace

void LadybugAnimationBehaviour::ToggleAttack(bool on) { SetBool(_animator, Ids().attack, on); }
void LadybugAnimationBehaviour::ToggleDamaged(bool on) { SetBool(_animator, Ids().damaged, on); }
void LadybugAnimationBehaviour::ToggleDead(bool on) { SetBool(_animator, Ids().dead, on); }

}  // namespace CpiTemplate::Game::Scripts::Behaviours::Ladybug
