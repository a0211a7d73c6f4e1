/*
 * Runs a pooled object through throw, rest and recycling. Initialize starts a life, switches the
 * collider off for a moment and either throws the object or strips its rigid body; a delayed check
 * then freezes it or recycles it. Every delayed step goes through InThisLife, which compares life
 * numbers, and RecycleObject puts the physics state back before the pool gets the object.
 */
#include "world/collectables/CapacityFullObject.h"

#include "framework/pool/TolvObjectPoolManager.h"
#include "framework/timers/CoroutineController.h"
#include "game/flow/MapController.h"
#include "platform/core/Random.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

using Controllers::MapController;

COLONY_COMPONENT(CapacityFullObject, "CpiTemplate.Game.Scripts.Behaviours", [](auto& f) {
  f.Field("MaxHealth", &CapacityFullObject::MaxHealth);
  f.Field("_rb", &CapacityFullObject::_rb);
  f.Field("_boxCollider", &CapacityFullObject::_boxCollider);
  f.Field("_groundLayer", &CapacityFullObject::_groundLayer);
  f.Field("MeshRenderer", &CapacityFullObject::MeshRenderer);
  f.Field("CurrentColor", &CapacityFullObject::CurrentColor);
});

void CapacityFullObject::InThisLife(float seconds, void (CapacityFullObject::*step)()) {
  platform::Ref<CapacityFullObject> self(this);
  const uint64_t life = _life;
  // The number is captured by value: a step queued in life 4 does nothing once recycling has made
  // it 5 and the next Initialize 6.
  ZorbitCoroutine::CoroutineController::DoAfterGivenTime(seconds, [self, life, step] {
    CapacityFullObject* o = self.Get();
    if (o && o->_life == life) (o->*step)();
  });
}

void CapacityFullObject::Initialize(float maxHealth, platform::Color color, bool removeRigidbody) {
  // Counting here too cancels pending steps when Initialize is called twice without a recycle
  // between.
  ++_life;
  if (platform::BoxCollider* collider = _boxCollider.Get()) collider->SetEnabled(false);
  InThisLife(kColliderOffSeconds, &CapacityFullObject::EnableCollider);

  gameObject().SetActive(true);
  transform().SetLocalScale(platform::Vector3::one() * kScale);
  MaxHealth = maxHealth;
  CurrentColor = color;

  if (!removeRigidbody) {
    AddForce();
  } else {
    if (platform::Rigidbody* rb = _rb.Get()) platform::Scene::Destroy(rb);
    _rb.Reset();
    // Lets RecycleObject tell a body removed on purpose from a reference that was never set.
    _rigidbodyRemoved = true;
  }

  // Dropping the earlier token first keeps one travel listener per object, however often it is
  // initialised.
  MapController::OnTravel.Unsubscribe(_travelToken);
  platform::Ref<CapacityFullObject> self(this);
  _travelToken = MapController::OnTravel.Subscribe([self] {
    if (CapacityFullObject* o = self.Get()) o->RecycleObject();
  });
}

void CapacityFullObject::EnableCollider() {
  if (platform::BoxCollider* collider = _boxCollider.Get()) collider->SetEnabled(true);
}

void CapacityFullObject::AddForce() {
  platform::Rigidbody* rb = _rb.Get();
  if (!rb) return;
  platform::Random& random = platform::Random::Shared();
  const platform::Vector2 a = random.InsideUnitCircle();
  const platform::Vector2 b = random.InsideUnitCircle();
  // x and z come from two separate draws, so each lies within ±50 independently of the other,
  // while the upward part is the same for every throw.
  rb->AddForceAtPosition({a.x * kSideForce, kUpForce, b.y * kSideForce}, transform().position());
  InThisLife(kLandingCheckSeconds, &CapacityFullObject::CheckLanding);
}

void CapacityFullObject::CheckLanding() {
  platform::Rigidbody* rb = _rb.Get();
  if (!rb) return;
  // Frozen in place; as a trigger it no longer blocks movement but still reports contacts to the
  // collector.
  rb->isKinematic = true;
  rb->useGravity = false;
  if (platform::BoxCollider* collider = _boxCollider.Get()) collider->isTrigger = true;
  if (!platform::Physics::Raycast(transform().position(), platform::Vector3::down(), kGroundRayLength, _groundLayer))
    RecycleObject();
}

void CapacityFullObject::RecycleObject() {
  // Done before the early return below, so even an object that cannot be pooled stops listening
  // for travel.
  MapController::OnTravel.Unsubscribe(_travelToken);
  _travelToken = {};
  platform::Rigidbody* rb = _rb.Get();
  platform::BoxCollider* collider = _boxCollider.Get();
  if ((!rb && !_rigidbodyRemoved) || !collider) return;
  // Ends this life: delayed steps of the last throw no longer apply.
  ++_life;
  if (rb) {
    // Undoes CheckLanding and clears leftover motion, or the next throw would start frozen or
    // already moving.
    rb->isKinematic = false;
    rb->useGravity = true;
    rb->SetVelocity(platform::Vector3::zero());
    rb->SetAngularVelocity(platform::Vector3::zero());
  }
  collider->isTrigger = false;
  GrynToolbox::Packages::TolvObjectPool::TolvObjectPoolManager::Recycle(&gameObject());
}

void CapacityFullObject::OnDestroy() { MapController::OnTravel.Unsubscribe(_travelToken); }

}  // namespace CpiTemplate::Game::Scripts::Behaviours
