#pragma once
// A rigid body: the colliders on its object and on descendants without a body of their own move
// with it. A dynamic body falls under gravity, takes forces and writes its pose back to the
// transform after every physics step; a kinematic body follows its transform. Writing the
// transform of a dynamic body moves it there (velocity kept). Destroying the component removes
// the body; its colliders then stay where they are as static colliders.
//
// The tuning fields are plain public fields, picked up at the next sync.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace platform {

class Collider;
class PhysicsWorld;

enum class ForceMode {
  Force,           // newtons, over one physics step
  Acceleration,    // like Force, ignoring the mass
  Impulse,         // an instant change of momentum
  VelocityChange,  // an instant change of velocity, ignoring the mass
};

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  bool freezeRotation = false;

  Vector3 velocity() const;
  void SetVelocity(Vector3 v);
  Vector3 angularVelocity() const;  // radians per second
  void SetAngularVelocity(Vector3 v);

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  void Apply(Vector3 force, const Vector3* position, ForceMode mode);

  struct Settings {
    float mass = 1, drag = 0, angularDrag = 0.05f;
    bool useGravity = true, isKinematic = false, freezeRotation = false;
    bool operator==(const Settings&) const = default;
  };
  Settings Current() const { return {mass, drag, angularDrag, useGravity, isKinematic, freezeRotation}; }

  bool inWorld_ = false;
  bool rebuild_ = true;      // compound or settings changed
  bool simulated_ = false;   // the body is in the dynamics world
  size_t slot_ = 0;
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btCollisionShape> placeholder_;  // a body with no collider still needs a shape
  std::vector<Collider*> children_;                // compound children, in compound order
  std::vector<Collider*> attached_;                // every collider moving with this body
  Settings seenSettings_;
  uint64_t seenVersion_ = 0;
  Vector3 velocity_, angularVelocity_;  // kept while the body is out of the world
};

}  // namespace platform
