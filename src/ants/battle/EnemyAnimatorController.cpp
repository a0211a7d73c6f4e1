/*
 * Builds the enemies' state table once and hands out the same shared, read-only controller
 * afterwards; the fighters drive it through the parameters set in BattleAnimationController.
 */
#include "ants/battle/EnemyAnimatorController.h"

namespace Ants {
namespace {

using platform::AnimatorController;
using platform::ProceduralMotion;
using Type = platform::AnimatorControllerParameterType;
using Mode = platform::AnimatorConditionMode;

std::shared_ptr<const AnimatorController> Make() {
  auto c = std::make_shared<AnimatorController>();
  c->name = EnemyAnimatorController::kName;
  c->parameters = {{"State", Type::Int, 0}, {"Force", Type::Trigger, 0}, {"Attack", Type::Trigger, 0},
                   {"Attack2", Type::Trigger, 0}};
  c->states = {
      {"Idle", ProceduralMotion::Idle, 2.0f, true, 1, "", true},
      {"Walk", ProceduralMotion::WalkBob, 0.4f, true, 1, "", true},
      {"Attack", ProceduralMotion::Attack, 0.5f, false, 1, "", true},
      {"Attack2", ProceduralMotion::Attack, 0.7f, false, 1, "", true},
      {"Dead", ProceduralMotion::Dead, 0.8f, false, 1, "", false},
  };
  // From the empty source name, "State" 255 alone leads to Dead, while Idle and Walk need "Force"
  // as well. The attacks return to Idle without a condition, so if "State" is still 1 the Idle to
  // Walk entry then applies. No entry names Dead as its source.
  c->transitions = {
      {"", "Dead", {{"State", Mode::Equals, 255}}, false, 1},
      {"", "Idle", {{"Force", Mode::If, 0}, {"State", Mode::Equals, 0}}, false, 1},
      {"", "Walk", {{"Force", Mode::If, 0}, {"State", Mode::Equals, 1}}, false, 1},
      {"", "Attack", {{"Attack", Mode::If, 0}}, false, 1},
      {"", "Attack2", {{"Attack2", Mode::If, 0}}, false, 1},
      {"Idle", "Walk", {{"State", Mode::Equals, 1}}, false, 1},
      {"Walk", "Idle", {{"State", Mode::Equals, 0}}, false, 1},
      {"Attack", "Idle", {}, true, 1},
      {"Attack2", "Idle", {}, true, 1},
  };
  return std::shared_ptr<const AnimatorController>(std::move(c));
}

}  // namespace

std::shared_ptr<const AnimatorController> EnemyAnimatorController::Get() {
  // The function-local static runs its initializer once, so repeated calls neither rebuild nor
  // register the controller again.
  static const auto controller = [] {
    auto c = Make();
    platform::Animator::RegisterController(kName, c);
    return c;
  }();
  return controller;
}

}  // namespace Ants
