#pragma once
// The queen's blades: the trigger box on "QueenAnt" that touches the grass, the point the grass
// bends away from, their spinning (full work in the field, slow in the base), the timed
// wide-blades power-up and the grass-bending radius and strength.

#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

class QueenAntWeaponController;
class WeaponBehaviour;

class QueenAntKnivesBehaviour : public platform::Component {
 public:
  // Seconds left of the wide-blades power-up, every physics step while it counts down.
  static inline platform::Event<float> KnivesTimeChanged;

  std::vector<platform::Ref<platform::GameObject>> _knives;
  std::vector<platform::Ref<platform::ParticleSystem>> _knifeParticles;
  platform::Ref<QueenAntWeaponController> _queenAntWeaponController;
  float _multiplierSpeed = 0;  // degrees per physics step at rotation factor 1
  platform::Vector3 _initialScale = platform::Vector3::one();
  platform::Vector3 _targetScale{1.3f, 1.3f, 1.3f};
  platform::Vector3 _colliderInitialSize;
  platform::Vector3 _colliderTargetSize;
  platform::Vector3 _baseColliderSize;
  platform::Ref<platform::BoxCollider> _collider;
  bool _isWiderKnivesActivated = false;
  float _remainingDuration = 0;
  float _grassInteractorRadius = 0;
  float _grassInteractorStrength = 0;
  float _grassInteractorDefaultRadius = 0;
  float _grassInteractorAwardRadius = 0;

  // With one blade its position; with more, their holder's raised by 0.5; with none, the queen's.
  platform::Vector3 KnifePosition() const;
  void InitializeCollidersOnTravel() { SetBladeColliderSize(_baseColliderSize); }
  // The queen left the base: full spin, particles shown, colliders sized for the weapon.
  void StartToRotateKnives();
  // The queen entered the base: slow spin, particles hidden, the blade box back to its start size.
  void StopKnives();
  void MakeWiderKnives();
  void StopWiderKnives();
  void ChangeKnife(WeaponBehaviour& weapon);
  void CalculateColliderSizes();
  void UpdateGrassInteractor();
  void SetGodModeBoxColliderSize();
  void ResetGodModeBoxColliderSize() { SetBladeColliderSize(_colliderInitialSize); }

  bool IsInitialized() const { return _isInitialized; }
  bool IsRotatingSlow() const { return _isRotatingSlow; }
  bool IsWiderKnivesActivated() const { return _isWiderKnivesActivated; }
  float RemainingDuration() const { return _remainingDuration; }

  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void SetBladeColliderSize(platform::Vector3 size);
  void SetParticlesShown(bool shown);
  void ScaleKnives(platform::Vector3 scale);
  void StopKnifeTweens();
  bool IsHarvester() const;

  bool _isInitialized = false;
  bool _isRotatingSlow = true;
  int _shaderInteractorRadiusID = 0;
  int _shaderInteractorStrengthID = 0;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
