#pragma once
// An object's transform: parent, ordered children, local position, rotation and scale, and the
// world pose made of them.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace platform {

class GameObject;

enum class Space { Self, World };

class Transform : public Trackable {
 public:
  GameObject& gameObject() const { return *object_; }

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p);
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  void SetPositionAndRotation(Vector3 p, Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  // Turns the object to face `dir` keeping world up; a near-zero vector is ignored with a log line.
  void SetForward(Vector3 dir);
  void SetUp(Vector3 dir);

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
  Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }

  void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());
  void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }
  void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
  void Rotate(Vector3 eulers, Space space = Space::Self);
  void Translate(Vector3 delta, Space space = Space::Self);

  Transform* parent() const { return parent_; }
  // `parent` null means the scene root. With worldPositionStays the world pose is kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  // A descendant by name path ("a/b"), direct children first.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;

  // Bumped on every change of this transform or of an ancestor; lets physics and the renderer
  // skip objects that did not move.
  uint64_t version() const;

  // Scene-wide: bumped on every pose or parent change of any transform, so a cache of world
  // poses (the physics world's) knows at once whether anything moved since it last looked.
  static uint64_t ChangeCount() { return changeCount_; }
  // While watched, every changed transform is listed once (it stands for its subtree) until
  // TakeChanged hands the list over; destroyed ones read as empty refs.
  static void WatchChanges(bool watch);
  static std::vector<Ref<Transform>> TakeChanged();

 private:
  friend class GameObject;
  friend class Scene;
  void Touch();

  GameObject* object_ = nullptr;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  uint64_t version_ = 1;
  bool listed_ = false;  // in the list of changed transforms

  static inline uint64_t changeCount_ = 0;
  static inline bool watching_ = false;
};

}  // namespace platform
