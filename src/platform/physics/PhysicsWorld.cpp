/*
 * Keeps two Bullet worlds in step with the scene: a query world with one object per collider, used
 * for ray casts and trigger overlaps, and a dynamics world with the rigid bodies and the solid
 * colliders that have no body. Components register through Add and Remove; the sync code then
 * compares each one with the state it last saw and updates only what differs. Step syncs,
 * simulates, writes poses back, syncs again, works out trigger and collision changes, and delivers
 * them last. Colliders feed bodies, so they are synced first. Replaced shapes wait in graveyard_
 * until no Bullet object can still point at them.
 */
#include "platform/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/loop/Loop.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/ShapeMath.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

// Overlaps shallower than this do not count: shapes that only touch (grid cells laid edge to
// edge) are not in a pair.
constexpr float kOverlapTolerance = 1e-5f;
// Contact points closer than this count as touching for collision callbacks.
constexpr float kTouchDistance = 0.01f;

// Stored as the user index of each Bullet object. It tells which type the user pointer must be
// cast to, so the index and the pointer have to be set together.
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

btTransform PoseOf(Vector3 p, Quaternion q) { return btTransform(Bt(q), Bt(p)); }
btTransform PoseOf(const Transform& t) { return PoseOf(t.position(), t.rotation()); }

// Bullet damps by (1 - d)^dt per step; the drag of the content slows by 1 / (1 + drag·dt).
float DragToDamping(float drag, float dt) {
  // Written as negated comparisons so that NaN also ends up as no damping.
  if (!(drag > 0) || !(dt > 0)) return 0;
  // Solves (1 - d)^dt = 1 / (1 + drag·dt) for d. With drag 1 and dt 0.02, d = 1 - 1.02^-50, about
  // 0.63, and 0.37^0.02 is again about 1 / 1.02.
  double d = 1.0 - std::pow(1.0 + static_cast<double>(drag) * dt, -1.0 / dt);
  return static_cast<float>(std::clamp(d, 0.0, 1.0));
}

bool SamePose(const btTransform& a, const btTransform& b) {
  // The distance is squared, so 1e-12 means one millionth of a unit. A quaternion and its negative
  // are the same rotation, hence the absolute value of the dot product.
  return (a.getOrigin() - b.getOrigin()).length2() < 1e-12f &&
         std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.0f) < 1e-7f;
}

// Lets the layer matrix and the ignored pairs decide which pairs reach Bullet's narrow phase. They
// are asked while pairs are dispatched, so a changed setting needs no pair to be re-added.
class FilteringDispatcher : public btCollisionDispatcher {
 public:
  FilteringDispatcher(btCollisionConfiguration* config, const PhysicsWorld* world)
      : btCollisionDispatcher(config), world_(world) {}
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    return btCollisionDispatcher::needsCollision(a, b) && world_->SolidPairAllowed(a, b);
  }

 private:
  const PhysicsWorld* world_;
};

PhysicsWorld*& Instance() {
  static PhysicsWorld* world = nullptr;
  return world;
}

// Keeps one throwing callback from stopping the rest of the delivery, which would also leave
// delivering_ set and block later steps. Only exceptions derived from std::exception are caught.
void CallSafely(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Exception(e);
  }
}

}  // namespace

// ---------------- lifetime ----------------

PhysicsWorld& PhysicsWorld::Get() {
  // The static runs once per process, so destroying and rebuilding the world does not register the
  // hooks a second time. The step hook checks Exists() so that a fixed step never creates a world.
  static const bool hooked = [] {
    Loop::AddHook(LoopPhase::FixedPhysics, [] {
      if (Exists()) Get().Step(Time::fixedDeltaTime());
    });
    Scene::RegisterReset([] { Destroy(); });
    return true;
  }();
  (void)hooked;
  if (!Instance()) Instance() = new PhysicsWorld();
  return *Instance();
}

bool PhysicsWorld::Exists() { return Instance() != nullptr; }

void PhysicsWorld::Destroy() {
  delete Instance();
  Instance() = nullptr;
}

// Everything is built in dependency order, because Bullet's worlds keep plain pointers to the
// dispatcher, broadphase, solver and configuration they are given. The destructor goes the other
// way.
PhysicsWorld::PhysicsWorld() {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  queryDispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  // The query world never pairs objects (our own pass does), so its broadphase keeps no pairs.
  queryPairs_ = std::make_unique<btNullPairCache>();
  queryBroadphase_ = std::make_unique<btDbvtBroadphase>(queryPairs_.get());
  // Deferred mode keeps the broadphase from looking for pairs each time an object is added or
  // moved.
  queryBroadphase_->m_deferedcollide = true;
  query_ = std::make_unique<btCollisionWorld>(queryDispatcher_.get(), queryBroadphase_.get(), config_.get());
  dynamicsDispatcher_ = std::make_unique<FilteringDispatcher>(config_.get(), this);
  dynamicsBroadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dynamicsDispatcher_.get(), dynamicsBroadphase_.get(),
                                                        solver_.get(), config_.get());
  dynamics_->setGravity(Bt(gravity_));
  // This is why code that moves an object outside the simulation has to call updateSingleAabb
  // itself; otherwise the broadphase would keep its old bounds.
  dynamics_->setForceUpdateAllAabbs(false);  // static objects are updated when they change
  // The counters start at the present values, so the first query does not take earlier changes for
  // new ones. Colliders that register later are synced in Add.
  syncedMoves_ = Transform::ChangeCount();
  syncedShapes_ = ColliderShapes::ChangeCount();
  Transform::WatchChanges(true);  // queries re-sync only the colliders under moved transforms
}

PhysicsWorld::~PhysicsWorld() {
  Transform::WatchChanges(false);
  // Detach whatever is still registered, so no component keeps a pointer into these worlds.
  for (Rigidbody* rb : bodies_) {
    if (!rb) continue;
    if (rb->simulated_) dynamics_->removeRigidBody(rb->body_.get());
    rb->simulated_ = false;
    rb->inWorld_ = false;
    rb->body_.reset();
    rb->compound_.reset();
    rb->placeholder_.reset();
    rb->children_.clear();
    rb->attached_.clear();
  }
  for (Collider* c : colliders_) {
    if (!c) continue;
    if (c->staticObject_) dynamics_->removeCollisionObject(c->staticObject_.get());
    if (c->queryObject_) query_->removeCollisionObject(c->queryObject_.get());
    c->staticObject_.reset();
    c->queryObject_.reset();
    c->shape_.reset();
    c->inWorld_ = false;
    c->dirty_ = false;
    c->body_ = nullptr;
    c->partners_.clear();
    // Ids are only meaningful within one world. Zero makes the next world hand out a fresh one in
    // Add or SetIgnorePair.
    c->id_ = 0;
  }
  // Each world is released before the parts it points to. The configuration goes last because both
  // dispatchers use its memory pools and algorithms.
  dynamics_.reset();
  solver_.reset();
  dynamicsBroadphase_.reset();
  dynamicsDispatcher_.reset();
  query_.reset();
  queryBroadphase_.reset();
  queryPairs_.reset();
  queryDispatcher_.reset();
  graveyard_.clear();
  config_.reset();
}

// ---------------- registration ----------------

void PhysicsWorld::Add(Collider& c) {
  if (c.inWorld_) return;
  // An id given earlier is kept, either by SetIgnorePair before the collider was registered or
  // from a time before it was removed. That keeps its ignored pairs valid.
  if (c.id_ == 0) c.id_ = ++nextId_;
  c.inWorld_ = true;
  c.slot_ = colliders_.size();
  colliders_.push_back(&c);
  ++colliderCount_;
  c.queryObject_ = std::make_unique<btCollisionObject>();
  c.queryObject_->setUserPointer(&c);
  c.queryObject_->setUserIndex(kColliderObject);
  c.body_ = nullptr;
  // Must come before addCollisionObject, which needs the shape and pose to compute the bounds. The
  // forced sync skips its own bounds update because the object is not in the broadphase yet.
  SyncCollider(c, true);
  query_->addCollisionObject(c.queryObject_.get());
  MarkDirty(c);
}

// Takes the collider out of both worlds and drops its trigger and collision pairs without exit
// events. The id and the ignored pairs stay, so enabling the collider again restores them; Forget
// removes those pairs too.
void PhysicsWorld::Remove(Collider& c) {
  if (!c.inWorld_) return;
  DropPairs(c);
  for (auto it = collisionPairs_.begin(); it != collisionPairs_.end();)
    it = (it->second.first == &c || it->second.second == &c) ? collisionPairs_.erase(it) : std::next(it);
  if (c.dirty_) {
    dirty_.erase(std::remove(dirty_.begin(), dirty_.end(), &c), dirty_.end());
    c.dirty_ = false;
  }
  // Cleared before Attach, because UpdateStaticObject reads it to decide that the static object
  // has to go.
  c.inWorld_ = false;
  Attach(c, nullptr);
  // A solid collider without a body leaves the dynamics world too (Attach changes nothing for it).
  UpdateStaticObject(c);
  query_->removeCollisionObject(c.queryObject_.get());
  c.queryObject_.reset();
  // The body's compound may point at this shape until it is rebuilt in the next SyncAll, so the
  // shape is not freed here.
  Bury(std::move(c.shape_));
  // The slot is emptied, not erased, so that the slot numbers of the other colliders stay right
  // until Compact runs.
  if (c.slot_ < colliders_.size() && colliders_[c.slot_] == &c) colliders_[c.slot_] = nullptr;
  compact_ = true;
  --colliderCount_;
}

void PhysicsWorld::Forget(Collider& c) {
  Remove(c);
  if (c.id_ == 0) return;
  for (auto it = ignoredPairs_.begin(); it != ignoredPairs_.end();)
    it = (it->first == c.id_ || it->second == c.id_) ? ignoredPairs_.erase(it) : std::next(it);
}

// Creates the Bullet body but does not put it into the dynamics world. rebuild_ makes the next
// SyncBody do that, once the colliders below it have been attached.
void PhysicsWorld::Add(Rigidbody& rb) {
  if (rb.inWorld_) return;
  rb.inWorld_ = true;
  rb.slot_ = bodies_.size();
  bodies_.push_back(&rb);
  rb.placeholder_ = std::make_unique<btSphereShape>(0.01f);
  // Bullet treats mass 0 as immovable, so a body that is not kinematic gets at least 1e-4.
  btRigidBody::btRigidBodyConstructionInfo info(rb.isKinematic ? 0.0f : std::max(rb.mass, 1e-4f), nullptr,
                                                rb.placeholder_.get(), btVector3(0, 0, 0));
  info.m_friction = 0.6f;
  info.m_restitution = 0.0f;
  info.m_startWorldTransform = PoseOf(rb.transform());
  rb.body_ = std::make_unique<btRigidBody>(info);
  rb.body_->setUserPointer(&rb);
  rb.body_->setUserIndex(kBodyObject);
  // Starts from the velocities kept in the component, which Remove fills from the Bullet body, so
  // motion survives a removal and a later Add.
  rb.body_->setLinearVelocity(Bt(rb.velocity_));
  rb.body_->setAngularVelocity(Bt(rb.angularVelocity_));
  rb.body_->setSleepingThresholds(0.05f, 0.05f);
  rb.seenVersion_ = 0;
  rb.rebuild_ = true;
  // Colliders that are already registered may belong to this body now; the next SyncColliders
  // looks up the body of each again.
  attachmentsDirty_ = true;
}

void PhysicsWorld::Remove(Rigidbody& rb) {
  if (!rb.inWorld_) return;
  if (rb.body_) {
    rb.velocity_ = Us(rb.body_->getLinearVelocity());
    rb.angularVelocity_ = Us(rb.body_->getAngularVelocity());
  }
  // A copy, because Attach erases from rb.attached_ while this loop runs.
  std::vector<Collider*> attached = rb.attached_;
  for (Collider* c : attached) {
    // Until the next sync a solid collider becomes a static object. attachmentsDirty_, set below,
    // then lets it find another body further up.
    Attach(*c, nullptr);
    MarkDirty(*c);
  }
  for (auto it = collisionPairs_.begin(); it != collisionPairs_.end();) {
    bool involved = std::find(attached.begin(), attached.end(), it->second.first) != attached.end() ||
                    std::find(attached.begin(), attached.end(), it->second.second) != attached.end();
    it = involved ? collisionPairs_.erase(it) : std::next(it);
  }
  if (rb.simulated_) dynamics_->removeRigidBody(rb.body_.get());
  rb.simulated_ = false;
  rb.body_.reset();
  Bury(std::move(rb.compound_));
  Bury(std::move(rb.placeholder_));
  rb.children_.clear();
  rb.inWorld_ = false;
  if (rb.slot_ < bodies_.size() && bodies_[rb.slot_] == &rb) bodies_[rb.slot_] = nullptr;
  compact_ = true;
  attachmentsDirty_ = true;
}

// Parks a shape instead of freeing it, since compounds and contact data may still refer to it.
// SyncAll empties the list after all bodies are synced.
void PhysicsWorld::Bury(std::unique_ptr<btCollisionShape> shape) {
  if (shape) graveyard_.push_back(std::move(shape));
}

// Closes the gaps left by Remove while keeping the order, and renumbers the slots. [A, empty, C]
// becomes [A, C] with C moving from slot 2 to slot 1.
void PhysicsWorld::Compact() {
  if (!compact_) return;
  compact_ = false;
  size_t w = 0;
  for (size_t r = 0; r < colliders_.size(); ++r) {
    if (!colliders_[r]) continue;
    colliders_[r]->slot_ = w;
    colliders_[w++] = colliders_[r];
  }
  colliders_.resize(w);
  w = 0;
  for (size_t r = 0; r < bodies_.size(); ++r) {
    if (!bodies_[r]) continue;
    bodies_[r]->slot_ = w;
    bodies_[w++] = bodies_[r];
  }
  bodies_.resize(w);
}

// Queues a collider for the next trigger evaluation. The flag keeps it from being queued twice,
// and a collider outside the world is not queued at all.
void PhysicsWorld::MarkDirty(Collider& c) {
  if (c.dirty_ || !c.inWorld_) return;
  c.dirty_ = true;
  dirty_.push_back(&c);
}

// ---------------- sync ----------------

Rigidbody* PhysicsWorld::FindBody(const Collider& c) {
  // The search starts at the collider's own object and goes up, so the nearest registered body
  // wins. Bodies that are not in the world are passed over.
  for (const Transform* t = &c.transform(); t; t = t->parent())
    for (auto& comp : t->gameObject().components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()))
        if (rb->inWorld_) return rb;
  return nullptr;
}

void PhysicsWorld::Attach(Collider& c, Rigidbody* body) {
  if (c.body_ == body) {
    // No change of body, but a collider leaving the world still gives up its static object
    // (made when its body left first, as when a whole object is deactivated).
    UpdateStaticObject(c);
    return;
  }
  if (c.body_) {
    auto& list = c.body_->attached_;
    list.erase(std::remove(list.begin(), list.end(), &c), list.end());
    // children_ is cut as well so that no removed collider is left in it. Its indices then no
    // longer match the compound's, which is why rebuild_ has to be set along with it.
    auto& kids = c.body_->children_;
    kids.erase(std::remove(kids.begin(), kids.end(), &c), kids.end());
    c.body_->rebuild_ = true;
  }
  c.body_ = body;
  if (body) {
    body->attached_.push_back(&c);
    body->rebuild_ = true;
  }
  UpdateStaticObject(c);
}

// Brings the static object into line with the collider's present state. One exists only for a
// registered, solid collider that has a shape and no body; calling this again without a change is
// harmless.
void PhysicsWorld::UpdateStaticObject(Collider& c) {
  bool wanted = c.inWorld_ && !c.isTrigger && !c.body_ && c.shape_;
  if (!wanted) {
    if (c.staticObject_) {
      dynamics_->removeCollisionObject(c.staticObject_.get());
      c.staticObject_.reset();
    }
    return;
  }
  if (!c.staticObject_) {
    c.staticObject_ = std::make_unique<btCollisionObject>();
    c.staticObject_->setUserPointer(&c);
    c.staticObject_->setUserIndex(kColliderObject);
    c.staticObject_->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    c.staticObject_->setFriction(1.0f);
    c.staticObject_->setRestitution(0.0f);
    c.staticObject_->setCollisionShape(c.shape_.get());
    c.staticObject_->setWorldTransform(PoseOf(c.worldPosition_, c.worldRotation_));
    // Static objects meet everything except other static ones, so level geometry makes no pairs
    // with itself.
    dynamics_->addCollisionObject(c.staticObject_.get(), btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    return;
  }
  if (c.staticObject_->getCollisionShape() != c.shape_.get()) {
    c.staticObject_->setCollisionShape(c.shape_.get());
    // Contact algorithms cached for the old shape must not outlive it.
    if (btBroadphaseProxy* proxy = c.staticObject_->getBroadphaseHandle())
      dynamicsBroadphase_->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dynamicsDispatcher_.get());
  }
  c.staticObject_->setWorldTransform(PoseOf(c.worldPosition_, c.worldRotation_));
  dynamics_->updateSingleAabb(c.staticObject_.get());
}

// Compares the collider with what was seen last and updates its shape, pose, bounds and
// attachment. Returns false when nothing differed. With force it does the full work regardless, as
// Add needs for a new object.
bool PhysicsWorld::SyncCollider(Collider& c, bool force) {
  Transform& t = c.transform();
  uint64_t version = t.version();
  const void* parent = t.parent();
  // The parent is compared too, since a collider placed under another object may belong to another
  // body.
  bool moved = force || version != c.seenVersion_ || parent != c.seenParent_;
  Collider::ShapeDesc desc = c.Desc();
  int layer = c.gameObject().layer();
  if (!moved) {
    if (attachmentsDirty_) {
      // A body appeared or went away somewhere: only colliders whose body changed are touched.
      Rigidbody* body = FindBody(c);
      if (body != c.body_) {
        Attach(c, body);
        MarkDirty(c);
      }
    }
    if (desc == c.seenDesc_ && c.isTrigger == c.seenTrigger_ && layer == c.seenLayer_) return false;
  }

  // The world scale is only computed again after a move; otherwise the last one still holds.
  Vector3 scale = moved ? t.lossyScale() : c.seenScale_;
  bool reshape = force || !c.shape_ || !(desc == c.seenDesc_) || !(scale == c.seenScale_);
  bool triggerChanged = c.isTrigger != c.seenTrigger_;
  c.seenVersion_ = version;
  c.seenParent_ = parent;
  c.seenDesc_ = desc;
  c.seenScale_ = scale;
  c.seenTrigger_ = c.isTrigger;
  c.seenLayer_ = layer;

  ShapePose pose = ComputeShapePose(desc, t.position(), t.rotation(), scale);
  c.worldPosition_ = pose.position;
  c.worldRotation_ = pose.rotation;
  c.seenAxisAligned_ = IsAxisAligned(pose.rotation);
  if (reshape) {
    // The old shape may still be in use by the body's compound or the static object. Both are
    // switched over later, so it must outlive this call.
    Bury(std::move(c.shape_));
    c.halfExtents_ = pose.halfExtents;
    switch (desc.type) {
      case Collider::ShapeType::Box:
        c.shape_ = std::make_unique<btBoxShape>(Bt(pose.halfExtents));
        break;
      case Collider::ShapeType::Sphere:
        c.shape_ = std::make_unique<btSphereShape>(pose.halfExtents.x);
        break;
      case Collider::ShapeType::Capsule:
        // Bullet's capsule height covers only the part between the two end spheres, so
        // halfExtents.y is half of that part. Radius 0.5 and y 0.5 make a capsule 2 units tall.
        c.shape_ = std::make_unique<btCapsuleShape>(pose.halfExtents.x, 2.0f * pose.halfExtents.y);
        break;
    }
    c.queryObject_->setCollisionShape(c.shape_.get());
  }
  btTransform world = PoseOf(c.worldPosition_, c.worldRotation_);
  c.queryObject_->setWorldTransform(world);
  btVector3 mn, mx;
  c.shape_->getAabb(world, mn, mx);
  c.aabbMin_ = Us(mn);
  c.aabbMax_ = Us(mx);
  // A forced sync comes from Add, where the query object has no broadphase entry to update.
  if (!force) query_->updateSingleAabb(c.queryObject_.get());

  if (moved) Attach(c, FindBody(c));
  if (c.body_) {
    if (reshape || triggerChanged) {
      c.body_->rebuild_ = true;
    } else if (!c.body_->rebuild_) {
      // A collider on a descendant of the body may have moved relative to it.
      auto& kids = c.body_->children_;
      auto it = std::find(kids.begin(), kids.end(), &c);
      if (it != kids.end()) {
        int index = static_cast<int>(it - kids.begin());
        // Uses the body's transform and not its Bullet pose, which SyncBody updates only later.
        // When body and collider move together the relative pose stays the same and the compound
        // is left alone.
        btTransform rel = PoseOf(c.body_->transform()).inverse() * world;
        if (!SamePose(rel, c.body_->compound_->getChildTransform(index)))
          c.body_->compound_->updateChildTransform(index, rel, true);
      }
    }
  }
  UpdateStaticObject(c);
  // Bounds, shape, trigger flag or layer may have changed, and each of them can start or end a
  // trigger pair.
  MarkDirty(c);
  return true;
}

// Builds the compound shape from the attached colliders and applies all settings again. The body
// is out of the dynamics world meanwhile, because addRigidBody chooses the collision group from
// the flags and computes the bounds from the shape.
void PhysicsWorld::RebuildBody(Rigidbody& rb) {
  btRigidBody& body = *rb.body_;
  if (rb.simulated_) {
    dynamics_->removeRigidBody(&body);
    rb.simulated_ = false;
  }
  std::vector<Collider*> solid, triggers;
  for (Collider* c : rb.attached_) (c->isTrigger ? triggers : solid).push_back(c);
  auto byId = [](const Collider* a, const Collider* b) { return a->id_ < b->id_; };
  // Sorting by id makes the child order, and with it the simulation, independent of the order in
  // which colliders were attached.
  std::sort(solid.begin(), solid.end(), byId);
  std::sort(triggers.begin(), triggers.end(), byId);
  bool noContact = solid.empty();
  // Solid colliders alone make up the shape when there are some. With triggers only, these provide
  // size and inertia, and the no-contact flag below keeps them from pushing anything.
  rb.children_ = noContact ? triggers : solid;

  auto compound = std::make_unique<btCompoundShape>(false);
  btTransform bodyPose = PoseOf(rb.transform());
  btTransform inverse = bodyPose.inverse();
  float minExtent = 1e9f;
  for (Collider* c : rb.children_) {
    compound->addChildShape(inverse * PoseOf(c->worldPosition_, c->worldRotation_), c->shape_.get());
    Vector3 h = c->halfExtents_;
    // The thinnest half size: the smallest side of a box, the radius of a sphere or capsule.
    float e = c->seenDesc_.type == Collider::ShapeType::Box ? std::min({h.x, h.y, h.z}) : h.x;
    minExtent = std::min(minExtent, e);
  }
  // Without colliders the tiny sphere stands in, so Bullet still gets a usable shape and inertia.
  if (rb.children_.empty()) {
    compound->addChildShape(btTransform::getIdentity(), rb.placeholder_.get());
    minExtent = 0.01f;
  }
  body.setCollisionShape(compound.get());
  // Buried only after the body points at the new compound.
  Bury(std::move(rb.compound_));
  rb.compound_ = std::move(compound);

  int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (noContact) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (rb.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body.setCollisionFlags(flags);
  float dt = Time::fixedDeltaTime();
  if (rb.isKinematic) {
    body.setMassProps(0, btVector3(0, 0, 0));
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    // Forced, because the ordinary setter refuses to leave DISABLE_DEACTIVATION; a body that stops
    // being kinematic needs the same in the other branch.
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    float mass = std::max(rb.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    rb.compound_->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
    body.setDamping(DragToDamping(rb.drag, dt), DragToDamping(rb.angularDrag, dt));
    body.setAngularFactor(rb.freezeRotation ? 0.0f : 1.0f);
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0);
    // Continuous collision starts once a step moves the body more than half its thinnest half
    // size. For a box with half sizes 0.5, 0.1, 0.5 that is 0.05, swept with a sphere of radius
    // 0.04.
    body.setCcdMotionThreshold(minExtent * 0.5f);
    body.setCcdSweptSphereRadius(minExtent * 0.4f);
  }
  body.updateInertiaTensor();
  int bodyFlags = body.getFlags();
  if (rb.useGravity) bodyFlags &= ~BT_DISABLE_WORLD_GRAVITY;
  else bodyFlags |= BT_DISABLE_WORLD_GRAVITY;
  // Has to be set before addRigidBody, which gives the world's gravity to each dynamic body
  // without this flag.
  body.setFlags(bodyFlags);
  body.setWorldTransform(bodyPose);
  body.setInterpolationWorldTransform(bodyPose);
  dynamics_->addRigidBody(&body);
  // With the flag set, addRigidBody leaves the body's own gravity as it was, so a value from
  // before useGravity was switched off is cleared here.
  if (!rb.useGravity) body.setGravity(btVector3(0, 0, 0));
  rb.simulated_ = true;
  rb.seenSettings_ = rb.Current();
  rb.seenVersion_ = rb.transform().version();
  rb.rebuild_ = false;
}

void PhysicsWorld::SyncBody(Rigidbody& rb) {
  // A rebuild also takes over the transform's pose, so nothing is left to do after it.
  if (rb.rebuild_ || !(rb.Current() == rb.seenSettings_)) {
    RebuildBody(rb);
    return;
  }
  uint64_t version = rb.transform().version();
  if (version == rb.seenVersion_) return;
  // Moved by the game: the body goes where its transform says, keeping its velocity.
  rb.seenVersion_ = version;
  btTransform pose = PoseOf(rb.transform());
  rb.body_->setWorldTransform(pose);
  rb.body_->setInterpolationWorldTransform(pose);
  if (rb.simulated_) dynamics_->updateSingleAabb(rb.body_.get());
  // A sleeping body has to be woken, or it would hang in its new place.
  if (!rb.isKinematic) rb.body_->activate(true);
}

void PhysicsWorld::SyncColliders() {
  // Taken first: the sync itself moves nothing, so the list starts empty for the next one.
  Transform::TakeChanged();
  syncedMoves_ = Transform::ChangeCount();
  syncedShapes_ = ColliderShapes::ChangeCount();
  Compact();
  for (size_t i = 0; i < colliders_.size(); ++i)
    if (Collider* c = colliders_[i]) SyncCollider(*c, false);
  // Cleared after the loop, because SyncCollider reads it to decide whether to look for a new
  // body.
  attachmentsDirty_ = false;
}

// The full sync. Colliders come first since they set rebuild_ on their bodies. The graveyard is
// emptied last, when the rebuilt compounds no longer point at the old shapes.
void PhysicsWorld::SyncAll() {
  SyncColliders();
  for (size_t i = 0; i < bodies_.size(); ++i)
    if (Rigidbody* rb = bodies_[i]) SyncBody(*rb);
  graveyard_.clear();
}

// Covers the whole subtree, because moving an object moves every collider below it. Colliders that
// turn out unchanged return early in SyncCollider.
void PhysicsWorld::SyncMoved(Transform& moved) {
  for (const auto& comp : moved.gameObject().components())
    if (auto* c = dynamic_cast<Collider*>(comp.get()))
      if (c->inWorld_) SyncCollider(*c, false);
  for (Transform* child : moved.children()) SyncMoved(*child);
}

// The cheap sync before a ray cast. A changed shape or attachment means a pass over all colliders;
// otherwise only the subtrees of moved transforms are visited. Bodies are left for the next
// SyncAll, as ray casts look only at the query world.
void PhysicsWorld::SyncForQuery() {
  if (attachmentsDirty_ || syncedShapes_ != ColliderShapes::ChangeCount()) {
    SyncColliders();
    return;
  }
  if (syncedMoves_ == Transform::ChangeCount()) return;
  syncedMoves_ = Transform::ChangeCount();
  for (const Ref<Transform>& moved : Transform::TakeChanged())
    if (Transform* t = moved.Get()) SyncMoved(*t);
}

// ---------------- step ----------------

void PhysicsWorld::WriteBack() {
  for (Rigidbody* rb : bodies_) {
    // Kinematic bodies follow their transform, and sleeping ones have not moved, so neither is
    // written.
    if (!rb || !rb->simulated_ || rb->isKinematic || !rb->body_->isActive()) continue;
    const btTransform& pose = rb->body_->getWorldTransform();
    rb->transform().SetPositionAndRotation(Us(pose.getOrigin()), Us(pose.getRotation()));
    // Remembers the version made by this write, so that SyncBody does not take it for a move by
    // the game and set the pose again.
    rb->seenVersion_ = rb->transform().version();
  }
}

void PhysicsWorld::Step(float dt) {
  // A callback that leads to another step would change pairs and events in the middle of a
  // delivery.
  if (delivering_) return;
  SyncAll();
  bool dynamic = false;
  for (Rigidbody* rb : bodies_)
    if (rb && rb->simulated_ && !rb->isKinematic) dynamic = true;
  if (dynamic) {
    // Zero substeps makes Bullet take exactly one step of dt, without saving up time or
    // interpolating. The fixed loop already provides even steps.
    dynamics_->stepSimulation(dt, 0, dt);
    WriteBack();
    // Colliders follow their bodies to the new poses, so the triggers below are judged on where
    // things are now.
    SyncAll();
  }
  EvaluateTriggers();
  // Pairs from an earlier step are still compared when no dynamic body is left, so that they can
  // get their exit.
  if (dynamic || !collisionPairs_.empty()) EvaluateCollisions();
  Deliver();
}

// At least one side must be a trigger. Colliders on the same object or the same body never pair,
// and the layer matrix and ignored pairs have the last word.
bool PhysicsWorld::TriggerPairAllowed(const Collider& a, const Collider& b) const {
  if (!a.isTrigger && !b.isTrigger) return false;
  if (&a.gameObject() == &b.gameObject()) return false;
  if (a.body_ && a.body_ == b.body_) return false;
  if (!LayersCollide(a.gameObject().layer(), b.gameObject().layer())) return false;
  return ignoredPairs_.empty() || !ignoredPairs_.count(KeyOf(a, b));
}

namespace {
struct DeepestContact : btCollisionWorld::ContactResultCallback {
  float deepest = 1e30f;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    deepest = std::min(deepest, static_cast<float>(cp.getDistance()));
    // Bullet reports negative distances for penetration, so the smallest value is the deepest
    // contact.
    return 0;
  }
};

struct AabbCollector : btBroadphaseAabbCallback {
  std::vector<Collider*>* out;
  bool process(const btBroadphaseProxy* proxy) override {
    auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
    out->push_back(static_cast<Collider*>(obj->getUserPointer()));
    return true;
  }
};
}  // namespace

bool PhysicsWorld::Overlaps(Collider& a, Collider& b) {
  // First compares the bounds. Boxes spanning 0..1 and 1..2 on an axis only touch: 1 >= 1 -
  // 0.00001 holds, so they don't overlap.
  for (int i = 0; i < 3; ++i)
    if (a.aabbMin_[i] >= b.aabbMax_[i] - kOverlapTolerance || b.aabbMin_[i] >= a.aabbMax_[i] - kOverlapTolerance)
      return false;
  using Type = Collider::ShapeType;
  Type ta = a.seenDesc_.type, tb = b.seenDesc_.type;
  if (ta == Type::Box && tb == Type::Box) {
    if (a.seenAxisAligned_ && b.seenAxisAligned_) return true;  // axis-aligned boxes are their bounds
    return BoxPenetration(a.worldPosition_, a.worldRotation_, a.halfExtents_, b.worldPosition_, b.worldRotation_,
                          b.halfExtents_) > kOverlapTolerance;
  }
  if (ta == Type::Sphere || tb == Type::Sphere) {
    Collider& sphere = ta == Type::Sphere ? a : b;
    Collider& other = ta == Type::Sphere ? b : a;
    float depth = 0;
    // When this returns false the pair goes on to Bullet's own test below, as do capsules against
    // boxes or other capsules.
    if (SpherePenetration(sphere.worldPosition_, sphere.halfExtents_.x, other.seenDesc_.type, other.worldPosition_,
                          other.worldRotation_, other.halfExtents_, depth))
      return depth > kOverlapTolerance;
  }
  DeepestContact result;
  query_->contactPairTest(a.queryObject_.get(), b.queryObject_.get(), result);
  return result.deepest < -kOverlapTolerance;
}

// Finds the present trigger partners of one collider and turns the difference from the recorded
// ones into events. Both sides' lists are updated at once, so when the partner is evaluated later
// in the same pass the change is not reported again.
void PhysicsWorld::Reevaluate(Collider& a) {
  std::vector<Collider*> candidates;
  AabbCollector collect;
  collect.out = &candidates;
  queryBroadphase_->aabbTest(Bt(a.aabbMin_), Bt(a.aabbMax_), collect);
  auto byId = [](const Collider* x, const Collider* y) { return x->id_ < y->id_; };
  std::sort(candidates.begin(), candidates.end(), byId);
  std::vector<Collider*> now;
  for (Collider* b : candidates)
    if (b != &a && b->inWorld_ && TriggerPairAllowed(a, *b) && Overlaps(a, *b)) now.push_back(b);
  std::vector<Collider*> before = a.partners_;
  std::sort(before.begin(), before.end(), byId);

  std::vector<Collider*> gone, added;
  // set_difference needs both lists in the same order, hence the sorting by id. Before {2, 5} and
  // now {5, 7} gives 2 as gone and 7 as added.
  std::set_difference(before.begin(), before.end(), now.begin(), now.end(), std::back_inserter(gone), byId);
  std::set_difference(now.begin(), now.end(), before.begin(), before.end(), std::back_inserter(added), byId);
  for (Collider* b : gone) {
    a.partners_.erase(std::remove(a.partners_.begin(), a.partners_.end(), b), a.partners_.end());
    b->partners_.erase(std::remove(b->partners_.begin(), b->partners_.end(), &a), b->partners_.end());
    --triggerPairCount_;
    events_.push_back({EventKind::TriggerExit, Ref<Collider>(&a), Ref<Collider>(b)});
  }
  for (Collider* b : added) {
    a.partners_.push_back(b);
    b->partners_.push_back(&a);
    ++triggerPairCount_;
    events_.push_back({EventKind::TriggerEnter, Ref<Collider>(&a), Ref<Collider>(b)});
  }
}

// Ends all trigger pairs of a collider from both sides without queuing exits.
void PhysicsWorld::DropPairs(Collider& c) {
  for (Collider* p : c.partners_) {
    p->partners_.erase(std::remove(p->partners_.begin(), p->partners_.end(), &c), p->partners_.end());
    --triggerPairCount_;
  }
  c.partners_.clear();
}

// Looks only at colliders marked since the last pass: a pair in which neither side changed cannot
// have started or ended. Going by id keeps the event order repeatable.
void PhysicsWorld::EvaluateTriggers() {
  if (dirty_.empty()) return;
  std::vector<Collider*> work = std::move(dirty_);
  dirty_.clear();
  std::sort(work.begin(), work.end(), [](const Collider* x, const Collider* y) { return x->id_ < y->id_; });
  // The flags are cleared along with the list; a flag left set would keep MarkDirty from queuing
  // that collider again.
  for (Collider* c : work) c->dirty_ = false;
  for (Collider* c : work)
    if (c->inWorld_) Reevaluate(*c);
  // Keep the query tree balanced as colliders move.
  queryBroadphase_->m_sets[0].optimizeIncremental(4);
  queryBroadphase_->m_sets[1].optimizeIncremental(4);
}

// Maps one side of a contact back to a collider. For a body, the child index picks from children_,
// which has the same order as the compound; an index outside it falls back to the first child.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject* o, int childIndex) const {
  if (o->getUserIndex() == kColliderObject) return static_cast<Collider*>(o->getUserPointer());
  if (o->getUserIndex() != kBodyObject) return nullptr;
  auto* rb = static_cast<Rigidbody*>(o->getUserPointer());
  if (rb->children_.empty() || (rb->body_->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
    return nullptr;
  if (childIndex >= 0 && childIndex < static_cast<int>(rb->children_.size()))
    return rb->children_[static_cast<size_t>(childIndex)];
  return rb->children_.front();
}

// Collects the touching pairs from Bullet's contact data and compares them with those of the last
// step. The maps are ordered by key, so events come in a repeatable order, with all exits before
// the enters.
void PhysicsWorld::EvaluateCollisions() {
  std::map<PairKey, std::pair<Collider*, Collider*>> now;
  int n = dynamicsDispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dynamicsDispatcher_->getManifoldByIndexInternal(i);
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btManifoldPoint& pt = m->getContactPoint(p);
      if (pt.getDistance() > kTouchDistance) continue;
      Collider* a = ColliderOf(m->getBody0(), pt.m_index0);
      Collider* b = ColliderOf(m->getBody1(), pt.m_index1);
      if (!a || !b || a == b || !a->inWorld_ || !b->inWorld_) continue;
      // The lower id goes first whichever way round Bullet stores the pair. emplace keeps the
      // first entry, so several contact points still make one pair.
      if (a->id_ > b->id_) std::swap(a, b);
      now.emplace(KeyOf(*a, *b), std::make_pair(a, b));
    }
  }
  for (auto& [key, pair] : collisionPairs_)
    if (!now.count(key)) events_.push_back({EventKind::CollisionExit, Ref<Collider>(pair.first), Ref<Collider>(pair.second)});
  for (auto& [key, pair] : now)
    if (!collisionPairs_.count(key))
      events_.push_back({EventKind::CollisionEnter, Ref<Collider>(pair.first), Ref<Collider>(pair.second)});
  collisionPairs_ = std::move(now);
}

// Sends each event to the first collider's side and then to the second's. Every side gets the
// callbacks on its own object and, when the body sits on another object, on that one too.
void PhysicsWorld::Deliver() {
  if (events_.empty()) return;
  // Moved to a local list, so that nothing a callback does can change the list being walked.
  std::vector<Event> events = std::move(events_);
  events_.clear();
  delivering_ = true;
  auto send = [](Collider& self, Collider& other, EventKind kind) {
    // Refs throughout: a callback may destroy any of these at once.
    std::vector<Ref<GameObject>> targets{Ref<GameObject>(&self.gameObject())};
    if (self.body_ && &self.body_->gameObject() != &self.gameObject()) targets.emplace_back(&self.body_->gameObject());
    Ref<Collider> otherRef(&other);
    for (auto& target : targets) {
      GameObject* obj = target.Get();
      if (!obj || !obj->activeInHierarchy()) continue;
      // A snapshot, because a callback may add or remove components on this object.
      std::vector<Ref<Component>> comps;
      comps.reserve(obj->components().size());
      for (auto& comp : obj->components()) comps.emplace_back(comp.get());
      for (auto& ref : comps) {
        Component* comp = ref.Get();
        Collider* o = otherRef.Get();
        // Once the other collider is destroyed there is nothing left to pass on, so the remaining
        // components are skipped.
        if (!o) return;
        if (!comp || !comp->awakened()) continue;
        CallSafely([&] {
          switch (kind) {
            case EventKind::TriggerEnter: comp->OnTriggerEnter(*o); break;
            case EventKind::TriggerExit: comp->OnTriggerExit(*o); break;
            case EventKind::CollisionEnter: comp->OnCollisionEnter(*o); break;
            case EventKind::CollisionExit: comp->OnCollisionExit(*o); break;
          }
        });
      }
    }
  };
  for (auto& e : events) {
    if (Collider* a = e.a.Get())
      if (Collider* b = e.b.Get()) send(*a, *b, e.kind);
    // Both are looked up again, as the callbacks of the first side may have destroyed either one.
    if (Collider* b = e.b.Get())
      if (Collider* a = e.a.Get()) send(*b, *a, e.kind);
  }
  delivering_ = false;
}

// ---------------- queries ----------------

namespace {
struct RayCollector : btBroadphaseRayCallback {
  std::vector<Collider*>* out;
  // Fills in the fields that Bullet's tree walk reads: inverse direction, its signs and the ray
  // length. From the origin to (0, 0, 10) the inverse is (large, large, 1) and the length 10.
  RayCollector(const btVector3& from, const btVector3& to, std::vector<Collider*>* o) : out(o) {
    btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1.0f / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = dir.dot(to - from);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
    out->push_back(static_cast<Collider*>(obj->getUserPointer()));
    return true;
  }
};
}  // namespace

// Narrows the colliders down with the broadphase tree and then tests each shape exactly. The
// output arguments are written only when there is a hit.
bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int32_t mask,
                           QueryTriggerInteraction q, std::vector<RaycastHit>* all, RaycastHit* closest) {
  SyncForQuery();
  Vector3 dir = direction.normalized();
  // The negated comparison turns away NaN as well as zero and negative distances.
  if (dir.sqrMagnitude() == 0 || !(maxDistance > 0) || colliderCount_ == 0) return false;
  // An unbounded ray ends where it leaves the world's bounds.
  btVector3 worldMin, worldMax;
  queryBroadphase_->getBroadphaseAabb(worldMin, worldMax);
  float exit = 0;
  // The bounds are widened by one unit on each side. With an infinite maxDistance and an exit at
  // 42, far becomes 42, which keeps the end point finite.
  if (!RayBoxExit(origin, dir, Us(worldMin) - Vector3::one(), Us(worldMax) + Vector3::one(), exit)) return false;
  float far = std::min(maxDistance, exit);
  bool hitTriggers = q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);

  std::vector<Collider*> candidates;
  btVector3 from = Bt(origin), to = Bt(origin + dir * far);
  RayCollector collect(from, to, &candidates);
  queryBroadphase_->rayTest(from, to, collect);
  // The order of the tree walk depends on how the tree was built; sorting by id makes ties between
  // equal distances come out the same each time.
  std::sort(candidates.begin(), candidates.end(), [](const Collider* x, const Collider* y) { return x->id_ < y->id_; });
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());

  std::vector<RaycastHit> hits;
  for (Collider* c : candidates) {
    // Trigger flag and layer are read live here, so changing either takes effect without a sync.
    if (!c->inWorld_ || (c->isTrigger && !hitTriggers)) continue;
    if (!(mask & (1 << Clamp(c->gameObject().layer())))) continue;
    float t = 0;
    Vector3 normal;
    if (!RayShape(c->seenDesc_.type, c->worldPosition_, c->worldRotation_, c->halfExtents_, origin, dir, far, t, normal))
      continue;
    RaycastHit hit;
    hit.distance = t;
    hit.point = origin + dir * t;
    hit.normal = normal;
    hit.collider = Ref<Collider>(c);
    if (closest && !all) {
      // Strictly less, so of two hits at the same distance the collider with the lower id is kept.
      if (hits.empty() || t < hits[0].distance) hits.assign(1, hit);
    } else {
      hits.push_back(hit);
    }
  }
  if (hits.empty()) return false;
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
  if (closest) *closest = hits.front();
  if (all) *all = std::move(hits);
  return true;
}

// ---------------- settings ----------------

void PhysicsWorld::SetIgnoreLayers(int a, int b, bool ignore) {
  a = Clamp(a);
  b = Clamp(b);
  // Nothing to do when the matrix already says so, which spares the walk over all colliders.
  if (ignore == !LayersCollide(a, b)) return;
  if (ignore) {
    // The matrix is kept symmetric so that the order of the layers doesn't matter. Ignoring 8 and
    // 9 sets bit 9 (512) in row 8 and bit 8 (256) in row 9.
    ignoreMatrix_[a] |= 1u << b;
    ignoreMatrix_[b] |= 1u << a;
  } else {
    ignoreMatrix_[a] &= ~(1u << b);
    ignoreMatrix_[b] &= ~(1u << a);
  }
  for (Collider* c : colliders_) {
    if (!c) continue;
    int layer = c->gameObject().layer();
    if (layer != a && layer != b) continue;
    if (!ignore) {
      // Overlaps that already exist are found again at the next step and reported as enters.
      MarkDirty(*c);
      continue;
    }
    // Pairs the matrix now forbids end silently, as with IgnoreCollision.
    std::vector<Collider*> partners = c->partners_;
    for (Collider* p : partners) {
      if (TriggerPairAllowed(*c, *p)) continue;
      c->partners_.erase(std::remove(c->partners_.begin(), c->partners_.end(), p), c->partners_.end());
      p->partners_.erase(std::remove(p->partners_.begin(), p->partners_.end(), c), p->partners_.end());
      --triggerPairCount_;
    }
  }
}

void PhysicsWorld::SetIgnorePair(Collider& a, Collider& b, bool ignore) {
  // Ids are given out here too, so a pair can be ignored before either collider is registered; Add
  // keeps an id that is already set.
  if (a.id_ == 0) a.id_ = ++nextId_;
  if (b.id_ == 0) b.id_ = ++nextId_;
  PairKey key = KeyOf(a, b);
  if (ignore) {
    if (!ignoredPairs_.insert(key).second) return;
    auto it = std::find(a.partners_.begin(), a.partners_.end(), &b);
    if (it != a.partners_.end()) {
      a.partners_.erase(it);
      b.partners_.erase(std::remove(b.partners_.begin(), b.partners_.end(), &a), b.partners_.end());
      --triggerPairCount_;
    }
    // Removing the record here means EvaluateCollisions finds nothing to end, so no exit is sent.
    collisionPairs_.erase(key);
  } else {
    if (!ignoredPairs_.erase(key)) return;
    MarkDirty(a);
    MarkDirty(b);
  }
}

bool PhysicsWorld::IsPairIgnored(const Collider& a, const Collider& b) const {
  // A collider without an id has never been part of an ignored pair.
  if (a.id_ == 0 || b.id_ == 0) return false;
  return ignoredPairs_.count(KeyOf(a, b)) > 0;
}

// Answers for the dispatcher whether two objects may touch. A body counts with the layer of its
// own object, not those of its colliders.
bool PhysicsWorld::SolidPairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
  auto layerOf = [](const btCollisionObject* o) {
    if (o->getUserIndex() == kColliderObject) return static_cast<Collider*>(o->getUserPointer())->gameObject().layer();
    return static_cast<Rigidbody*>(o->getUserPointer())->gameObject().layer();
  };
  if (!LayersCollide(layerOf(a), layerOf(b))) return false;
  // The usual case: returning here avoids building the two collider lists for every pair.
  if (ignoredPairs_.empty()) return true;
  auto collidersOf = [](const btCollisionObject* o) {
    if (o->getUserIndex() == kColliderObject) return std::vector<Collider*>{static_cast<Collider*>(o->getUserPointer())};
    return static_cast<Rigidbody*>(o->getUserPointer())->children_;
  };
  for (Collider* x : collidersOf(a))
    for (Collider* y : collidersOf(b))
      if (ignoredPairs_.count(KeyOf(*x, *y))) return false;
  return true;
}

void PhysicsWorld::SetGravity(Vector3 g) {
  gravity_ = g;
  dynamics_->setGravity(Bt(g));
  // Bullet's own setGravity reaches only bodies that are awake, so sleeping ones are given the new
  // value here and woken to react to it.
  for (Rigidbody* rb : bodies_)
    if (rb && rb->simulated_ && rb->useGravity && !rb->isKinematic) {
      rb->body_->setGravity(Bt(g));
      rb->body_->activate(true);
    }
}

}  // namespace platform
