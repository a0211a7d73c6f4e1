/*
 * Builds one animator controller from tables of parameters, states and transitions that refer to
 * each other by name, and registers it under kName. Get does this once and hands the same
 * read-only object to each caller.
 */
#include "ants/AntAnimatorController.h"

namespace Ants {
namespace {

using platform::AnimatorController;
using platform::ProceduralMotion;
using Type = platform::AnimatorControllerParameterType;
using Mode = platform::AnimatorConditionMode;

std::shared_ptr<const AnimatorController> Make() {
  auto c = std::make_shared<AnimatorController>();
  c->name = AntAnimatorController::kName;
  // The transition conditions and Walk's "Speed" entry look these up by name, so a renamed
  // parameter has to change in those places too.
  c->parameters = {{"Move", Type::Bool, 0},     {"Eat", Type::Bool, 0},         {"Speed", Type::Float, 1},
                   {"Force", Type::Float, 0},   {"State", Type::Int, 0},        {"Attack", Type::Trigger, 0},
                   {"Attack2", Type::Trigger, 0}, {"Damaged", Type::Trigger, 0}, {"Dead", Type::Trigger, 0}};
  c->states = {
      {"Idle", ProceduralMotion::Idle, 2.0f, true, 1, "", true},
      {"Walk", ProceduralMotion::WalkBob, 0.4f, true, 1, "Speed", true},
      {"Eat", ProceduralMotion::EatNod, 0.5f, true, 1, "", true},
      {"Attack", ProceduralMotion::Attack, 0.5f, false, 1, "", true},
      {"Attack2", ProceduralMotion::Attack, 0.7f, false, 1, "", true},
      {"Damaged", ProceduralMotion::Damaged, 0.4f, false, 1, "", true},
      {"Dead", ProceduralMotion::Dead, 0.8f, false, 1, "", false},
  };
  // An empty source name means any state. Idle goes to Walk on either "Move" or "State" 1, so the
  // way back needs both to be off: with "State" 1 and "Move" false, testing "Move" alone would
  // make the two states alternate. Dead is the source of no row.
  c->transitions = {
      {"", "Dead", {{"Dead", Mode::If, 0}}, false, 1},
      {"", "Dead", {{"State", Mode::Equals, 255}}, false, 1},
      {"", "Attack", {{"Attack", Mode::If, 0}}, false, 1},
      {"", "Attack2", {{"Attack2", Mode::If, 0}}, false, 1},
      {"", "Damaged", {{"Damaged", Mode::If, 0}}, false, 1},
      {"Idle", "Eat", {{"Eat", Mode::If, 0}}, false, 1},
      {"Walk", "Eat", {{"Eat", Mode::If, 0}}, false, 1},
      {"Idle", "Walk", {{"Move", Mode::If, 0}}, false, 1},
      {"Idle", "Walk", {{"State", Mode::Equals, 1}}, false, 1},
      {"Walk", "Idle", {{"Move", Mode::IfNot, 0}, {"State", Mode::NotEqual, 1}}, false, 1},
      {"Eat", "Idle", {{"Eat", Mode::IfNot, 0}}, false, 1},
      {"Attack", "Idle", {}, true, 1},
      {"Attack2", "Idle", {}, true, 1},
      {"Damaged", "Idle", {}, true, 1},
  };
  return std::shared_ptr<const AnimatorController>(std::move(c));
}

}  // namespace

std::shared_ptr<const AnimatorController> AntAnimatorController::Get() {
  // The static's initialiser runs once, on the first Get. Registration happens inside it, so this
  // code does not register the name at load time.
  static const auto controller = [] {
    auto c = Make();
    platform::Animator::RegisterController(kName, c);
    return c;
  }();
  return controller;
}

}  // namespace Ants
