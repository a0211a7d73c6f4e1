/*
 * Ties a collider's life cycle to the physics world and registers the three shapes with their
 * scene-file fields. Enabling adds the collider to PhysicsWorld, disabling removes it, and
 * destruction makes the world forget it. The world keeps inWorld_ and body_ up to date; the code
 * here only reads them.
 */
#include "platform/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ShapeMath.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"

namespace platform {

Collider::Collider() = default;

// Covers a collider deleted while still in the world, which would otherwise keep a dangling
// pointer. The Exists() test is for shutdown, when the world may be gone first.
Collider::~Collider() {
  if (inWorld_ && PhysicsWorld::Exists()) PhysicsWorld::Get().Forget(*this);
}

void Collider::OnEnable() { PhysicsWorld::Get().Add(*this); }

void Collider::OnDisable() {
  if (PhysicsWorld::Exists()) PhysicsWorld::Get().Remove(*this);
}

void Collider::OnDestroy() {
  if (PhysicsWorld::Exists()) PhysicsWorld::Get().Forget(*this);
}

// body_ is kept current only while in the world; otherwise the body is searched for.
Rigidbody* Collider::attachedRigidbody() const { return inWorld_ ? body_ : PhysicsWorld::FindBody(*this); }

// Worked out from the transform as it is now, so it is right even before the world's next sync.
Bounds Collider::bounds() const {
  const Transform& t = transform();
  ShapeDesc desc = Desc();
  return ShapeBounds(desc.type, ComputeShapePose(desc, t.position(), t.rotation(), t.lossyScale()));
}

}  // namespace platform

using platform::BoxCollider;
using platform::CapsuleCollider;
using platform::SphereCollider;

COLONY_COMPONENT(BoxCollider, "platform", [](auto& f) {
  // isTrigger belongs to the base class, so its member pointer has the base's type; the cast gives
  // it the same class as the fields below.
  f.Field("isTrigger", static_cast<platform::ShapeField<bool> BoxCollider::*>(&platform::Collider::isTrigger));
  f.Field("center", &BoxCollider::center);
  f.Field("size", &BoxCollider::size);
});
COLONY_COMPONENT(SphereCollider, "platform", [](auto& f) {
  f.Field("isTrigger", static_cast<platform::ShapeField<bool> SphereCollider::*>(&platform::Collider::isTrigger));
  f.Field("center", &SphereCollider::center);
  f.Field("radius", &SphereCollider::radius);
});
COLONY_COMPONENT(CapsuleCollider, "platform", [](auto& f) {
  f.Field("isTrigger", static_cast<platform::ShapeField<bool> CapsuleCollider::*>(&platform::Collider::isTrigger));
  f.Field("center", &CapsuleCollider::center);
  f.Field("radius", &CapsuleCollider::radius);
  f.Field("height", &CapsuleCollider::height);
  f.Field("direction", &CapsuleCollider::direction);
});
