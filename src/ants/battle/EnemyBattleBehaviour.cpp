/*
 * Drives an enemy from the approach of the queen to the end of the fight. Outside battle, Update
 * watches the distance and offers a rewarded ad; a watched ad hands both fighters to the arena,
 * which switches Update over to AttackCheck once its countdown is done. From there the enemy
 * walks, strikes or jumps away and shoots, with _isAttacking keeping a second attack from starting
 * during a running one. Blows and projectiles both report a dead queen through BattleEnd, and the
 * enemy's own death arrives there through OnDead. Delayed callbacks hold a Ref and test it,
 * because the enemy can be destroyed before they run.
 */
#include "ants/battle/EnemyBattleBehaviour.h"

#include <cmath>

#include "ants/battle/BattleArenaController.h"
#include "ants/battle/EnemySpawnManager.h"
#include "ants/battle/PlayerBattleBehaviour.h"
#include "ants/battle/RandomMovement.h"
#include "ants/queen/QueenAntBehaviour.h"
#include "ants/queen/QueenAntMovementBehaviour.h"
#include "game/state/PlayerData.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/UiTweens.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

namespace {
using platform::Ref;
using platform::Vector3;
using Arena = Controllers::BattleArenaController;

void SetActive(const Ref<platform::GameObject>& object, bool active) {
  if (platform::GameObject* o = object.Get()) o->SetActive(active);
}

// Drops the height difference so that chasing moves and turns the enemy in the ground plane.
Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }
}  // namespace

void BaseStats::Fields(platform::FieldList<BaseStats>& f) {
  f.Field("BaseHealth", &BaseStats::BaseHealth);
  f.Field("BaseMinDamage", &BaseStats::BaseMinDamage);
  f.Field("BaseMaxDamage", &BaseStats::BaseMaxDamage);
  f.Field("JumpAttackPercent", &BaseStats::JumpAttackPercent);
}

void StatsPerLevel::Fields(platform::FieldList<StatsPerLevel>& f) {
  f.Field("AddFlat", &StatsPerLevel::AddFlat);
  f.Field("AddPercent", &StatsPerLevel::AddPercent);
}

COLONY_COMPONENT(DamageArea, "CpiTemplate.Game.Scripts.Behaviours",
                 [](auto& f) { f.Field("_fillImages", &DamageArea::_fillImages); });
COLONY_COMPONENT_NOFIELDS(BattleDamageTrigger, "CpiTemplate.Game.Scripts.Behaviours");
COLONY_COMPONENT(Projectile, "CpiTemplate.Game.Scripts.Behaviours", [](auto& f) {
  f.Field("_speed", &Projectile::_speed);
  f.Field("_maxRange", &Projectile::_maxRange);
  f.Field("_hitFX", &Projectile::_hitFX);
});

COLONY_COMPONENT(EnemyBattleBehaviour, "CpiTemplate.Game.Scripts.Behaviours", [](auto& f) {
  f.template Inherit<BattleBehaviour>();
  f.Field("_rewardedButtonBehaviour", &EnemyBattleBehaviour::_rewardedButtonBehaviour);
  f.Field("_startBattleRange", &EnemyBattleBehaviour::_startBattleRange);
  f.Field("_stopBattleRange", &EnemyBattleBehaviour::_stopBattleRange);
  f.Field("_attackCastTime", &EnemyBattleBehaviour::_attackCastTime);
  f.Field("_attackRange", &EnemyBattleBehaviour::_attackRange);
  f.Field("_battleMovementSpeed", &EnemyBattleBehaviour::_battleMovementSpeed);
  f.Field("_damageArea", &EnemyBattleBehaviour::_damageArea);
  f.Field("_randomMovement", &EnemyBattleBehaviour::_randomMovement);
  f.Field("_hitFX", &EnemyBattleBehaviour::_hitFX);
  f.Field("_hitFX2", &EnemyBattleBehaviour::_hitFX2);
  f.Field("_renderer", &EnemyBattleBehaviour::_renderer);
  f.Field("_emissionColor", &EnemyBattleBehaviour::_emissionColor);
  f.Field("_projectilePrefab", &EnemyBattleBehaviour::_projectilePrefab);
  f.Field("_castFX", &EnemyBattleBehaviour::_castFX);
  f.Field("_projectileSpawnTransforms", &EnemyBattleBehaviour::_projectileSpawnTransforms);
  f.Field("_jumpAttackPercent", &EnemyBattleBehaviour::_jumpAttackPercent);
  f.Field("_jumpAttackDuration", &EnemyBattleBehaviour::_jumpAttackDuration);
  f.Field("_maxJumpAttack", &EnemyBattleBehaviour::_maxJumpAttack);
  f.Field("_spectatorPrefab", &EnemyBattleBehaviour::_spectatorPrefab);
  f.Field("Level", &EnemyBattleBehaviour::Level);
  f.Field("_baseStats", &EnemyBattleBehaviour::_baseStats);
  f.Field("_healthPerLevel", &EnemyBattleBehaviour::_healthPerLevel);
  f.Field("_damagePerLevel", &EnemyBattleBehaviour::_damagePerLevel);
  f.Field("_jumpAttackPercentPerLevel", &EnemyBattleBehaviour::_jumpAttackPercentPerLevel);
});

// ---- damage area ----

void DamageArea::SetFillAmount(float duration) {
  for (auto& image : _fillImages)
    if (platform::ui::Image* i = image.Get()) platform::ui::TweenFillAmount(*i, 1, duration);
}

// Each activation starts from an empty fill with no tween left over. The area therefore has to be
// activated before SetFillAmount is called, as NormalAttack does; the other way round this reset
// would wipe the new fill.
void DamageArea::OnEnable() {
  for (auto& image : _fillImages)
    if (platform::ui::Image* i = image.Get()) {
      platform::Tweens::Kill(*i);
      i->fillAmount = 0;
    }
}

void BattleDamageTrigger::Awake() { _enemy = GetComponentInParent<EnemyBattleBehaviour>(); }

// Entering deals no damage by itself. It sets the flag that LandBlow reads when the cast time is
// over, so the queen can still walk out and avoid the blow.
void BattleDamageTrigger::OnTriggerEnter(platform::Collider& other) {
  if (!other.GetComponent<QueenAntMovementBehaviour>()) return;
  if (EnemyBattleBehaviour* enemy = _enemy.Get()) enemy->CanAttackToPlayer = true;
}

void BattleDamageTrigger::OnTriggerExit(platform::Collider& other) {
  if (!other.GetComponent<QueenAntMovementBehaviour>()) return;
  if (EnemyBattleBehaviour* enemy = _enemy.Get()) enemy->CanAttackToPlayer = false;
}

// ---- projectile ----

void Projectile::Initialize(BattleBehaviour& caster, BattleBehaviour& target,
                            std::shared_ptr<std::vector<Ref<Projectile>>> volley) {
  Caster = &caster;
  Target = &target;
  // The shots of a volley share one list, which Fire goes on filling after this call, so an early
  // shot also sees those created later.
  Projectiles = std::move(volley);
  _startPosition = transform().position();
}

void Projectile::Update() {
  platform::Transform& t = transform();
  t.SetPosition(t.position() + t.forward() * (_speed * platform::Time::deltaTime()));
  // Measured from the spawn point in a straight line; a shot that has lost its right to hit still
  // flies on until this range ends it.
  if (Vector3::Distance(t.position(), _startPosition) > _maxRange) {
    platform::Scene::Destroy(&gameObject());
    return;
  }
  BattleBehaviour* target = Target.Get();
  BattleBehaviour* caster = Caster.Get();
  if (!CanHit || !target || !caster) return;
  // Counts as a hit within 0.5 units of the target's position, without any collider involved.
  if (Vector3::Distance(t.position(), target->transform().position()) > 0.5f) return;
  caster->Attack(*target);
  // IsEnemy checks the dynamic type, which is what makes the static_cast valid.
  if (target->IsDead() && caster->IsEnemy()) static_cast<EnemyBattleBehaviour*>(caster)->BattleEnd(true);
  if (platform::GameObject* hit = _hitFX.Get()) {
    // Moved under the target so that the effect outlives the projectile destroyed below and
    // follows the target for its 3 seconds.
    hit->transform().SetParent(&target->transform(), true);
    hit->transform().SetPositionAndRotation(target->transform().position(), platform::Quaternion::identity());
    hit->SetActive(true);
    platform::Scene::Destroy(hit, 3);
  }
  // Disarms the whole volley, so several shots reaching the queen together cost her one draw of
  // damage.
  if (Projectiles)
    for (auto& shot : *Projectiles)
      if (Projectile* p = shot.Get()) p->CanHit = false;
  CanHit = false;
  platform::Scene::Destroy(&gameObject());
}

// ---- enemy ----

float EnemyBattleBehaviour::StatFor(float base, int32_t level, const StatsPerLevel& growth) {
  const float l = static_cast<float>(level);
  // Growth is linear in the level and not compounded. Base 100 with AddPercent 10 and AddFlat 5 at
  // level 3 gives 100 × 130 / 100 + 15 = 145; level 0 gives the base unchanged.
  return base * (l * static_cast<float>(growth.AddPercent) + 100.0f) / 100.0f + l * static_cast<float>(growth.AddFlat);
}

// Overwrites the health, damage and jump chance set in the editor, so Level has to be right before
// Start. Health is assigned directly, without HpChange, so no health event is raised and no effect
// plays.
void EnemyBattleBehaviour::InitStats(int32_t level) {
  _maxHealth = StatFor(_baseStats.BaseHealth, level, _healthPerLevel);
  _currentHealth = _maxHealth;
  _minDamage = StatFor(_baseStats.BaseMinDamage, level, _damagePerLevel);
  _maxDamage = StatFor(_baseStats.BaseMaxDamage, level, _damagePerLevel);
  _jumpAttackPercent = StatFor(_baseStats.JumpAttackPercent, level, _jumpAttackPercentPerLevel);
}

void EnemyBattleBehaviour::Awake() {
  // LandBlow detaches the effect from the enemy, so its original offset has to be kept here to put
  // it back for the next blow.
  if (platform::GameObject* hit = _hitFX.Get()) _hitFxStartedPosition = hit->transform().localPosition();
}

void EnemyBattleBehaviour::Start() {
  InitStats(Level);
  _playerBattleBehaviour = platform::Scene::FindObjectOfType<PlayerBattleBehaviour>();
}

// Searches the scene again when the cached player is gone; the result can still be null, which
// callers have to test.
PlayerBattleBehaviour* EnemyBattleBehaviour::FindPlayer() {
  if (PlayerBattleBehaviour* player = _playerBattleBehaviour.Get()) return player;
  _playerBattleBehaviour = platform::Scene::FindObjectOfType<PlayerBattleBehaviour>();
  if (!_playerBattleBehaviour) platform::Log::Error("_playerBattleBehaviour is missing.");
  return _playerBattleBehaviour.Get();
}

void EnemyBattleBehaviour::Update() {
  if (IsDefeated) return;
  PlayerBattleBehaviour* player = FindPlayer();
  if (!player) return;
  QueenAntBehaviour* queen = player->GetComponent<QueenAntBehaviour>();
  // While the queen is in one of these panels, neither a battle entry nor an attack goes ahead.
  if (queen && (queen->IsInGameOverPanel || queen->IsNextLevelPopupActive)) return;
  if (!IsInBattle) {
    if (queen) CheckBattleEntry(*queen);
    return;
  }
  const Arena* arena = Arena::Instance();
  // IsInBattle is set on arena entry, but attacks wait for the countdown, which BattleStarted
  // reports.
  if (arena && arena->BattleStarted) AttackCheck();
}

void EnemyBattleBehaviour::CheckBattleEntry(QueenAntBehaviour& queen) {
  PlayerBattleBehaviour* player = _playerBattleBehaviour.Get();
  // _adSubscribed covers the time an ad is pending, so that a second request cannot add a second
  // subscription.
  if (!player || player->IsInBattle || _adSubscribed) return;
  if (platform::Time::time() < _checkPlayerRangeTimer) return;
  if (Vector3::Distance(transform().position(), player->transform().position()) >= _startBattleRange) return;
  // Set before the connection and button tests, so a failed try also waits: one at 12 s blocks the
  // next until 17 s.
  _checkPlayerRangeTimer = platform::Time::time() + 5;
  platform::Log::Info("Battle Started");
  RewardedButtonBehaviour* button = _rewardedButtonBehaviour.Get();
  if (!RewardedButtonBehaviour::CheckConnection() || !button) return;
  // Held off while the rewarded ad is pending; OnAdResulted gives it back if the ad was not
  // watched.
  queen.IsInterstitialAvailable = false;
  Ref<EnemyBattleBehaviour> self(this);
  _adToken = button->AdResulted.Subscribe([self](bool watched) {
    if (auto* e = self.Get()) e->OnAdResulted(watched);
  });
  // Set before the ad starts. If the result came back during StartRewarded, setting it afterwards
  // would overwrite the reset in OnAdResulted and block later entries.
  _adSubscribed = true;
  button->StartRewarded("");
}

void EnemyBattleBehaviour::OnAdResulted(bool watched) {
  // One subscription serves one request, so it is dropped whatever the result.
  if (RewardedButtonBehaviour* button = _rewardedButtonBehaviour.Get()) button->AdResulted.Unsubscribe(_adToken);
  _adSubscribed = false;
  PlayerBattleBehaviour* player = _playerBattleBehaviour.Get();
  if (!player) return;
  QueenAntBehaviour* queen = player->GetComponent<QueenAntBehaviour>();
  if (!watched) {
    if (queen) queen->IsInterstitialAvailable = true;
    platform::Log::Info("Rewarded could not be watched");
    return;
  }
  Arena::StopCutSounds();
  if (Arena* arena = Arena::Instance()) arena->StartBattle(*player, *this);
}

void EnemyBattleBehaviour::AttackCheck() {
  if (_isAttacking) return;
  PlayerBattleBehaviour* player = _playerBattleBehaviour.Get();
  if (!player) return;
  const Vector3 toQueen = player->transform().position() - transform().position();
  BattleAnimationController* anim = _animationController.Get();
  if (toQueen.magnitude() < _attackRange) {
    if (anim) anim->ChangeState(AnimationState::Idle);
    const int32_t draw = platform::Random::Shared().Range(0, 100);
    // A jump needs the lucky draw, the elapsed pause and jumps left in this battle. With a chance
    // of 20, a draw of 15 passes and a draw of 40 leads to the normal attack.
    if (static_cast<float>(draw) <= _jumpAttackPercent && platform::Time::time() >= _jumpAttackTimer2 &&
        _jumpAttackCount <= _maxJumpAttack)
      JumpAttack(true);
    else
      NormalAttack();
    return;
  }
  // After a volley the enemy does not chase. While the queen stays out of range it holds its place
  // and fires again once _jumpAttackTimer has run out; NormalAttack clears the flag and so brings
  // the chase back.
  if (_usedJumpAttack) {
    if (platform::Time::time() > _jumpAttackTimer) JumpAttack(false);
    return;
  }
  const float dt = platform::Time::deltaTime();
  const Vector3 flat = Flat(toQueen);
  // Straight above or below the queen there is no flat direction to walk or look in, so the step
  // is skipped.
  if (flat.magnitude() > 0) {
    const Vector3 dir = flat.normalized();
    transform().SetPosition(transform().position() + dir * (_battleMovementSpeed * dt));
    const platform::Quaternion look = platform::Quaternion::LookRotation(dir);
    // Covers a share of the remaining angle per frame, about 1/30 at 60 frames a second, so the
    // turn lags behind the walk, which heads straight for the queen.
    transform().SetRotation(platform::Quaternion::Slerp(transform().rotation(), look, 2 * dt));
  }
  if (anim) anim->ChangeState(AnimationState::Walk);
}

// Turns for 0.5 s, then shows the damage area for _attackCastTime, then lands the blow.
// _isAttacking stays set throughout and LandBlow releases it.
void EnemyBattleBehaviour::NormalAttack() {
  PlayerBattleBehaviour* player = _playerBattleBehaviour.Get();
  if (!player) return;
  _usedJumpAttack = false;
  _isAttacking = true;
  Ref<EnemyBattleBehaviour> self(this);
  LookTarget(player->transform().position(), 0.5f, [self] {
    EnemyBattleBehaviour* e = self.Get();
    // The enemy may have died during the turn, in which case no cast begins.
    if (!e || e->IsDead()) return;
    if (DamageArea* area = e->_damageArea.Get()) {
      area->gameObject().SetActive(true);
      area->SetFillAmount(e->_attackCastTime);
    }
    if (BattleAnimationController* anim = e->_animationController.Get()) anim->PlayAnim("Attack");
    SetActive(e->_castFX, true);
    SetActive(e->_hitFX2, true);
    // The handle is kept so that BattleEnd or CancelAttack can stop the blow before it lands.
    e->_attackTween = platform::Tweens::DelayedCall(e->_attackCastTime, [self] {
                        if (auto* enemy = self.Get()) enemy->LandBlow();
                      }).SetTarget(*e);
  });
}

void EnemyBattleBehaviour::LandBlow() {
  if (platform::GameObject* hit = _hitFX.Get()) {
    platform::Transform& h = hit->transform();
    // Parented to the enemy to take up the recorded offset, then handed to the enemy's own parent
    // with its world pose kept, so the effect stays at the place of impact when the enemy moves
    // on.
    h.SetParent(&transform(), false);
    h.SetLocalPosition(_hitFxStartedPosition);
    h.SetLocalRotation(platform::Quaternion::identity());
    h.SetParent(transform().parent(), true);
    hit->SetActive(true);
    if (auto* particles = hit->GetComponent<platform::ParticleSystem>()) particles->Play();
  }
  SetActive(_hitFX2, false);
  if (DamageArea* area = _damageArea.Get()) area->gameObject().SetActive(false);
  SetActive(_castFX, false);
  // Damage depends on the flag kept by BattleDamageTrigger: if the queen left in time, the blow
  // plays its effects and costs her nothing.
  if (PlayerBattleBehaviour* player = _playerBattleBehaviour.Get(); player && CanAttackToPlayer) {
    Attack(*player);
    if (player->IsDead()) BattleEnd(true);
  }
  CanAttackToPlayer = false;
  _attackTween = {};
  _isAttacking = false;
}

void EnemyBattleBehaviour::CancelAttack() {
  _attackTween.Kill();
  _attackTween = {};
  if (DamageArea* area = _damageArea.Get()) area->gameObject().SetActive(false);
  SetActive(_hitFX2, false);
  SetActive(_castFX, false);
  CanAttackToPlayer = false;
}

void EnemyBattleBehaviour::JumpAttack(bool withJump) {
  Arena* arena = Arena::Instance();
  platform::Transform* landing = arena ? arena->GetRandomJumpTransform() : nullptr;
  // A landing point is required even for a volley without a jump. Returning before _isAttacking is
  // set leaves the enemy free to act on the next frame.
  if (!landing) {
    platform::Log::Error("Jumptransform is null. check it.");
    return;
  }
  _isAttacking = true;
  if (!withJump) {
    JumpHit();
    return;
  }
  _jumpAttackCount += 1;
  // Finishes any running tween on the transform first, so that an unfinished turn does not compete
  // with the new one.
  platform::Tweens::Complete(transform());
  // Copied now, so both the turn and the jump use the same point even if the landing transform
  // moves or disappears.
  const Vector3 target = landing->position();
  Ref<EnemyBattleBehaviour> self(this);
  platform::TweenLookAt(transform(), target, 0.2f, platform::AxisConstraint::Y).OnComplete([self, target] {
    EnemyBattleBehaviour* e = self.Get();
    if (!e) return;
    platform::TweenJump(e->transform(), target, 0.5f, 1, 0.5f).OnComplete([self] {
      if (auto* enemy = self.Get()) enemy->JumpHit();
    });
  });
}

void EnemyBattleBehaviour::JumpHit() {
  PlayerBattleBehaviour* player = _playerBattleBehaviour.Get();
  if (!player) {
    // Without a player no turn starts and no callback would release the flag, so it is released
    // here.
    _isAttacking = false;
    return;
  }
  Ref<EnemyBattleBehaviour> self(this);
  platform::TweenLookAt(transform(), player->transform().position(), 0.2f, platform::AxisConstraint::Y)
      .OnComplete([self] {
        EnemyBattleBehaviour* e = self.Get();
        if (!e) return;
        if (BattleAnimationController* anim = e->_animationController.Get()) anim->PlayAnim("Attack2");
        e->Fire();
        e->_isAttacking = false;
        e->_usedJumpAttack = true;
        // Two separate pauses start with the volley: 2 s until the enemy may fire again from where
        // it stands, and _jumpAttackDuration until it may jump again. With a duration of 6, a
        // volley at 10 s allows the next shots after 12 s and the next jump from 16 s.
        e->_jumpAttackTimer = platform::Time::time() + 2;
        e->_jumpAttackTimer2 = platform::Time::time() + e->_jumpAttackDuration;
      });
}

void EnemyBattleBehaviour::Fire() {
  PlayerBattleBehaviour* player = _playerBattleBehaviour.Get();
  Projectile* prefab = _projectilePrefab.Get();
  if (!player || !prefab) return;
  // Created empty and shared by the shots, so that the first hit can disarm the others; a new
  // volley gets its own list.
  auto volley = std::make_shared<std::vector<Ref<Projectile>>>();
  for (auto& spawn : _projectileSpawnTransforms) {
    platform::Transform* at = spawn.Get();
    if (!at) continue;
    platform::GameObject* shot = platform::Scene::Instantiate(prefab->gameObject(), at->position(), at->rotation());
    Projectile* projectile = shot ? shot->GetComponent<Projectile>() : nullptr;
    if (!projectile) continue;
    projectile->Initialize(*this, *player, volley);
    volley->push_back(projectile);
    // An upper limit on the shot's life, in case neither a hit nor the range has ended it by then.
    platform::Scene::Destroy(shot, 5);
  }
}

void EnemyBattleBehaviour::PlayFlashFX() {
  platform::MeshRenderer* body = _renderer.Get();
  // A flash in progress is not restarted, which keeps two sequences from writing the same emission
  // colour.
  if (_playingFlashFX || !body) return;
  _playingFlashFX = true;
  const int emission = platform::Shader::PropertyToID("_EmissionColor");
  for (const platform::MaterialPtr& material : body->materials()) {
    if (!material) continue;
    auto get = [material, emission] { return material->GetColor(emission); };
    auto set = [material, emission](platform::Color c) { material->SetColor(emission, c); };
    platform::Tweens::NewSequence()
        .Append(platform::Tweens::To<platform::Color>(get, set, _emissionColor, 0.05f))
        .Append(platform::Tweens::To<platform::Color>(get, set, platform::Color{0, 0, 0, 1}, 0.05f))
        .SetTarget(*this);
  }
  Ref<EnemyBattleBehaviour> self(this);
  // Matches the two steps of 0.05 s, after which the next flash is allowed.
  platform::Tweens::DelayedCall(0.1f, [self] {
    if (auto* e = self.Get()) e->_playingFlashFX = false;
  }, false).SetTarget(*this);
}

void EnemyBattleBehaviour::KnockBack(Vector3 direction) {
  // A second push during the jump is ignored; otherwise the height below could be read in mid-air
  // and restored as the ground height.
  if (_isKnockingback) return;
  _isKnockingback = true;
  const float height = transform().position().y;
  Ref<EnemyBattleBehaviour> self(this);
  // The direction is scaled by 0.5, so a unit vector pushes the enemy half a unit.
  platform::TweenJump(transform(), transform().position() + direction * 0.5f, 0.5f, 1, 0.2f).OnComplete([self, height] {
    EnemyBattleBehaviour* e = self.Get();
    if (!e) return;
    Vector3 p = e->transform().position();
    p.y = height;
    e->transform().SetPosition(p);
    e->_isKnockingback = false;
  });
}

// Puts both fighters into battle and links the player to this enemy. From then on Update leaves
// the entry check and waits for BattleStarted.
void EnemyBattleBehaviour::BattleStartFromArenaController() {
  PlayerBattleBehaviour* player = FindPlayer();
  IsInBattle = true;
  if (player) {
    player->IsInBattle = true;
    player->SetEnemy(this);
    if (UIBattleBase* bar = player->BattleUI.Get()) bar->Show();
  }
  if (UIBattleBase* bar = BattleUI.Get()) {
    bar->Show();
    bar->ToggleNameTextVisible(true);
    bar->ToggleAdIconVisible(false);
  }
}

void EnemyBattleBehaviour::BattleEnd(bool playerDead) {
  // A winning enemy is reset to full health for another try. A beaten one is left at 0, since this
  // runs inside its own OnDead, and just loses its pending blow.
  if (playerDead)
    Initialize(true);
  else
    _attackTween.Kill();
  // The player is restored after a win as well as a loss, and before the arena is told that the
  // battle has ended.
  if (PlayerBattleBehaviour* player = _playerBattleBehaviour.Get()) player->Initialize(true);
  if (Arena* arena = Arena::Instance()) arena->EndBattle(playerDead);
}

void EnemyBattleBehaviour::Initialize(bool revive) {
  // Runs first, while the bar is still shown, so the bar receives the restored health before it is
  // hidden.
  BattleBehaviour::Initialize(revive);
  CanAttackToPlayer = false;
  if (DamageArea* area = _damageArea.Get()) area->gameObject().SetActive(false);
  if (UIBattleBase* bar = BattleUI.Get()) {
    bar->Hide();
    // Reverses what BattleStartFromArenaController set on the bar: name off, ad icon on.
    bar->ToggleNameTextVisible(false);
    bar->ToggleAdIconVisible(true);
  }
  if (RandomMovement* movement = _randomMovement.Get()) movement->SetRandomMovement();
  _isAttacking = false;
  // The jump allowance counts per battle, so a rematch starts with the full number.
  _jumpAttackCount = 0;
}

void EnemyBattleBehaviour::OnDead() {
  BattleBehaviour::OnDead();
  BattleEnd(false);
  // BattleEnd(false) stops the pending blow but leaves its visuals; this also hides the area and
  // cast effects and clears the hit flag.
  CancelAttack();
  ::Game::Scripts::Models::PlayerData::SetEnemyLastDeathTime(Controllers::EnemySpawnManager::CalendarNow());
  RandomMovement::UpdateShaderMove(RandomMovement::kFarPoint);
}

}  // namespace CpiTemplate::Game::Scripts::Behaviours
