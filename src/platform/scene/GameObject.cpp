/*
 * Keeps an object's active state and component ownership, and tells the scene only about changes
 * that take effect.
 */
#include "platform/scene/GameObject.h"

#include "platform/scene/Scene.h"

namespace platform {

GameObject::GameObject(std::string name) : name_(std::move(name)) { transform_.object_ = this; }
GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Activity is compared before and after the flag changes: under an inactive parent both are
  // false, so the scene hears nothing.
  bool was = activeInHierarchy();
  activeSelf_ = active;
  if (template_ || destroyed_) return;
  bool now = activeInHierarchy();
  if (!was && now) Scene::Activate(*this);
  if (was && !now) Scene::Deactivate(*this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // The owner is set before the scene sees the component, because its accessors dereference
  // object_.
  c->object_ = this;
  components_.push_back(std::move(component));
  if (!template_) {
    Scene::Register(*c);
    Scene::OnAdded(*c);
  }
  return c;
}

}  // namespace platform
