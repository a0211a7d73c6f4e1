#pragma once
// The level's wandering enemy as a fighter: it offers a battle (a rewarded video) when the queen
// comes near, and in the arena walks up to her, telegraphs melee blows with a filling damage area
// and sometimes jumps to a landing point and fires a volley. Its stats grow with its level.

#include <cstdint>
#include <memory>
#include <vector>

#include "ants/battle/BattleBehaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "screens/elements/RewardedButtonBehaviour.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

class PlayerBattleBehaviour;
class QueenAntBehaviour;
class RandomMovement;
class EnemyBattleBehaviour;

struct BaseStats {
  float BaseHealth = 100;
  float BaseMinDamage = 30;
  float BaseMaxDamage = 40;
  float JumpAttackPercent = 10;
  static void Fields(platform::FieldList<BaseStats>& f);
};

struct StatsPerLevel {
  int32_t AddFlat = 0;
  int32_t AddPercent = 0;
  static void Fields(platform::FieldList<StatsPerLevel>& f);
};

// The telegraph of a melee blow: fill images that fill up to the moment the blow lands.
class DamageArea : public platform::Component {
 public:
  std::vector<platform::Ref<platform::ui::Image>> _fillImages;
  // Every fill image fills from its current value to 1 in `duration`.
  void SetFillAmount(float duration);
  void OnEnable() override;
};

// On the damage area's collider: tells the enemy whether the queen stands in it.
class BattleDamageTrigger : public platform::Component {
 public:
  void Awake() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

 private:
  platform::Ref<EnemyBattleBehaviour> _enemy;
};

// One shot of a volley: flies forward, hits its target once for the whole volley.
class Projectile : public platform::Component {
 public:
  float _speed = 3;
  float _maxRange = 20;
  platform::Ref<platform::GameObject> _hitFX;
  std::shared_ptr<std::vector<platform::Ref<Projectile>>> Projectiles;
  platform::Ref<BattleBehaviour> Caster;
  platform::Ref<BattleBehaviour> Target;
  bool CanHit = true;

  void Initialize(BattleBehaviour& caster, BattleBehaviour& target,
                  std::shared_ptr<std::vector<platform::Ref<Projectile>>> volley);
  void Update() override;

 private:
  platform::Vector3 _startPosition;
};

class EnemyBattleBehaviour : public BattleBehaviour {
 public:
  using RewardedButtonBehaviour = ::Game::Scripts::Views::Elements::RewardedButtonBehaviour;

  // Editor-set.
  platform::Ref<RewardedButtonBehaviour> _rewardedButtonBehaviour;
  float _startBattleRange = 2;
  float _stopBattleRange = 10;  // not read
  float _attackCastTime = 2;
  float _attackRange = 1;
  float _battleMovementSpeed = 1;
  platform::Ref<DamageArea> _damageArea;
  platform::Ref<RandomMovement> _randomMovement;
  platform::Ref<platform::GameObject> _hitFX;
  platform::Ref<platform::GameObject> _hitFX2;
  platform::Ref<platform::MeshRenderer> _renderer;
  platform::Color _emissionColor{1, 1, 1, 1};
  platform::Ref<Projectile> _projectilePrefab;
  platform::Ref<platform::GameObject> _castFX;
  std::vector<platform::Ref<platform::Transform>> _projectileSpawnTransforms;
  float _jumpAttackPercent = 20;
  float _jumpAttackDuration = 5;
  int32_t _maxJumpAttack = 2;
  platform::Ref<platform::GameObject> _spectatorPrefab;
  int32_t Level = 1;
  BaseStats _baseStats;
  StatsPerLevel _healthPerLevel;
  StatsPerLevel _damagePerLevel;
  StatsPerLevel _jumpAttackPercentPerLevel;

  // The queen stands in the damage area.
  bool CanAttackToPlayer = false;
  // Set by the arena on a win.
  bool IsDefeated = false;

  platform::GameObject* SpectatorPrefab() const { return _spectatorPrefab.Get(); }
  RandomMovement* GetRandomMovement() const { return _randomMovement.Get(); }
  bool CanDamage() const { return CanAttackToPlayer; }
  bool IsAttacking() const { return _isAttacking; }
  int32_t JumpAttackCount() const { return _jumpAttackCount; }
  float JumpAttackPercent() const { return _jumpAttackPercent; }

  // b × (level × P + 100) / 100 + level × F, in single precision.
  static float StatFor(float base, int32_t level, const StatsPerLevel& growth);
  void InitStats(int32_t level);
  // The arena's countdown ended: the fight starts.
  void BattleStartFromArenaController();
  void BattleEnd(bool playerDead);
  void OnDead() override;
  void Initialize(bool revive) override;
  void PlayFlashFX();
  void KnockBack(platform::Vector3 direction);
  // The melee blow: wind-up, then after the cast time the hit if the queen is still in the area.
  void NormalAttack();
  // A jump to a landing point (or, without jump, a volley from here).
  void JumpAttack(bool withJump);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void CheckBattleEntry(QueenAntBehaviour& queen);
  void OnAdResulted(bool watched);
  void AttackCheck();
  void CancelAttack();
  void LandBlow();
  void JumpHit();
  void Fire();
  PlayerBattleBehaviour* FindPlayer();

  platform::Ref<PlayerBattleBehaviour> _playerBattleBehaviour;
  bool _isAttacking = false;
  platform::Tween _attackTween;
  platform::Vector3 _hitFxStartedPosition;
  double _checkPlayerRangeTimer = 0;
  bool _playingFlashFX = false;
  bool _isKnockingback = false;
  bool _usedJumpAttack = false;
  double _jumpAttackTimer = 0;
  int32_t _jumpAttackCount = 0;
  double _jumpAttackTimer2 = 0;
  platform::EventToken _adToken;
  bool _adSubscribed = false;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
