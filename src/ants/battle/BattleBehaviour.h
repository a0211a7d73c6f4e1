#pragma once
// What both fighters of the battle arena share: health in [0, max], a damage range, the combat
// animator and the floating health bar that follows every health change.

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

// The animator integer "State".
enum class AnimationState : int32_t { Idle = 0, Walk = 1, Dead = 255 };

// The combat animator of a fighter.
class BattleAnimationController : public platform::Component {
 public:
  platform::Ref<platform::Animator> _animator;

  // With `force` the trigger "Force" first, then the integer "State".
  void ChangeState(AnimationState state, bool force = false);
  // Sets a trigger ("Attack", "Attack2").
  void PlayAnim(std::string_view trigger);
};

class UIBattleBase;

class BattleBehaviour : public platform::Component {
 public:
  // Current and maximum health, after every health change.
  platform::Event<float, float> OnHealthChanged;

  platform::Ref<BattleAnimationController> _animationController;
  platform::Ref<UIBattleBase> BattleUI;
  float _currentHealth = 100;
  float _maxHealth = 100;
  float _minDamage = 30;
  float _maxDamage = 50;
  platform::Ref<platform::ParticleSystem> _hpChangeFX;
  // From arena entry until the battle ends.
  bool IsInBattle = false;

  bool IsPlayer() const;
  bool IsEnemy() const;
  bool IsDead() const { return _currentHealth <= 0; }
  BattleAnimationController* GetAnimationController() const { return _animationController.Get(); }
  float CurrentHealth() const { return _currentHealth; }
  float MaxHealth() const { return _maxHealth; }
  float MinDamage() const { return _minDamage; }
  float MaxDamage() const { return _maxDamage; }

  // When both are alive, a uniform draw of the damage range is taken off the target's health.
  void Attack(BattleBehaviour& target);
  // Health moves by `amount` within [0, max]; reaching 0 from above runs OnDead once.
  void HpChange(float amount);
  virtual void OnDead();
  // With revive, full health; the fighter leaves the battle.
  virtual void Initialize(bool revive);
  // Turns to face `target` at the own height in `duration`, then runs the callback.
  void LookTarget(platform::Vector3 target, float duration, std::function<void()> callback);

};

// A fighter's floating bar: health fill with a trailing effect fill, name and ad icon; it faces
// the camera after every frame's movement.
class UIBattleBase : public platform::Component {
 public:
  platform::Ref<BattleBehaviour> _battleBehaviour;
  platform::Ref<platform::GameObject> _parent;
  platform::Ref<platform::ui::Image> _healthFill;
  platform::Ref<platform::ui::Image> _fillEffect;
  platform::Ref<platform::ui::Text> _txtName;
  platform::Ref<platform::ui::Image> _adIcon;

  void Show() { SetRootActive(true); }
  void Hide() { SetRootActive(false); }
  bool Shown() const;
  void ToggleNameTextVisible(bool visible);
  void ToggleAdIconVisible(bool visible);
  void OnHealthChanged(float current, float max);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void SetRootActive(bool active);
  platform::Ref<platform::Camera> _camera;
  platform::EventToken _healthToken;
  platform::Ref<BattleBehaviour> _listened;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
