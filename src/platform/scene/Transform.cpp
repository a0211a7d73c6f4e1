/*
 * Keeps each object's pose relative to its parent and computes world poses on demand by walking up
 * the parent chain, with nothing cached. World setters convert their value into the parent's space
 * and store it as a local one. Pose and parent changes end in one routine that raises the version
 * counters and, while watching is on, lists the transform once for whoever collects the changes.
 * Reparenting keeps both sides of the tree links in step and switches the object on or off when
 * its active state changes with the new parent.
 */
#include "platform/scene/Transform.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

namespace platform {

namespace {
std::vector<Ref<Transform>>& Changed() {
  static auto* list = new std::vector<Ref<Transform>>();
  return *list;
}
}  // namespace

// Children are not touched here: they see the change because version() adds up their ancestors,
// and a listed transform speaks for its subtree. listed_ keeps repeated changes from adding it
// again.
void Transform::Touch() {
  ++version_;
  ++changeCount_;
  if (watching_ && !listed_) {
    listed_ = true;
    Changed().emplace_back(this);
  }
}

void Transform::WatchChanges(bool watch) {
  watching_ = watch;
  // Empties the list and drops the result, mainly for the listed_ flags: one left set would keep
  // its transform out of the list when watching starts again.
  if (!watch) TakeChanged();
}

std::vector<Ref<Transform>> Transform::TakeChanged() {
  std::vector<Ref<Transform>> out;
  out.swap(Changed());
  // Clearing the flag lets the next change list the transform again. Destroyed ones are skipped
  // but stay in the result as empty references.
  for (const Ref<Transform>& t : out)
    if (Transform* alive = t.Get()) alive->listed_ = false;
  return out;
}

// With own version 3 and a parent at 5 this gives 8, and 9 after the parent moves. Counters only
// rise, so along an unchanged parent chain the sum rises with each change.
uint64_t Transform::version() const {
  uint64_t v = version_;
  for (Transform* p = parent_; p; p = p->parent_) v += p->version_;
  return v;
}

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  Touch();
}
void Transform::SetLocalRotation(Quaternion q) {
  // Kept at unit length, so repeated multiplication does not let rounding errors build up.
  localRotation_ = q.normalized();
  Touch();
}
void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  Touch();
}

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  // The local matrix stands on the right, so it is applied to a point first and the ancestors'
  // matrices after it.
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Touch();
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(Quaternion q) {
  // World rotation is parent times local, so local is the parent's inverse times the wanted one:
  // 120 degrees about Y under a parent turned 90 stores 30.
  localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q).normalized();
  Touch();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  SetPosition(p);
  SetRotation(q);
}

// Multiplies per axis and leaves rotation out, so a scale of 2 under a parent of 3 reads 6. Under
// a rotated, unevenly scaled parent it is only an approximation.
Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
  return s;
}

void Transform::SetForward(Vector3 dir) {
  // The limit is on the squared length, so it refuses vectors shorter than about 0.00001, which
  // give no direction.
  if (dir.sqrMagnitude() < 1e-10f) {
    Log::Info("Look rotation viewing vector is zero");
    return;
  }
  SetRotation(Quaternion::LookRotation(dir, Vector3::up()));
}

// Replaces the rotation with the turn from world up to `dir`, so the previous heading is not kept.
void Transform::SetUp(Vector3 dir) {
  if (dir.sqrMagnitude() < 1e-10f) return;
  SetRotation(Quaternion::FromToRotation(Vector3::up(), dir));
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
  Vector3 dir = worldPoint - position();
  if (dir.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
  Quaternion q = Quaternion::AngleAxis(degrees, axis);
  // Multiplying on the right turns about the object's own axes, on the left about the world's. The
  // own-axis case needs no parent rotation and writes the local value directly.
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 e, Space space) {
  Quaternion q = Quaternion::Euler(e);
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

// In Self space the step is rotated but not scaled, so (0, 0, 1) moves one world unit forward
// whatever the object's scale.
void Transform::Translate(Vector3 d, Space space) {
  SetPosition(position() + (space == Space::Self ? TransformDirection(d) : d));
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// A root has no sibling list, so its place is searched in the scene's roots; 0 is also the answer
// when it is not among them.
int Transform::GetSiblingIndex() const {
  if (!parent_) {
    auto roots = Scene::RootObjects();
    for (size_t i = 0; i < roots.size(); ++i)
      if (&roots[i]->transform() == this) return static_cast<int>(i);
    return 0;
  }
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;  // root order is creation order
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  // Clamped after the removal, so the index is the final place: moving A to 1 in [A, B, C] leaves
  // [B, C] and then gives [B, A, C]. Large values mean the end.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

Transform* Transform::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->gameObject().name() != head) continue;
    if (slash == std::string_view::npos) return c;
    // A miss below one child does not end the search: with two children named "a", "a/b" is also
    // tried in the second.
    if (Transform* t = c->Find(path.substr(slash + 1))) return t;
  }
  return nullptr;
}

// A transform counts as a child of itself, which SetParent relies on to refuse both self-parenting
// and cycles.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(*this)) {
    Log::Error("Cannot make an object a child of itself or of one of its children");
    return;
  }
  GameObject& obj = *object_;
  bool wasActive = obj.activeInHierarchy();
  // The world pose must be read while the old parent is still linked; after the switch it would
  // come from the new one.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(wp) : wp;
    localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * wr : wr).normalized();
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    // A world scale of 6 under a parent of 2 stores 3. An axis on which the parent's scale is 0
    // keeps the world value, avoiding a division by zero.
    localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
  }
  Touch();
  // Templates and destroyed objects take the new parent but are not activated or deactivated. For
  // the rest this comes last, so whatever those calls run sees the final parent and pose.
  if (obj.template_ || obj.destroyed_) return;
  bool nowActive = obj.activeInHierarchy();
  if (!wasActive && nowActive) Scene::Activate(obj);
  if (wasActive && !nowActive) Scene::Deactivate(obj);
}

}  // namespace platform
