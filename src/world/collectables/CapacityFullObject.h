#pragma once
// A grass object popped out into the world while the helper ant is full: thrown up with its
// collider off for 0.1 s (real time), it lands under gravity and after 1 s (real time) rests as
// a kinematic trigger, or goes back to the pool when no ground lies within 2 units below it.
// The object collector hands it back to the queen; a travel clears every one of them.
//
// Each use from the pool is one life: the delayed steps of a throw act only on the life that
// started them, so recycling cancels them and no older throw touches a reused object.

#include <cstdint>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

class CapacityFullObject : public platform::Component {
 public:
  static constexpr float kColliderOffSeconds = 0.1f;
  static constexpr float kLandingCheckSeconds = 1.0f;
  static constexpr float kGroundRayLength = 2.0f;
  static constexpr float kSideForce = 50.0f;
  static constexpr float kUpForce = 100.0f;
  static constexpr float kScale = 5.0f;

  // Grass kind key of the grass it stands for (1 for a piece of a level object).
  float MaxHealth = 0;
  platform::Ref<platform::Rigidbody> _rb;            // editor-set
  platform::Ref<platform::BoxCollider> _boxCollider;  // editor-set
  int32_t _groundLayer = 0;                           // editor-set
  platform::Ref<platform::MeshRenderer> MeshRenderer;
  platform::Color CurrentColor = platform::Color::white();

  void Initialize(float maxHealth, platform::Color color, bool removeRigidbody);
  // The physical throw; only for an object that has its rigid body.
  void AddForce();
  void RecycleObject();

  bool RigidbodyRemoved() const { return _rigidbodyRemoved; }

  void OnDestroy() override;

 private:
  // Runs `step` after `seconds` of real time if this object is still in the same life.
  void InThisLife(float seconds, void (CapacityFullObject::*step)());
  void EnableCollider();
  void CheckLanding();

  bool _rigidbodyRemoved = false;
  uint64_t _life = 0;
  platform::EventToken _travelToken;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
