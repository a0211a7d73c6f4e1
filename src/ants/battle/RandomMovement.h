#pragma once
// The enemy's wandering: from node to neighbour node of the level's waypoint graph, resting a
// random while at each, and the enemy's position published to the grass shader so the grass
// bends around it.

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

class BattleAnimationController;

// A node of a level's enemy waypoint graph.
class RandomMoveWaypoint : public platform::Component {
 public:
  std::vector<platform::Ref<RandomMoveWaypoint>> MoveableWaypoints;
  int32_t _wallLayer = 0;

  // Drops every neighbour that a wall ray from this node blocks.
  void EditWaypoints();
};

class RandomMovement : public platform::Component {
 public:
  // Where the shader's enemy point goes when there is no enemy.
  static constexpr platform::Vector3 kFarPoint{10000, 10000, 10000};

  platform::Ref<BattleAnimationController> _battleAnimationController;
  float _movementSpeed = 1;
  platform::Ease _moveEase = platform::Ease::Linear;
  float _minStayDuration = 1;
  float _maxStayDuration = 5;
  float _shaderInteractorRadius = 1.5f;
  float _shaderInteractorStrength = 1.5f;

  RandomMoveWaypoint* CurrentWaypoint() const { return _currentWaypoint.Get(); }
  bool Resting() const { return _movementTween.IsActive(); }

  // Starts or continues wandering from the current node.
  void SetRandomMovement();
  void StopMovement();
  void SetWaypoints(RandomMoveWaypoint* waypoint) { _currentWaypoint = waypoint; }
  // "_EnemyPosition" = position + (0, 1, 0).
  static void UpdateShaderMove(platform::Vector3 position);

  void Start() override;

 private:
  void Hop(platform::Ref<RandomMoveWaypoint> next);

  platform::Ref<RandomMoveWaypoint> _currentWaypoint;
  platform::Tween _movementTween;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
