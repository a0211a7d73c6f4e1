#pragma once
// Components: the behaviour attached to scene objects. The scene calls the lifecycle hooks:
// Awake once (when the object is first active in the hierarchy), OnEnable/OnDisable as the
// component and its object become enabled and active or stop being so, Start once before the
// first FixedUpdate or Update (never inside the call that created the component), then
// FixedUpdate per fixed step, Update and LateUpdate per frame, OnDestroy at destruction.

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/routines/Scheduler.h"

namespace platform {

class GameObject;
class Transform;
class Collider;
struct ComponentTypeInfo;

class Component : public Trackable {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  ~Component() override;

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const;
  const std::string& name() const;
  bool CompareTag(std::string_view tag) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool awakened() const { return awakened_; }
  bool started() const { return started_; }
  // True from Destroy until the end of the frame (and afterwards, for a destroyed component).
  bool pendingDestroy() const { return pendingDestroy_; }

  // The registered type (null for unregistered types).
  const ComponentTypeInfo* typeInfo() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

  // Routines hosted here: they stop when this object is destroyed or deactivated.
  RoutineHandle StartCoroutine(Routine routine) { return Scheduler::Start(std::move(routine), this); }
  void StopCoroutine(RoutineHandle handle) { Scheduler::Stop(handle); }
  void StopAllCoroutines() { Scheduler::StopAllOf(this); }

  // Lifecycle.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Physics contacts (the other collider).
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(Collider&) {}
  virtual void OnCollisionExit(Collider&) {}
  virtual void OnParticleSystemStopped() {}
  // Application state.
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationFocus(bool) {}
  virtual void OnApplicationQuit() {}

  // The per-frame phases that a type overrides; the scene's loops pass over a component whose
  // type leaves a phase to the empty one here. An override that cannot be seen from here (a
  // private one) counts as one, as does every phase of a component made by other means.
  enum Phase : uint8_t { kFixedUpdatePhase = 1, kUpdatePhase = 2, kLateUpdatePhase = 4, kEveryPhase = 7 };
  template <class T>
  static constexpr uint8_t PhasesOf() {
    uint8_t phases = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; })
      phases |= kFixedUpdatePhase;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; })
      phases |= kUpdatePhase;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; })
      phases |= kLateUpdatePhase;
    return phases;
  }
  bool RunsIn(Phase phase) const { return (phases_ & phase) != 0; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class ComponentRegistry;
  GameObject* object_ = nullptr;
  uint8_t phases_ = kEveryPhase;
  size_t slot_ = 0;  // index in the scene's component list
  size_t updaterSlot_ = 0;  // index in the scene's list of components with a per-frame phase
  bool enabled_ = true;
  bool awakened_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool pendingDestroy_ = false;
  bool destroyed_ = false;
  bool inScene_ = false;  // false for components of templates
};

}  // namespace platform
