#pragma once
// The Bullet side of the physics module (used only by src/platform/physics).
//
// Two Bullet worlds share the collider shapes:
// - the query world holds one object per collider in physics (solid or trigger, static or moving
//   with a body); ray casts and trigger overlaps run against it;
// - the dynamics world holds the rigid bodies (one compound shape per body, made of the solid
//   colliders that move with it) and one static object per solid collider without a body.
// Trigger pairs are found by our own pass over the colliders that changed since the last step
// (Bullet's own pair filter would drop static-against-kinematic pairs); collision pairs come
// from the dynamics world's contact manifolds.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btNullPairCache;
class btCollisionWorld;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;
class btCollisionShape;

namespace platform {

class PhysicsWorld {
 public:
  static PhysicsWorld& Get();
  static bool Exists();
  // Drops every Bullet object and the settings (the next Get starts afresh).
  static void Destroy();

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void Add(Collider& c);
  void Remove(Collider& c);   // disabled, deactivated or destroyed: pairs dropped silently
  void Forget(Collider& c);   // destroyed: also forget its ignored pairs
  void Add(Rigidbody& rb);
  void Remove(Rigidbody& rb);

  // Applies changed transforms, shapes, flags and body settings.
  void SyncAll();
  // What a query needs: the colliders' poses and shapes. Nothing when no transform moved and
  // no shape changed since the last sync; only the colliders under moved transforms when no
  // shape changed; otherwise all of them.
  void SyncForQuery();
  // One fixed step: sync, simulate, write poses back, find pair changes, deliver callbacks.
  void Step(float dt);

  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int32_t mask, QueryTriggerInteraction q,
               std::vector<RaycastHit>* all, RaycastHit* closest);

  // Settings.
  bool LayersCollide(int a, int b) const { return (ignoreMatrix_[Clamp(a)] & (1u << Clamp(b))) == 0; }
  void SetIgnoreLayers(int a, int b, bool ignore);
  void SetIgnorePair(Collider& a, Collider& b, bool ignore);
  bool IsPairIgnored(const Collider& a, const Collider& b) const;
  Vector3 gravity() const { return gravity_; }
  void SetGravity(Vector3 g);
  bool queriesHitTriggers = true;

  size_t colliderCount() const { return colliderCount_; }
  size_t triggerPairCount() const { return triggerPairCount_; }

  // The enabled body a collider moves with: on its object or the nearest ancestor.
  static Rigidbody* FindBody(const Collider& c);
  // For the dispatcher's filter.
  bool SolidPairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;

 private:
  using PairKey = std::pair<uint64_t, uint64_t>;
  static PairKey KeyOf(const Collider& a, const Collider& b) {
    return a.id_ < b.id_ ? PairKey{a.id_, b.id_} : PairKey{b.id_, a.id_};
  }
  static int Clamp(int layer) { return layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

  enum class EventKind { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };
  struct Event {
    EventKind kind;
    Ref<Collider> a, b;
  };

  void Compact();
  void SyncColliders();
  void SyncMoved(Transform& moved);
  bool SyncCollider(Collider& c, bool force);
  void SyncBody(Rigidbody& rb);
  void RebuildBody(Rigidbody& rb);
  void Attach(Collider& c, Rigidbody* body);
  void UpdateStaticObject(Collider& c);
  void MarkDirty(Collider& c);
  void DropPairs(Collider& c);
  void Bury(std::unique_ptr<btCollisionShape> shape);
  void WriteBack();
  void EvaluateTriggers();
  void Reevaluate(Collider& a);
  bool TriggerPairAllowed(const Collider& a, const Collider& b) const;
  bool Overlaps(Collider& a, Collider& b);
  void EvaluateCollisions();
  void Deliver();
  Collider* ColliderOf(const btCollisionObject* o, int childIndex) const;

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> queryDispatcher_;
  std::unique_ptr<btNullPairCache> queryPairs_;
  std::unique_ptr<btDbvtBroadphase> queryBroadphase_;
  std::unique_ptr<btCollisionWorld> query_;
  std::unique_ptr<btCollisionDispatcher> dynamicsDispatcher_;
  std::unique_ptr<btDbvtBroadphase> dynamicsBroadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;

  std::vector<Collider*> colliders_;  // slot-indexed; null slots are compacted away
  std::vector<Rigidbody*> bodies_;
  size_t colliderCount_ = 0;
  bool compact_ = false;
  bool attachmentsDirty_ = false;
  std::vector<Collider*> dirty_;
  std::vector<std::unique_ptr<btCollisionShape>> graveyard_;  // shapes a compound may still name
  size_t triggerPairCount_ = 0;
  std::map<PairKey, std::pair<Collider*, Collider*>> collisionPairs_;
  std::vector<Event> events_;
  uint64_t nextId_ = 0;
  bool delivering_ = false;
  uint64_t syncedMoves_ = 0;   // Transform::ChangeCount at the last sync
  uint64_t syncedShapes_ = 0;  // ColliderShapes::ChangeCount at the last sync

  uint32_t ignoreMatrix_[32] = {};
  std::set<PairKey> ignoredPairs_;
  Vector3 gravity_{0, -9.81f, 0};
};

}  // namespace platform
