/*
 * Holds a scene object's data and finds components on it, below it and above it. The object owns
 * its components and embeds its transform, whose parent and child links form the tree that the
 * searches walk. The typed AddComponent builds the component and records its per-frame phases,
 * then passes it to the untyped overload, which stores it and informs the scene. The templates at
 * the end also supply Component's own lookups, which need the complete GameObject type.
 */
#pragma once
// Scene objects: a name, tag, layer, active flag, transform and components.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace platform {

class GameObject : public Trackable {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  // Creates an empty object in the scene (under `parent` when given).
  static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // True for template (asset) objects: never part of the scene, never called.
  bool isTemplate() const { return template_; }
  bool pendingDestroy() const { return pendingDestroy_; }

  // Adds a component; on an object active in the scene its Awake and OnEnable run inside this call.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    // Set before the hand-over, while the concrete type is still known; a component passed
    // straight to the overload below keeps the phases it came with, by default every phase.
    component->phases_ = Component::PhasesOf<T>();
    return static_cast<T*>(AddComponent(std::move(component)));
  }
  Component* AddComponent(std::unique_ptr<Component> component);

  // Returns the first match in the order of adding. The dynamic_cast lets T be a base class or an
  // interface, and a component pending destruction is still found until destroyed_ is set.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Unlike the typed lookups, this includes components marked destroyed. Adding a component may
  // reallocate the vector, so don't hold iterators across AddComponent.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class Transform;
  friend class Component;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool template_ = false;
  bool pendingDestroy_ = false;
  bool destroyed_ = false;
  bool persistent_ = false;
  size_t slot_ = 0;
  // Declared before components_, so it is destroyed after them and outlives each component's
  // destructor.
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Searches depth first: this object, then each child's whole subtree in child order. A match deep
// under the first child therefore wins over one directly on the second.
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy() && !template_) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (Transform* child : transform_.children()) {
    GameObject& o = child->gameObject();
    // An inactive child hides its whole subtree, even descendants whose own flag is set.
    if (!includeInactive && !o.activeSelf()) continue;
    if (auto* t = o.GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  // The lambda receives itself as an argument because it has no name to recurse by.
  auto visit = [&](auto& self, const GameObject& o) -> void {
    if (!includeInactive && !o.activeSelf()) return;
    for (T* t : o.GetComponents<T>()) out.push_back(t);
    for (Transform* child : o.transform().children()) self(self, child->gameObject());
  };
  // Ancestors are checked once here; below this point each object's own flag is enough.
  if (includeInactive || activeInHierarchy() || template_) visit(visit, *this);
  return out;
}

// The search starts at this object, not its parent, and ignores active flags.
template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
  return object_->GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return object_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace platform
