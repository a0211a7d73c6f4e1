/*
 * Answers a component's queries through its owning object and the registry, and turns a change of
 * the enabled flag into the scene's enable or disable step.
 */
#include "platform/scene/Component.h"

#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"

namespace platform {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }
const std::string& Component::name() const { return object_->name(); }
bool Component::CompareTag(std::string_view tag) const { return object_->CompareTag(tag); }
const ComponentTypeInfo* Component::typeInfo() const { return ComponentRegistry::Of(*this); }

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy() && !destroyed_; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already stored, so a component on an inactive object, or one not yet awake, keeps
  // the setting without a hook running now.
  if (!inScene_ || destroyed_ || !object_->activeInHierarchy() || !awakened_) return;
  if (enabled)
    Scene::EnableComponent(*this);
  else
    Scene::DisableComponent(*this);
}

}  // namespace platform
