#pragma once
// Colliders: box, sphere and capsule shapes on scene objects, solid or triggers.
//
// Shape fields (center, size, radius, height, direction, isTrigger) read and write like plain
// public fields; each write that changes a value counts as a shape change, which the physics
// world applies at its next sync (every fixed step, and before every query), so a resize or a
// trigger switch takes effect without a rebuild call. Queries sync only what changed: nothing
// when no transform moved and no shape changed since the last sync. The shape follows the object's
// world pose and lossy scale; a collider without a Rigidbody above it is static or moved by
// writing its transform. Enabling, disabling and destroying the component adds or removes it.
//
// Trigger pairs report OnTriggerEnter/OnTriggerExit whatever their motion (static against
// transform-driven included); enter fires when a collider is created, enabled, activated, resized
// or moved into overlap; disabling, deactivating or destroying a collider drops its pairs
// without an exit.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Registry.h"

class btCollisionShape;
class btCollisionObject;

namespace platform {

class Rigidbody;
class PhysicsWorld;

// The count of shape-field writes that changed a value, of every collider.
class ColliderShapes {
 public:
  static uint64_t ChangeCount() { return changes_; }
  static void NoteChange() { ++changes_; }

 private:
  static inline uint64_t changes_ = 0;
};

// A collider's shape field: reads as its value; a write that changes it is a shape change.
template <class T>
class ShapeField {
 public:
  ShapeField(T value = T{}) : value_(value) {}  // NOLINT: implicit like the value
  ShapeField(const ShapeField&) = default;
  ShapeField& operator=(const ShapeField& other) { return *this = other.value_; }
  ShapeField& operator=(const T& value) {
    if (!(value_ == value)) {
      value_ = value;
      ColliderShapes::NoteChange();
    }
    return *this;
  }
  operator const T&() const { return value_; }  // NOLINT: reads as the value
  const T& value() const { return value_; }

 private:
  T value_;
};

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  ShapeField<bool> isTrigger = false;

  // The Rigidbody this collider moves with (on its object or an ancestor), or null.
  Rigidbody* attachedRigidbody() const;
  // World-space axis-aligned bounds of the shape at its transform's current pose.
  Bounds bounds() const;
  // True while the collider takes part in physics (enabled on an active object).
  bool inWorld() const { return inWorld_; }

  // The shape in the object's local space before scaling.
  enum class ShapeType { Box, Sphere, Capsule };
  struct ShapeDesc {
    ShapeType type = ShapeType::Box;
    Vector3 center;
    Vector3 dims;  // box: size; sphere: (radius, 0, 0); capsule: (radius, height, direction)
    bool operator==(const ShapeDesc&) const = default;
  };
  virtual ShapeDesc Desc() const = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;

  uint64_t id_ = 0;  // registration order; fixes the order of pairs and events
  bool inWorld_ = false;
  bool dirty_ = false;  // queued for trigger re-evaluation
  size_t slot_ = 0;
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> queryObject_;   // rays and overlaps
  std::unique_ptr<btCollisionObject> staticObject_;  // solid obstacle for bodies (no body attached)
  Rigidbody* body_ = nullptr;                         // attached body (kept in step with the world)
  // What the world last saw.
  uint64_t seenVersion_ = 0;
  const void* seenParent_ = nullptr;
  ShapeDesc seenDesc_;
  Vector3 seenScale_;
  bool seenTrigger_ = false;
  int seenLayer_ = 0;
  bool seenAxisAligned_ = true;
  Vector3 worldPosition_;     // shape centre in the world
  Quaternion worldRotation_;  // shape rotation (capsule axis turned onto local Y)
  Vector3 aabbMin_, aabbMax_;
  Vector3 halfExtents_;  // box half extents, or (radius, half segment length, 0) of a sphere/capsule
  std::vector<Collider*> partners_;  // colliders this one is in a trigger pair with
};

class BoxCollider : public Collider {
 public:
  ShapeField<Vector3> center;
  ShapeField<Vector3> size = Vector3::one();

  ShapeDesc Desc() const override { return {ShapeType::Box, center, size}; }
};

class SphereCollider : public Collider {
 public:
  ShapeField<Vector3> center;
  ShapeField<float> radius = 0.5f;

  ShapeDesc Desc() const override { return {ShapeType::Sphere, center, {radius, 0, 0}}; }
};

class CapsuleCollider : public Collider {
 public:
  ShapeField<Vector3> center;
  ShapeField<float> radius = 0.5f;
  ShapeField<float> height = 2.0f;
  ShapeField<int32_t> direction = 1;  // axis of the capsule: 0 X, 1 Y, 2 Z

  ShapeDesc Desc() const override {
    return {ShapeType::Capsule, center, {radius, height, static_cast<float>(direction.value())}};
  }
};

// Scene files set shape fields as their values.
template <class T>
struct FieldTraits<ShapeField<T>> {
  static std::string Read(ShapeField<T>& out, const nlohmann::json& j, FieldReadContext& ctx) {
    T value = out;
    std::string error = FieldTraits<T>::Read(value, j, ctx);
    if (error.empty()) out = value;
    return error;
  }
  static void Remap(ShapeField<T>&, const RefRemap&) {}
};

}  // namespace platform
