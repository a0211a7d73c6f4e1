/*
 * Turns input events and joystick state into one movement update per physics step. Start
 * subscribes to the drag, speed and camera events; their handlers only store a direction, a flag
 * or a speed, which FixedUpdate reads later. Order counts inside FixedUpdate: she moves along her
 * current facing, is then fitted to the ground, and only then turns, so a new direction moves her
 * from the next step on.
 */
#include "ants/queen/QueenAntMovementBehaviour.h"

#include <cmath>

#include "ants/input/InputController.h"
#include "ants/queen/QueenAntBehaviour.h"
#include "ants/queen/QueenAntCameraController.h"
#include "ants/queen/QueenAntKnivesBehaviour.h"
#include "ants/queen/QueenAntWeaponDurabilityBehaviour.h"
#include "game/config/GameConfig.h"
#include "game/economy/CooldownController.h"
#include "game/state/PlayerData.h"
#include "platform/core/Time.h"
#include "platform/render/ShaderProperties.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

using platform::Quaternion;
using platform::Vector3;
using ::Game::Scripts::Models::GameConfig;
using ::Game::Scripts::Models::PlayerData;

COLONY_COMPONENT(QueenAntAnimatorBehaviour, "CpiTemplate.Game.Scripts.Behaviours",
                 [](auto& f) { f.Field("_animator", &QueenAntAnimatorBehaviour::_animator); });

COLONY_COMPONENT(QueenAntMovementBehaviour, "CpiTemplate.Game.Scripts.Behaviours",
                 [](platform::FieldList<QueenAntMovementBehaviour>& f) { QueenAntMovementBehaviour::DescribeFields(f); });

namespace {
// Parameter ids are hashed once at load, so the calls made each physics step pass an integer
// instead of a name.
const int kMoveId = platform::Animator::StringToHash("Move");
const int kSpeedId = platform::Animator::StringToHash("Speed");
}  // namespace

void QueenAntAnimatorBehaviour::ToggleMoveState(bool moving) {
  if (platform::Animator* animator = _animator.Get()) animator->SetBool(kMoveId, moving);
}

// The flag starts false, so a first call with false writes nothing and the animator keeps the
// speed it began with.
void QueenAntAnimatorBehaviour::SetMoveSpeed(bool hasSlowed) {
  if (hasSlowed == _hasSlowed) return;
  if (platform::Animator* animator = _animator.Get()) animator->SetFloat(kSpeedId, hasSlowed ? 0.3f : 1.0f);
  _hasSlowed = hasSlowed;
}

// Lists the fields exposed by name. The durability and knives references and running state such as
// _canMove are left out, because the code fills them itself.
void QueenAntMovementBehaviour::DescribeFields(platform::FieldList<QueenAntMovementBehaviour>& f) {
  f.Field("_rotationSpeed", &QueenAntMovementBehaviour::_rotationSpeed);
  f.Field("_joystick", &QueenAntMovementBehaviour::_joystick);
  f.Field("_queenAntBehaviour", &QueenAntMovementBehaviour::_queenAntBehaviour);
  f.Field("_queenAnimator", &QueenAntMovementBehaviour::_queenAnimator);
  f.Field("_queenAntCameraController", &QueenAntMovementBehaviour::_queenAntCameraController);
  f.Field("_wallLayerMask", &QueenAntMovementBehaviour::_wallLayerMask);
  f.Field("_cellLayerMask", &QueenAntMovementBehaviour::_cellLayerMask);
  f.Field("LookAheadRaycast", &QueenAntMovementBehaviour::LookAheadRaycast);
  f.Field("RaycastHeightOffset", &QueenAntMovementBehaviour::RaycastHeightOffset);
  f.Field("RaycastCheckRange", &QueenAntMovementBehaviour::RaycastCheckRange);
  f.Field("YOffset", &QueenAntMovementBehaviour::YOffset);
  f.Field("GroundLayerMask", &QueenAntMovementBehaviour::GroundLayerMask);
  f.Field("AheadBlend", &QueenAntMovementBehaviour::AheadBlend);
  f.Field("FittingSpeed", &QueenAntMovementBehaviour::FittingSpeed);
  f.Field("RelativeLookUp", &QueenAntMovementBehaviour::RelativeLookUp);
  f.Field("RelativeLookUpBias", &QueenAntMovementBehaviour::RelativeLookUpBias);
  f.Field("RotationYAxis", &QueenAntMovementBehaviour::RotationYAxis);
}

// Resolves the masks before FixedUpdate casts with them. Only a mask still at 0 is replaced, so an
// editor choice wins. The shader id is looked up once here because FixedUpdate writes that
// property each step.
void QueenAntMovementBehaviour::Awake() {
  if (_wallLayerMask == 0) _wallLayerMask = platform::LayerMask::GetMask({"Wall"});
  if (_cellLayerMask == 0) _cellLayerMask = platform::LayerMask::GetMask({"Cell"});
  if (GroundLayerMask == 0) GroundLayerMask = platform::LayerMask::GetMask({"Ground"});
  _shaderPlayerPositionID = platform::Shader::PropertyToID("_PlayerPosition");
}

// Fetches the sibling components, subscribes, then works out the speed. Each lambda holds a Ref
// and tests it when called, so an event that arrives once the Ref no longer resolves does nothing.
void QueenAntMovementBehaviour::Start() {
  _queenAntWeaponDurabilityBehaviour = GetComponent<QueenAntWeaponDurabilityBehaviour>();
  _knives = GetComponent<QueenAntKnivesBehaviour>();
  if (!_queenAntBehaviour) _queenAntBehaviour = GetComponent<QueenAntBehaviour>();
  // Starting from her own facing gives the blend in FixedUpdate a real direction to begin at.
  _direction = transform().forward();
  platform::Ref<QueenAntMovementBehaviour> self(this);
  using Controllers::InputController;
  _subscriptions.Add(InputController::DragBegin, [self](Vector3 p) {
    if (auto* m = self.Get()) m->OnDragBegin(p);
  });
  _subscriptions.Add(InputController::DragInProgress, [self](Vector3 world, Vector3 screen) {
    if (auto* m = self.Get()) m->OnDrag(world, screen);
  });
  _subscriptions.Add(InputController::DragEnd, [self](const platform::ui::PointerEventData& data) {
    if (auto* m = self.Get()) m->OnDragEnd(data);
  });
  _subscriptions.Add(PlayerData::QueenSpeedChanged, [self] {
    if (auto* m = self.Get()) m->OnQueenSpeedChanged();
  });
  if (auto* camera = _queenAntCameraController.Get()) {
    _subscriptions.Add(camera->OnUpgrading, [self](bool canMove) {
      if (auto* m = self.Get()) m->OnOnUpgrading(canMove);
    });
  }
  // The subscription above covers later changes only, so the upgrade level already held is applied
  // here.
  OnQueenSpeedChanged();
}

void QueenAntMovementBehaviour::OnDestroy() { _subscriptions.Clear(); }

// One multiplier is added per upgrade level: with a multiplier of 0.1, level 4 gives 2.5 + 0.4 =
// 2.9.
void QueenAntMovementBehaviour::OnQueenSpeedChanged() {
  _movementSpeed = 2.5f + static_cast<float>(PlayerData::QueenSpeedUpgrade()) *
                              GameConfig::Instance().QueenAntSpeedUpgradeMultiplier.Value;
}

// Takes effect through IsIdle at the next physics step. Blocking also sends the joystick a
// pointer-up, as if the finger had lifted, to end a drag that is still held.
void QueenAntMovementBehaviour::ToggleCanMove(bool canMove) {
  _canMove = canMove;
  if (!canMove) {
    if (auto* input = _joystick.Get()) input->Joystick().OnPointerUp();
  }
}

void QueenAntMovementBehaviour::SetAnimatorSpeed(bool hasSlowed) {
  if (auto* animator = _queenAnimator.Get()) animator->SetMoveSpeed(hasSlowed);
}

void QueenAntMovementBehaviour::OnDragBegin(Vector3) { _dragStarted = true; }
void QueenAntMovementBehaviour::OnDrag(Vector3 direction, Vector3) { _direction = direction; }
void QueenAntMovementBehaviour::OnDragEnd(const platform::ui::PointerEventData&) { _dragStarted = false; }

// Unlike ToggleCanMove this leaves the joystick alone, but it resets the direction to her facing,
// so a direction stored before the upgrade does not turn her afterwards.
void QueenAntMovementBehaviour::OnOnUpgrading(bool canMove) {
  _canMove = canMove;
  _direction = transform().forward();
}

// Stillness needs both signs: no press on the input surface and a stick at exactly 0 on both axes.
// A press with a centred stick therefore still counts as moving. A blocked or loading queen is
// idle whatever the input, and a missing joystick counts as still.
bool QueenAntMovementBehaviour::IsIdle() const {
  const auto* input = _joystick.Get();
  const bool stickStill = !input || (input->Joystick().Horizontal() == 0 && input->Joystick().Vertical() == 0);
  return (!Controllers::InputController::IsPressed && stickStill) || !_canMove || _isOnLoading;
}

void QueenAntMovementBehaviour::FixedUpdate() {
  platform::Transform& t = transform();
  // Raised by 0.1 so the forward rays do not run along the ground she stands on.
  const Vector3 origin = t.position() + Vector3::up() * 0.1f;
  auto* animator = _queenAnimator.Get();
  auto* durability = _queenAntWeaponDurabilityBehaviour.Get();
  if (IsIdle()) {
    if (animator) animator->ToggleMoveState(false);
    // A step of 0 means rest, which lets the blade tint fade back to the weapon's own colour.
    if (durability) durability->UpdateDurability(0);
  } else {
    const Vector3 forward = t.forward();
    const bool wallAhead = platform::Physics::Raycast(origin, forward, kWallRayLength, _wallLayerMask);
    // Trigger cells count: the cutting pace lasts while grass lies ahead.
    if (!platform::Physics::Raycast(origin, forward, kCellRayLength, _cellLayerMask,
                                    platform::QueryTriggerInteraction::Collide))
      Controllers::CooldownController::SetComplete(gameObject(), Controllers::EffectType::Movement, true);
    // A wall stops only the push. The ground fit and the turn below still run, so she can steer
    // away from it.
    if (!wallAhead) {
      auto* queen = _queenAntBehaviour.Get();
      // CalculateSpeedByCell already gives the distance for this step. The fallback has to apply
      // the time itself: 2.5 at a 0.02 s step moves her 0.05.
      const float step = queen ? queen->CalculateSpeedByCell(_movementSpeed) : _movementSpeed * platform::Time::deltaTime();
      t.SetPosition(t.position() + forward * step);
      if (animator) animator->ToggleMoveState(true);
      if (durability) durability->UpdateDurability(step);
    }
    FitToGround();
    if (const auto* input = _joystick.Get()) {
      const platform::Vector2 stick = input->Joystick().Direction();
      // The weight is clamped because the product can pass 1. At a 0.02 s step, a rotation speed
      // of 50 gives 1, a full turn at once, while 10 would go 0.2 of the way.
      _direction = Vector3::Slerp(_direction, {stick.x, 0, stick.y},
                                  platform::Mathf::Clamp01(_rotationSpeed * platform::Time::deltaTime()));
    }
    // A zero direction keeps her facing; her body stays level.
    if (_direction.sqrMagnitude() > 1e-10f) t.SetRotation(Quaternion::LookRotation(_direction, Vector3::up()));
  }
  // Runs on idle steps too, so the grass keeps following the blades while she stands. Without a
  // knives component her own position stands in.
  const Vector3 knife = _knives ? _knives->KnifePosition() : t.position();
  platform::Shader::SetGlobalVector(_shaderPlayerPositionID, {knife.x, knife.y, knife.z, 0});
}

// A bias of 0 keeps her own up and 1 gives the world's; the default 0.25 goes a quarter of the
// way. The result is normalised because callers scale it by a height and use it as a ray
// direction.
Vector3 QueenAntMovementBehaviour::GetUpVector() const {
  if (!RelativeLookUp) return Vector3::up();
  return Vector3::Slerp(transform().up(), Vector3::up(), platform::Mathf::Clamp01(RelativeLookUpBias)).normalized();
}

// Fills only the caller's hit; storing it is left to RefreshLastRaycast and FitToGround. The ray
// starts RaycastHeightOffset above her, so with the defaults (0.5 up, 5 long) it reaches 4.5 below
// her. The absolute value makes a negative YOffset lengthen the ray too.
bool QueenAntMovementBehaviour::CastRay(platform::RaycastHit& hit) const {
  const Vector3 up = GetUpVector();
  return platform::Physics::Raycast(transform().position() + up * RaycastHeightOffset, up * -1.0f, hit,
                                    RaycastCheckRange + std::fabs(YOffset), GroundLayerMask,
                                    platform::QueryTriggerInteraction::Ignore);
}

// Updates the stored hit without moving her. A miss keeps the previous one.
void QueenAntMovementBehaviour::RefreshLastRaycast() {
  platform::RaycastHit hit;
  if (CastRay(hit)) _lastRaycast = hit;
}

// When no ground is hit she keeps her height and the old stored hit. The new hit must be stored
// before RotationCalculations, which reads its normal.
void QueenAntMovementBehaviour::FitToGround() {
  platform::RaycastHit hit;
  if (!CastRay(hit)) return;
  _lastRaycast = hit;
  transform().SetPosition(hit.point + Vector3::up() * YOffset);
  RotationCalculations();
}

void QueenAntMovementBehaviour::RotationCalculations() {
  // The ground tilt is kept smoothed for whoever reads it; the steering sets her facing level in
  // the same step, so it is not applied to her.
  Quaternion tilt = Quaternion::FromToRotation(Vector3::up(), _lastRaycast.normal);
  // A distance of 0 turns the second ray off. Otherwise the ground ahead is sampled from her
  // already fitted position, and AheadBlend mixes the two tilts: 0.5 lands halfway between them. A
  // miss ahead leaves the tilt below her as it is.
  if (LookAheadRaycast > 0) {
    platform::RaycastHit ahead;
    const Vector3 up = GetUpVector();
    const Vector3 from = transform().position() + transform().forward() * LookAheadRaycast + up * RaycastHeightOffset;
    if (platform::Physics::Raycast(from, up * -1.0f, ahead, RaycastCheckRange + std::fabs(YOffset), GroundLayerMask,
                                   platform::QueryTriggerInteraction::Ignore))
      tilt = Quaternion::Slerp(tilt, Quaternion::FromToRotation(Vector3::up(), ahead.normal), AheadBlend);
  }
  helperRotation = Quaternion::Slerp(helperRotation, tilt, delta * FittingSpeed);
}

}  // namespace CpiTemplate::Game::Scripts::Behaviours
