/*
 * Carries a hit from one fighter to the other and on to the screen. Attack draws the damage and
 * hands it to the target's HpChange, which is where health is clamped, death is detected and
 * listeners are told. A health bar subscribes to its fighter's event while enabled and turns the
 * numbers into fill amounts. Animator, particles and bar parts are optional references: each is
 * tested before use, so a fighter without them still fights.
 */
#include "ants/battle/BattleBehaviour.h"

#include <algorithm>

#include "ants/battle/EnemyBattleBehaviour.h"
#include "ants/battle/PlayerBattleBehaviour.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/UiTweens.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

COLONY_COMPONENT(BattleAnimationController, "CpiTemplate.Game.Scripts.Behaviours",
                 [](auto& f) { f.Field("_animator", &BattleAnimationController::_animator); });

COLONY_COMPONENT(BattleBehaviour, "CpiTemplate.Game.Scripts.Behaviours", [](auto& f) {
  f.Field("_animationController", &BattleBehaviour::_animationController);
  f.Field("BattleUI", &BattleBehaviour::BattleUI);
  f.Field("_currentHealth", &BattleBehaviour::_currentHealth);
  f.Field("_maxHealth", &BattleBehaviour::_maxHealth);
  f.Field("_minDamage", &BattleBehaviour::_minDamage);
  f.Field("_maxDamage", &BattleBehaviour::_maxDamage);
  f.Field("_hpChangeFX", &BattleBehaviour::_hpChangeFX);
});

COLONY_COMPONENT(UIBattleBase, "CpiTemplate.Game.Scripts.Views.Elements", [](auto& f) {
  f.Field("_battleBehaviour", &UIBattleBase::_battleBehaviour);
  f.Field("_parent", &UIBattleBase::_parent);
  f.Field("_healthFill", &UIBattleBase::_healthFill);
  f.Field("_fillEffect", &UIBattleBase::_fillEffect);
  f.Field("_txtName", &UIBattleBase::_txtName);
  f.Field("_adIcon", &UIBattleBase::_adIcon);
});

// ---- animator ----

void BattleAnimationController::ChangeState(AnimationState state, bool force) {
  platform::Animator* animator = _animator.Get();
  if (!animator) return;
  // Transitions that ask for "Force" test "State" in the same condition list, so both are set in
  // this one call.
  if (force) animator->SetTrigger("Force");
  animator->SetInteger("State", static_cast<int32_t>(state));
}

void BattleAnimationController::PlayAnim(std::string_view trigger) {
  if (platform::Animator* animator = _animator.Get()) animator->SetTrigger(trigger);
}

// ---- fighter ----

bool BattleBehaviour::IsPlayer() const { return dynamic_cast<const PlayerBattleBehaviour*>(this) != nullptr; }
bool BattleBehaviour::IsEnemy() const { return dynamic_cast<const EnemyBattleBehaviour*>(this) != nullptr; }

// A dead fighter neither deals nor takes damage. With the default range of 30 to 50, a target at
// 100 that draws 40 three times goes to 60, 20 and then 0, not -20.
void BattleBehaviour::Attack(BattleBehaviour& target) {
  if (IsDead() || target.IsDead()) return;
  target.HpChange(-platform::Random::Shared().Range(_minDamage, _maxDamage));
}

void BattleBehaviour::HpChange(float amount) {
  // Taken before the change so that a further hit on a fighter already at 0 does not run OnDead
  // again.
  const bool wasAlive = _currentHealth > 0;
  _currentHealth = std::clamp(_currentHealth + amount, 0.0f, _maxHealth);
  if (wasAlive && _currentHealth == 0) OnDead();
  // Raised after OnDead and with the fields read afresh, so if an override changes health,
  // listeners receive the resulting value.
  OnHealthChanged.Raise(_currentHealth, _maxHealth);
  if (platform::ParticleSystem* fx = _hpChangeFX.Get()) fx->Play();
}

void BattleBehaviour::OnDead() { platform::Log::Info("Dead . " + gameObject().name()); }

void BattleBehaviour::Initialize(bool revive) {
  // Goes through HpChange so that the bar follows and the effect plays; the clamp cuts the
  // surplus, so 40 of 100 becomes 100.
  if (revive) HpChange(10000);
  IsInBattle = false;
}

void BattleBehaviour::LookTarget(platform::Vector3 target, float duration, std::function<void()> callback) {
  // Taking over the own height keeps the turn level, so the fighter does not tilt towards a higher
  // or lower target.
  target.y = transform().position().y;
  platform::TweenLookAt(transform(), target, duration).OnComplete(std::move(callback));
}

// ---- health bar ----

bool UIBattleBase::Shown() const {
  const platform::GameObject* root = _parent.Get();
  return root && root->activeSelf();
}

void UIBattleBase::SetRootActive(bool active) {
  if (platform::GameObject* root = _parent.Get()) root->SetActive(active);
}

void UIBattleBase::ToggleNameTextVisible(bool visible) {
  if (platform::ui::Text* name = _txtName.Get()) name->gameObject().SetActive(visible);
}

void UIBattleBase::ToggleAdIconVisible(bool visible) {
  if (platform::ui::Image* icon = _adIcon.Get()) icon->gameObject().SetActive(visible);
}

void UIBattleBase::OnHealthChanged(float current, float max) {
  // A maximum of 0 gives an empty bar instead of a division by zero; 60 of 100 gives 0.6.
  const float fill = max > 0 ? current / max : 0;
  if (platform::ui::Image* health = _healthFill.Get()) health->fillAmount = fill;
  if (platform::ui::Image* effect = _fillEffect.Get()) {
    // An earlier trailing tween is stopped first, otherwise two tweens would pull the same fill
    // towards different values after quick hits.
    platform::Tweens::Kill(*effect);
    platform::ui::TweenFillAmount(*effect, fill, 1);
  }
}

void UIBattleBase::Start() { _camera = platform::Camera::main(); }

void UIBattleBase::OnEnable() {
  BattleBehaviour* fighter = _battleBehaviour.Get();
  if (!fighter) return;
  platform::Ref<UIBattleBase> self(this);
  // Remembers the fighter actually subscribed to, so OnDisable unsubscribes from that one even if
  // _battleBehaviour has been reassigned meanwhile.
  _listened = fighter;
  _healthToken = fighter->OnHealthChanged.Subscribe([self](float current, float max) {
    if (auto* bar = self.Get()) bar->OnHealthChanged(current, max);
  });
}

void UIBattleBase::OnDisable() {
  if (BattleBehaviour* fighter = _listened.Get()) fighter->OnHealthChanged.Unsubscribe(_healthToken);
  _listened.Reset();
}

void UIBattleBase::LateUpdate() {
  // Looked up again while there is no camera, for example when none existed at Start or the former
  // one is gone.
  if (!_camera) _camera = platform::Camera::main();
  // Copying the camera's rotation, rather than looking at its position, keeps the bar parallel to
  // the screen wherever it stands.
  if (platform::Camera* camera = _camera.Get()) transform().SetRotation(camera->transform().rotation());
}

}  // namespace CpiTemplate::Game::Scripts::Behaviours
