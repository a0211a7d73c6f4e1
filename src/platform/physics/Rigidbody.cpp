/*
 * Passes velocities, forces and torques on to the Bullet body in body_, and registers the
 * component with PhysicsWorld while it is enabled. body_ can be null: the velocity setters then
 * just store their value, while forces and torques are dropped. Velocity, force and torque writes
 * reach Bullet for non-kinematic bodies only, and wake them.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"

namespace platform {
Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  // Exists() is asked first because Get() after PhysicsWorld::Destroy would start a fresh world
  // just to remove from it.
  if (inWorld_ && PhysicsWorld::Exists()) PhysicsWorld::Get().Remove(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().Add(*this); }

void Rigidbody::OnDisable() {
  if (PhysicsWorld::Exists()) PhysicsWorld::Get().Remove(*this);
}

void Rigidbody::OnDestroy() {
  if (PhysicsWorld::Exists()) PhysicsWorld::Get().Remove(*this);
}

Vector3 Rigidbody::velocity() const { return body_ ? Us(body_->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(Vector3 v) {
  velocity_ = v;
  if (body_ && !isKinematic) {
    body_->setLinearVelocity(Bt(v));
    body_->activate(true);
  }
}

Vector3 Rigidbody::angularVelocity() const { return body_ ? Us(body_->getAngularVelocity()) : angularVelocity_; }

void Rigidbody::SetAngularVelocity(Vector3 v) {
  angularVelocity_ = v;
  if (body_ && !isKinematic) {
    body_->setAngularVelocity(Bt(v));
    body_->activate(true);
  }
}

void Rigidbody::Apply(Vector3 force, const Vector3* position, ForceMode mode) {
  // Forces only act on a dynamic body in the world, as on a kinematic one they would do nothing.
  if (!body_ || isKinematic) return;
  // The floor keeps a zero or negative mass from cancelling or reversing the push in the two
  // mass-scaled modes. Multiplying by m offsets Bullet's division by mass: mass 2 and acceleration
  // 3 give force 6.
  float m = mass > 1e-4f ? mass : 1e-4f;
  btVector3 f = Bt(force);
  btVector3 rel = position ? Bt(*position - transform().position()) : btVector3(0, 0, 0);  // from the body's origin
  switch (mode) {
    case ForceMode::Force:
      // applyForce accumulates until the step integrates it; applyImpulse changes the velocity at
      // once.
      body_->applyForce(f, rel);
      break;
    case ForceMode::Acceleration:
      body_->applyForce(f * m, rel);
      break;
    case ForceMode::Impulse:
      body_->applyImpulse(f, rel);
      break;
    case ForceMode::VelocityChange:
      body_->applyImpulse(f * m, rel);
      break;
  }
  body_->activate(true);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) { Apply(force, nullptr, mode); }

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) { Apply(force, &position, mode); }

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (!body_ || isKinematic) return;
  // For a given shape inertia is proportional to mass, so scaling by m cancels the mass but leaves
  // the shape's influence.
  float m = mass > 1e-4f ? mass : 1e-4f;
  btVector3 t = Bt(torque);
  switch (mode) {
    case ForceMode::Force:
      body_->applyTorque(t);
      break;
    case ForceMode::Acceleration:
      body_->applyTorque(t * m);
      break;
    case ForceMode::Impulse:
      body_->applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      body_->applyTorqueImpulse(t * m);
      break;
  }
  body_->activate(true);
}

// False without a body, outside the dynamics world or when kinematic, so false does not imply that
// the body is moving.
bool Rigidbody::IsSleeping() const { return body_ && simulated_ && !isKinematic && !body_->isActive(); }

void Rigidbody::WakeUp() {
  if (body_) body_->activate(true);
}

}  // namespace platform

using platform::Rigidbody;

COLONY_COMPONENT(Rigidbody, "platform", [](auto& f) {
  f.Field("mass", &Rigidbody::mass);
  f.Field("drag", &Rigidbody::drag);
  f.Field("angularDrag", &Rigidbody::angularDrag);
  f.Field("useGravity", &Rigidbody::useGravity);
  f.Field("isKinematic", &Rigidbody::isKinematic);
  f.Field("freezeRotation", &Rigidbody::freezeRotation);
});
