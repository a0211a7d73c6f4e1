/*
 * Turns the queen's blades, sizes their box collider and runs the timed wide-blades power-up.
 * Start measures the collider and links the power-up button; StartToRotateKnives and StopKnives
 * then switch between full and slow turning. MakeWiderKnives starts a countdown that FixedUpdate
 * runs down until StopWiderKnives restores the normal sizes. Collider sizes derive from
 * _baseColliderSize, so that must be measured before anything else uses it. The harvester is
 * widened through the weapon controller, other blades by scaling them.
 */
#include "ants/queen/QueenAntKnivesBehaviour.h"

#include "ants/queen/QueenAntBehaviour.h"
#include "ants/queen/QueenAntWeaponController.h"
#include "ants/queen/WeaponBehaviour.h"
#include "game/config/GameConfig.h"
#include "game/flow/GameController.h"
#include "game/state/PlayerData.h"
#include "platform/core/Time.h"
#include "platform/render/ShaderProperties.h"
#include "platform/scene/Registry.h"
#include "platform/tween/TransformTweens.h"
#include "screens/elements/RewardedPowerUpButtonElement.h"
#include "world/awards/AwardNumbering.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

using ::Game::Scripts::Models::GameConfig;
using ::Game::Scripts::Models::PlayerData;
using platform::Vector3;
using SizeType = QueenAntWeaponController::ChangeColliderSizeType;

COLONY_COMPONENT(QueenAntKnivesBehaviour, "CpiTemplate.Game.Scripts.Behaviours", [](auto& f) {
  f.Field("_knives", &QueenAntKnivesBehaviour::_knives);
  f.Field("_knifeParticles", &QueenAntKnivesBehaviour::_knifeParticles);
  f.Field("_multiplierSpeed", &QueenAntKnivesBehaviour::_multiplierSpeed);
  f.Field("_initialScale", &QueenAntKnivesBehaviour::_initialScale);
  f.Field("_targetScale", &QueenAntKnivesBehaviour::_targetScale);
  f.Field("_isWiderKnivesActivated", &QueenAntKnivesBehaviour::_isWiderKnivesActivated);
  f.Field("_remainingDuration", &QueenAntKnivesBehaviour::_remainingDuration);
  f.Field("_grassInteractorStrength", &QueenAntKnivesBehaviour::_grassInteractorStrength);
  f.Field("_grassInteractorDefaultRadius", &QueenAntKnivesBehaviour::_grassInteractorDefaultRadius);
  f.Field("_grassInteractorAwardRadius", &QueenAntKnivesBehaviour::_grassInteractorAwardRadius);
});

namespace {

// The blades the knives power-up button drives now.
platform::Ref<QueenAntKnivesBehaviour> linkedKnives;
// A wide-blades power-up lengthens the truck's blade by this many levels.
constexpr int32_t kWideBladeLevels = 10;
constexpr float kBladeScaleSeconds = 0.2f;
}  // namespace

void QueenAntKnivesBehaviour::Start() {
  _collider = platform::Ref<platform::BoxCollider>(GetComponent<platform::BoxCollider>());
  _queenAntWeaponController = platform::Ref<QueenAntWeaponController>(GetComponent<QueenAntWeaponController>());
  _shaderInteractorRadiusID = platform::Shader::PropertyToID("_InteractorRadius");
  _shaderInteractorStrengthID = platform::Shader::PropertyToID("_InteractorStrength");
  // Has to precede the next two calls: CalculateColliderSizes derives both sizes from this one,
  // and StopKnives writes it back to the box.
  if (const platform::BoxCollider* box = _collider.Get()) _baseColliderSize = box->size;
  CalculateColliderSizes();
  StopKnives();
  _isWiderKnivesActivated = false;
  // The knives power-up button drives these blades.
  platform::Ref<QueenAntKnivesBehaviour> self(this);
  // Remembered so that OnDestroy can tell whether the button still belongs to these blades.
  linkedKnives = self;
  Views::Elements::WideKnivesLink::MakeWiderKnives = [self] {
    if (auto* knives = self.Get()) knives->MakeWiderKnives();
  };
  Views::Elements::WideKnivesLink::KnivesTimeChanged = &KnivesTimeChanged;
  _grassInteractorRadius = _grassInteractorDefaultRadius;
  UpdateGrassInteractor();
  ::Game::Scripts::Controllers::GameController::DoAfterInitialized([self] {
    if (auto* k = self.Get()) k->_isInitialized = true;
  });
}

void QueenAntKnivesBehaviour::OnDestroy() {
  StopKnifeTweens();
  // If other blades have run Start since, the link is theirs and must survive the end of this
  // object.
  if (linkedKnives.Get() == this) {
    linkedKnives.Reset();
    Views::Elements::WideKnivesLink::MakeWiderKnives = nullptr;
    Views::Elements::WideKnivesLink::KnivesTimeChanged = nullptr;
  }
}

// Gives one point for the whole set: a single blade's own position, or for several the position of
// their shared parent, raised by 0.5. With an empty list or a missing first blade it falls back to
// this object's position.
Vector3 QueenAntKnivesBehaviour::KnifePosition() const {
  const platform::GameObject* first = _knives.empty() ? nullptr : _knives.front().Get();
  if (!first) return transform().position();
  if (_knives.size() == 1) return first->transform().position();
  const platform::Transform* holder = first->transform().parent();
  return (holder ? holder->position() : first->transform().position()) + Vector3::up() * 0.5f;
}

void QueenAntKnivesBehaviour::FixedUpdate() {
  // Turning waits for the callback registered in Start; the countdown below does not.
  if (_isInitialized) {
    // Each strength level adds a fortieth: level 0 gives 1, level 10 gives 1.25, and slow turning
    // cuts that to 0.125. The angle is applied per physics step without a time factor, so changing
    // the fixed step changes the visible speed.
    float factor = (static_cast<float>(PlayerData::QueenStrengthUpgrade()) + 40.0f) / 40.0f;
    if (_isRotatingSlow) factor /= 10.0f;
    for (const auto& k : _knives)
      if (platform::GameObject* knife = k.Get()) knife->transform().Rotate(Vector3::up(), -factor * _multiplierSpeed);
  }
  if (!_isWiderKnivesActivated) return;
  // Without a queen component the countdown simply runs on.
  const auto* queen = GetComponent<QueenAntBehaviour>();
  if (queen && queen->IsOutOfBase) return;  // in the base the power-up's time stands still
  _remainingDuration -= platform::Time::fixedDeltaTime();
  // Raised before the end check, so listeners also get the last value, which can be just below
  // zero: 0.01 left minus a step of 0.02 gives -0.01.
  KnivesTimeChanged.Raise(_remainingDuration);
  if (_remainingDuration <= 0) StopWiderKnives();
}

void QueenAntKnivesBehaviour::StartToRotateKnives() {
  SetParticlesShown(true);
  _isRotatingSlow = false;
  if (auto* weapon = _queenAntWeaponController.Get()) {
    const int32_t level = PlayerData::QueenStrengthUpgrade();
    // Level 10 passes the blade enlargement instead of the strength level; 5 to 9 count as double
    // knives, 4 and below as the default.
    if (level == 10)
      weapon->ChangeColliderSize(SizeType::HarvesterTruck, static_cast<float>(PlayerData::BladeEnlarge()));
    else if (level > 4)
      weapon->ChangeColliderSize(SizeType::DoubleKnife, static_cast<float>(level));
    else
      weapon->ChangeColliderSize(SizeType::Default, static_cast<float>(level));
  }
  // Computed afresh because the strength may have passed 9 since the last time, which adds to the
  // wide size.
  CalculateColliderSizes();
  // StopKnives shrinks the box without ending the power-up, so a power-up still running needs its
  // wide box again.
  if (_isWiderKnivesActivated) SetBladeColliderSize(_colliderTargetSize);
}

// Slows the blades rather than halting them. The power-up flag and its remaining time stay
// untouched, so it can resume later.
void QueenAntKnivesBehaviour::StopKnives() {
  SetParticlesShown(false);
  _isRotatingSlow = true;
  SetBladeColliderSize(_baseColliderSize);
}

void QueenAntKnivesBehaviour::MakeWiderKnives() {
  // Set, not added: taking the power-up with 5 seconds left restarts the full duration.
  _remainingDuration = static_cast<float>(GameConfig::Instance().WideKnivesDuration.Value);
  _isWiderKnivesActivated = true;
  // The first take sets the flag; from the second on it is already true, so the award is reported
  // directly.
  if (PlayerData::IsKnivesPowerUpTaken())
    PlayerData::FireAwardTaken(
        AwardObject::AwardNumbering::AwardTakenIndex(AwardObject::AwardObjectType::TypeObject::WideKnives));
  else
    PlayerData::SetIsKnivesPowerUpTaken(true);
  // IsHarvester also proves that the weapon controller exists, which is why the calls below use it
  // unchecked. With an enlargement of 3 the truck gets level 13, and StopWiderKnives passes 3
  // again.
  if (IsHarvester()) {
    const int32_t level = PlayerData::BladeEnlarge() + kWideBladeLevels;
    _queenAntWeaponController->ChangeColliderSize(SizeType::HarvesterTruck, static_cast<float>(level));
    _queenAntWeaponController->OnWiderKnivesRewardTaken(level);
  } else {
    ScaleKnives(_targetScale);
  }
  // Uses the size from the latest CalculateColliderSizes call, made in Start or
  // StartToRotateKnives.
  SetBladeColliderSize(_colliderTargetSize);
  _grassInteractorRadius = _grassInteractorAwardRadius;
  UpdateGrassInteractor();
}

// FixedUpdate calls this once the time is used up. Clearing the flag first ends the countdown, and
// the fixed initial scale and size are restored however often the power-up was renewed.
void QueenAntKnivesBehaviour::StopWiderKnives() {
  _isWiderKnivesActivated = false;
  if (IsHarvester()) {
    const int32_t level = PlayerData::BladeEnlarge();
    _queenAntWeaponController->ChangeColliderSize(SizeType::HarvesterTruck, static_cast<float>(level));
    _queenAntWeaponController->OnWiderKnivesRewardTaken(level);
  } else {
    ScaleKnives(_initialScale);
  }
  SetBladeColliderSize(_colliderInitialSize);
  _grassInteractorRadius = _grassInteractorDefaultRadius;
  UpdateGrassInteractor();
}

void QueenAntKnivesBehaviour::ChangeKnife(WeaponBehaviour& weapon) {
  // Must run while _knives still holds the old blades; after the assignment their tweens could no
  // longer be reached from here.
  StopKnifeTweens();
  _knives = weapon.MainKnives;
  _knifeParticles = weapon.KnifeParticles;
}

// Both sizes come from the size measured at start: the current size may already be the widened
// one, and widening that again would grow the box each time she leaves the base.
void QueenAntKnivesBehaviour::CalculateColliderSizes() {
  _colliderInitialSize = _baseColliderSize;
  const float extra = PlayerData::QueenStrengthUpgrade() > 9 ? 0.25f : 0.0f;
  // Only the width grows: a base width of 1 becomes 2.5, or 2.75 from strength 10 on.
  _colliderTargetSize = {_colliderInitialSize.x * 2.5f + extra, _colliderInitialSize.y, _colliderInitialSize.z};
}

// These are global shader values, not per-material ones, and the property ids must have been
// fetched in Start.
void QueenAntKnivesBehaviour::UpdateGrassInteractor() {
  platform::Shader::SetGlobalFloat(_shaderInteractorRadiusID, _grassInteractorRadius);
  platform::Shader::SetGlobalFloat(_shaderInteractorStrengthID, _grassInteractorStrength);
}

// Keeps the current height and replaces width and depth. The base size is not changed, so the next
// StopKnives undoes this.
void QueenAntKnivesBehaviour::SetGodModeBoxColliderSize() {
  if (const platform::BoxCollider* box = _collider.Get()) SetBladeColliderSize({2.5f, box->size.value().y, 3.5f});
}

void QueenAntKnivesBehaviour::SetBladeColliderSize(Vector3 size) {
  if (platform::BoxCollider* box = _collider.Get()) box->size = size;
}

void QueenAntKnivesBehaviour::SetParticlesShown(bool shown) {
  for (const auto& p : _knifeParticles)
    if (platform::ParticleSystem* particle = p.Get()) particle->gameObject().SetActive(shown);
}

// The scale is an absolute target, so widening twice does not enlarge the blades twice.
void QueenAntKnivesBehaviour::ScaleKnives(Vector3 scale) {
  for (const auto& k : _knives)
    if (platform::GameObject* knife = k.Get()) platform::TweenScale(knife->transform(), scale, kBladeScaleSeconds);
}

void QueenAntKnivesBehaviour::StopKnifeTweens() {
  for (const auto& k : _knives)
    if (platform::GameObject* knife = k.Get()) platform::Tweens::Kill(knife->transform());
}

bool QueenAntKnivesBehaviour::IsHarvester() const {
  const auto* weapon = _queenAntWeaponController.Get();
  return weapon && weapon->IsHarvester();
}

}  // namespace CpiTemplate::Game::Scripts::Behaviours
