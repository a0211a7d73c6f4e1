/*
 * Walks an object from waypoint to waypoint and reports its position to the shaders.
 * SetRandomMovement waits a random rest, then Hop turns and moves the object to the drawn
 * neighbour and on arrival calls SetRandomMovement again. This loop runs until StopMovement cuts
 * it or a waypoint offers no usable neighbour. It needs a current waypoint to start from.
 */
#include "ants/battle/RandomMovement.h"

#include "ants/battle/BattleBehaviour.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/ShaderProperties.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

COLONY_COMPONENT(RandomMoveWaypoint, "CpiTemplate.Game.Scripts.Behaviours", [](auto& f) {
  f.Field("MoveableWaypoints", &RandomMoveWaypoint::MoveableWaypoints);
  f.Field("_wallLayer", &RandomMoveWaypoint::_wallLayer);
});

COLONY_COMPONENT(RandomMovement, "CpiTemplate.Game.Scripts.Behaviours", [](auto& f) {
  f.Field("_battleAnimationController", &RandomMovement::_battleAnimationController);
  f.Field("_movementSpeed", &RandomMovement::_movementSpeed);
  f.Field("_moveEase", &RandomMovement::_moveEase);
  f.Field("_minStayDuration", &RandomMovement::_minStayDuration);
  f.Field("_maxStayDuration", &RandomMovement::_maxStayDuration);
  f.Field("_shaderInteractorRadius", &RandomMovement::_shaderInteractorRadius);
  f.Field("_shaderInteractorStrength", &RandomMovement::_shaderInteractorStrength);
});

// Drops empty neighbours and those behind a wall, keeping the order of the rest. Only this
// waypoint's list changes, so a neighbour may still lead back here.
void RandomMoveWaypoint::EditWaypoints() {
  const platform::Vector3 from = transform().position();
  std::vector<platform::Ref<RandomMoveWaypoint>> kept;
  for (auto& neighbour : MoveableWaypoints) {
    RandomMoveWaypoint* n = neighbour.Get();
    if (!n) continue;
    const platform::Vector3 d = n->transform().position() - from;
    platform::RaycastHit hit;
    // The ray is exactly as long as the gap between the two waypoints, so a wall beyond the
    // neighbour does not count.
    if (platform::Physics::Raycast(from, d.normalized(), hit, d.magnitude(), _wallLayer)) {
      platform::Collider* wall = hit.collider.Get();
      platform::Log::Info(wall ? wall->gameObject().name() : std::string());
      continue;
    }
    platform::Log::Info("Else");
    kept.push_back(neighbour);
  }
  MoveableWaypoints = std::move(kept);
}

void RandomMovement::UpdateShaderMove(platform::Vector3 position) {
  // Sends a point one unit above the given one: (3, 0, 5) arrives as (3, 1, 5). The property is
  // global, so the last caller sets it for all shaders.
  const platform::Vector3 p = position + platform::Vector3{0, 1, 0};
  platform::Shader::SetGlobalVector("_EnemyPosition", {p.x, p.y, p.z, 0});
}

void RandomMovement::Start() {
  platform::Shader::SetGlobalFloat("_EnemyInteractorRadius", _shaderInteractorRadius);
  platform::Shader::SetGlobalFloat("_EnemyInteractorStrength", _shaderInteractorStrength);
  SetRandomMovement();
}

void RandomMovement::StopMovement() {
  if (_movementTween.IsActive()) {
    _movementTween.Kill();
    if (auto* anim = _battleAnimationController.Get()) anim->ChangeState(AnimationState::Idle);
  }
  _movementTween = {};
  // The handle above covers only the rest. The turn and the walk are tweens on the transform and
  // have to be killed through it.
  platform::Tweens::Kill(transform());
}

void RandomMovement::SetRandomMovement() {
  // Ends a pending rest or walk first, so two loops never run on one object.
  StopMovement();
  RandomMoveWaypoint* current = _currentWaypoint.Get();
  if (!current || current->MoveableWaypoints.empty()) return;
  auto& list = current->MoveableWaypoints;
  platform::Ref<RandomMoveWaypoint> next =
      list[static_cast<size_t>(platform::Random::Shared().Range(0, static_cast<int32_t>(list.size())))];
  if (!next) return;
  const float rest = platform::Random::Shared().Range(_minStayDuration, _maxStayDuration);
  platform::Ref<RandomMovement> self(this);
  _movementTween = platform::Tweens::DelayedCall(rest, [self, next] {
                     if (auto* m = self.Get()) m->Hop(next);
                   }).SetTarget(*this);
}

void RandomMovement::Hop(platform::Ref<RandomMoveWaypoint> next) {
  // The rest is over, so its handle is dropped; from here on the tweens belong to the transform.
  _movementTween = {};
  RandomMoveWaypoint* node = next.Get();
  if (!node) return;
  if (auto* anim = _battleAnimationController.Get()) anim->ChangeState(AnimationState::Walk);
  const platform::Vector3 target = node->transform().position();
  // Turning is limited to the vertical axis, so a higher or lower waypoint does not tilt the
  // object.
  platform::TweenLookAt(transform(), target, 0.2f, platform::AxisConstraint::Y);
  const float distance = platform::Vector3::Distance(transform().position(), target);
  // A constant speed whatever the distance: 6 units at speed 2 take 3 seconds. A speed of 0 or
  // less gives a duration of 0 instead of a division by zero.
  const float duration = _movementSpeed > 0 ? distance / _movementSpeed : 0;
  platform::Ref<RandomMovement> self(this);
  platform::TweenMove(transform(), target, duration)
      .SetEase(_moveEase)
      .OnUpdate([self] {
        if (auto* m = self.Get()) UpdateShaderMove(m->transform().position());
      })
      .OnComplete([self, next] {
        RandomMovement* m = self.Get();
        if (!m) return;
        // The current waypoint changes only on arrival. After an interrupted walk, the next draw
        // still uses the neighbours of the waypoint it left.
        m->_currentWaypoint = next;
        if (auto* anim = m->_battleAnimationController.Get()) anim->ChangeState(AnimationState::Idle);
        m->SetRandomMovement();
      });
}

}  // namespace CpiTemplate::Game::Scripts::Behaviours
