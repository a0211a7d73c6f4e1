#pragma once
// The queen's side of a fight in the battle arena: she hits the enemy automatically twice a second
// while it is within reach, with damage that grows with her blade and strength upgrades.

#include <cstdint>

#include "ants/battle/BattleBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/scene/Transform.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

class EnemyBattleBehaviour;
class QueenAntMovementBehaviour;

class PlayerBattleBehaviour : public BattleBehaviour {
 public:
  struct DamageRange {
    float min = 0;
    float max = 0;
  };

  platform::Ref<QueenAntMovementBehaviour> _queenAntMovementBehaviour;
  platform::Ref<platform::Transform> _respawnTransform;
  float _attackRange = 2;
  float _attackPerSecond = 2;
  float _minDamageByUpgrade = 1;
  float _maxDamageByUpgrade = 20;

  EnemyBattleBehaviour* Enemy() const { return _enemy.Get(); }
  // Takes the opponent and sets the damage range from the stored upgrade levels.
  void SetEnemy(EnemyBattleBehaviour* enemy);
  void ToggleCanMove(bool canMove);
  void OnDead() override;
  void Initialize(bool revive) override;

  // The damage range of the upgrade levels: s = (spike amount + spike size + rotation speed) / 3
  // + strength, truncated; e = maxByUpgrade / 40 × s; 0.8 e .. 1.1 e unless minByUpgrade is
  // above 1.1 e, then minByUpgrade .. 1.1 minByUpgrade.
  static DamageRange DamageFor(int32_t spikeAmount, int32_t spikeSize, int32_t bladeRotationSpeed,
                               int32_t strength, float minByUpgrade, float maxByUpgrade);

  void Update() override;

 private:
  platform::Ref<EnemyBattleBehaviour> _enemy;
  double _attackTime = 0;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
