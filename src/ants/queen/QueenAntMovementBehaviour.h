#pragma once
// Moves the queen ant. Every physics step it decides whether she moves, pushes her forward by the
// step distance her eating allows, stops her at walls, snaps her height to the ground below,
// turns her to the steering direction from the input surface and its on-screen joystick, and
// publishes her blade position to the grass shader. QueenAntAnimatorBehaviour drives her
// animator's "Move" and "Speed".

#include <cstdint>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Physics.h"
#include "platform/render/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/Registry.h"
#include "platform/ui/EventSystem.h"

namespace CpiTemplate::Game::Scripts::Controllers {
class InputController;
class QueenAntCameraController;
}  // namespace CpiTemplate::Game::Scripts::Controllers

namespace CpiTemplate::Game::Scripts::Behaviours {

class QueenAntBehaviour;
class QueenAntKnivesBehaviour;
class QueenAntWeaponDurabilityBehaviour;

class QueenAntAnimatorBehaviour : public platform::Component {
 public:
  platform::Ref<platform::Animator> _animator;

  void ToggleMoveState(bool moving);
  // "Speed" 0.3 when slowed, else 1; only when the state changes.
  void SetMoveSpeed(bool hasSlowed);
  bool HasSlowed() const { return _hasSlowed; }

 private:
  bool _hasSlowed = false;
};

class QueenAntMovementBehaviour : public platform::Component {
 public:
  // Editor-set.
  float _rotationSpeed = 50;
  platform::Ref<Controllers::InputController> _joystick;  // the surface that feeds the on-screen joystick
  platform::Ref<QueenAntBehaviour> _queenAntBehaviour;
  platform::Ref<QueenAntAnimatorBehaviour> _queenAnimator;
  platform::Ref<Controllers::QueenAntCameraController> _queenAntCameraController;
  // Masks left at 0 (nothing) take the game's layers: "Wall", "Cell" and "Ground".
  int32_t _wallLayerMask = 0;
  int32_t _cellLayerMask = 0;
  float LookAheadRaycast = 0;
  float RaycastHeightOffset = 0.5f;
  float RaycastCheckRange = 5;
  float YOffset = 0;
  int32_t GroundLayerMask = 0;
  float AheadBlend = 0.5f;
  float FittingSpeed = 6;
  bool RelativeLookUp = true;
  float RelativeLookUpBias = 0.25f;
  float RotationYAxis = 0;

  static constexpr float kWallRayLength = 0.36f;
  static constexpr float kCellRayLength = 1.0f;

  bool IsOnLoading() const { return _isOnLoading; }
  void SetIsOnLoading(bool value) { _isOnLoading = value; }
  bool CanMove() const { return _canMove; }
  float MovementSpeed() const { return _movementSpeed; }
  platform::Vector3 Direction() const { return _direction; }
  const platform::RaycastHit& LastRaycast() const { return _lastRaycast; }

  void ToggleCanMove(bool canMove);
  void SetAnimatorSpeed(bool hasSlowed);

  void OnDragBegin(platform::Vector3 pressPosition);
  void OnDrag(platform::Vector3 direction, platform::Vector3 screenSpaceDirection);
  void OnDragEnd(const platform::ui::PointerEventData& data);
  void OnOnUpgrading(bool canMove);
  void OnQueenSpeedChanged();

  platform::Vector3 GetUpVector() const;
  // The ground ray; stores its hit in LastRaycast.
  bool CastRay(platform::RaycastHit& hit) const;
  void RefreshLastRaycast();
  void FitToGround();
  void RotationCalculations();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  static void DescribeFields(platform::FieldList<QueenAntMovementBehaviour>& fields);

 private:
  bool IsIdle() const;

  bool _canMove = true;
  bool _dragStarted = false;
  float _movementSpeed = 2.5f;
  platform::Vector3 _direction;
  platform::Ref<QueenAntWeaponDurabilityBehaviour> _queenAntWeaponDurabilityBehaviour;
  platform::Ref<QueenAntKnivesBehaviour> _knives;
  bool _isOnLoading = false;
  int _shaderPlayerPositionID = 0;
  platform::RaycastHit _lastRaycast;
  platform::Quaternion helperRotation;
  float delta = 0;
  platform::Subscriptions _subscriptions;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
