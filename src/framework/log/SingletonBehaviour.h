#pragma once
// Base of every controller of which a scene holds exactly one: static access to that object, and
// the controller's own initialisation (OnAwake) run exactly once, at the first access or at the
// object's creation, whichever comes first. A second object of the type destroys its whole
// scene object.

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"

namespace ZorbitUtils {

template <class T>
class SingletonBehaviour : public platform::Component {
 public:
  static T* Instance() {
    if (T* alive = instance_.Get()) return alive;
    return Resolve();
  }
  // Stores the reference without any other effect.
  static void SetInstance(T* value) { instance_ = platform::Ref<T>(value); }

 protected:
  // The controller's own initialisation; called by the base, never by callers.
  virtual void OnAwake() = 0;

  void Awake() final {
    T* resolved = Instance();
    if (!resolved) {
      Resolve();
      return;
    }
    if (resolved != static_cast<T*>(this)) platform::Scene::Destroy(&gameObject());
  }

 private:
  static T* Resolve() {
    T* found = platform::Scene::FindObjectOfType<T>();
    instance_ = platform::Ref<T>(found);
    if (found) {
      static_cast<SingletonBehaviour<T>*>(found)->OnAwake();
    } else {
      platform::Log::Warning("An instance of " + platform::ComponentRegistry::FullName<T>() +
                             " is needed in the scene, but there is none.");
    }
    return instance_.Get();
  }

  static inline platform::Ref<T> instance_;
};

}  // namespace ZorbitUtils
