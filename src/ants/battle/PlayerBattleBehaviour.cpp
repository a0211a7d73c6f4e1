/*
 * Turns the stored upgrade levels into a damage range and lets the queen strike on a timer without
 * player input. SetEnemy has to come first, as it supplies both the opponent and the range. Update
 * then waits for the battle flags, the cooldown and the reach before it calls the base class's
 * Attack. Initialize drops the opponent, so a new SetEnemy is needed before she can hit again.
 */
#include "ants/battle/PlayerBattleBehaviour.h"

#include <cmath>
#include <string>

#include "ants/battle/BattleArenaController.h"
#include "ants/battle/EnemyBattleBehaviour.h"
#include "ants/helper/HelperAntBehaviour.h"
#include "ants/queen/QueenAntMovementBehaviour.h"
#include "game/state/PlayerData.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/Registry.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

namespace {
using ::Game::Scripts::Models::PlayerData;
}  // namespace

COLONY_COMPONENT(PlayerBattleBehaviour, "CpiTemplate.Game.Scripts.Behaviours", [](auto& f) {
  f.template Inherit<BattleBehaviour>();
  f.Field("_queenAntMovementBehaviour", &PlayerBattleBehaviour::_queenAntMovementBehaviour);
  f.Field("_respawnTransform", &PlayerBattleBehaviour::_respawnTransform);
  f.Field("_attackRange", &PlayerBattleBehaviour::_attackRange);
  f.Field("_attackPerSecond", &PlayerBattleBehaviour::_attackPerSecond);
  f.Field("_minDamageByUpgrade", &PlayerBattleBehaviour::_minDamageByUpgrade);
  f.Field("_maxDamageByUpgrade", &PlayerBattleBehaviour::_maxDamageByUpgrade);
});

PlayerBattleBehaviour::DamageRange PlayerBattleBehaviour::DamageFor(int32_t spikeAmount, int32_t spikeSize,
                                                                    int32_t bladeRotationSpeed, int32_t strength,
                                                                    float minByUpgrade, float maxByUpgrade) {
  // Summed wide: stored levels may be anything up to the int maximum.
  const float blades = static_cast<float>(static_cast<int64_t>(spikeAmount) + spikeSize + bladeRotationSpeed) / 3.0f;
  // Spike amount 4, spike size 4, rotation speed 5 and strength 2 give 13 / 3 + 2 = 6.33, cut to
  // 6. With an upgrade maximum of 20, e is 20 / 40 × 6 = 3 and the range 2.4 to 3.3.
  const float s = std::trunc(blades + static_cast<float>(strength));
  const float e = maxByUpgrade / 40.0f * s;
  // The minimum is compared with the top of the range, not its bottom. With limits 1 and 20, s = 1
  // gives a top of 0.55 and so the range 1 to 1.1, while s = 2 gives 0.8 to 1.1.
  if (minByUpgrade > 1.1f * e) return {minByUpgrade, 1.1f * minByUpgrade};
  return {0.8f * e, 1.1f * e};
}

void PlayerBattleBehaviour::SetEnemy(EnemyBattleBehaviour* enemy) {
  _enemy = enemy;
  const int32_t strength = PlayerData::QueenStrengthUpgrade();
  platform::Log::Info("QueenStrengthUpgrade : " + std::to_string(strength));
  const DamageRange range = DamageFor(PlayerData::SpikeAmount(), PlayerData::SpikeSize(),
                                      PlayerData::BladeRotationSpeed(), strength, _minDamageByUpgrade,
                                      _maxDamageByUpgrade);
  // This class sets the range only here, so upgrades bought later count from the next SetEnemy. A
  // null enemy still sets it, but Update then does nothing.
  _minDamage = range.min;
  _maxDamage = range.max;
}

void PlayerBattleBehaviour::ToggleCanMove(bool canMove) {
  if (QueenAntMovementBehaviour* movement = _queenAntMovementBehaviour.Get()) movement->ToggleCanMove(canMove);
}

void PlayerBattleBehaviour::OnDead() {
  BattleBehaviour::OnDead();
  // Without a respawn place she stays where she fell.
  if (platform::Transform* place = _respawnTransform.Get()) transform().SetPosition(place->position());
}

void PlayerBattleBehaviour::Initialize(bool revive) {
  BattleBehaviour::Initialize(revive);
  _enemy.Reset();
  if (UIBattleBase* bar = BattleUI.Get()) bar->Hide();
}

void PlayerBattleBehaviour::Update() {
  // Developer key: money for trying things out.
  if (platform::Input::GetKeyDown(platform::KeyCode::M))
    HelperAntBehaviour::MoneyChange(platform::Random::Shared().Range(0, 10000));

  const auto* arena = Controllers::BattleArenaController::Instance();
  EnemyBattleBehaviour* enemy = _enemy.Get();
  if (!IsInBattle || !arena || !arena->BattleStarted || !enemy) return;
  // _attackTime is the earliest moment of the next blow; it starts at 0, so the first one needs no
  // wait.
  if (platform::Time::time() < _attackTime) return;
  // The enemy's x scale widens the reach, so larger enemies are hit from further away: range 2 and
  // scale 1.5 reach 3.5, and a distance of exactly 3.5 is still out.
  const float reach = _attackRange + enemy->transform().localScale().x;
  if (platform::Vector3::Distance(transform().position(), enemy->transform().position()) >= reach) return;
  // The cooldown starts only when a blow is struck, so waiting out of reach costs nothing. At 2
  // attacks per second the next blow comes 0.5 seconds later at the earliest.
  _attackTime = platform::Time::time() + 1.0 / _attackPerSecond;
  enemy->PlayFlashFX();
  platform::Log::Info("Mindamage : " + platform::NumberText::General(_minDamage) +
                      " -> maxdamage :" + platform::NumberText::General(_maxDamage));
  Attack(*enemy);
}

}  // namespace CpiTemplate::Game::Scripts::Behaviours
