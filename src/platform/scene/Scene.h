#pragma once
// The scene: every live object and component, creation, destruction and lookup, and the
// lifecycle calls that the loop makes each frame.
//
// Creating a batch of objects (loading a scene file, instantiating a template) first makes every
// object and component, then runs Awake on each (in order) for those active in the hierarchy,
// then OnEnable on the enabled ones, all inside that call. Start runs later, in the loop.
// Destroy is deferred to the end of the frame (OnDisable, then OnDestroy); afterwards every Ref
// to the object reads empty.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/GameObject.h"

namespace platform {

class Scene {
 public:
  // --- creation ---
  static GameObject& CreateObject(std::string name = "GameObject", Transform* parent = nullptr);
  // A template (asset) object: outside the scene, never called; Instantiate copies it.
  static GameObject& CreateTemplate(std::string name = "GameObject", Transform* parent = nullptr);

  // Copies `original` (a template or a live object) with its children and the editor fields of
  // its registered components; references inside the copied tree point into the copy.
  static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                                 bool worldPositionStays = false);
  static GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                                 Transform* parent = nullptr);
  // Copies the object of `component` and returns the matching component of the copy.
  template <class T>
  static T* Instantiate(const T& component, Transform* parent = nullptr) {
    return static_cast<T*>(InstantiateFor(component, parent));
  }

  // Runs the creation steps of a batch that was built with CreateObject-without-callbacks
  // (scene files): Awake on all, then OnEnable on all.
  class Batch {
   public:
    Batch();
    ~Batch();  // finishes the batch
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    void Finish();
  };

  // --- destruction ---
  static void Destroy(GameObject* object, float delaySeconds = 0);
  static void Destroy(Component* component);
  static void DestroyImmediate(GameObject* object);
  static void DestroyImmediate(Component* component);
  static void DontDestroyOnLoad(GameObject* object);
  // Destroys every scene object not kept across loads (at once).
  static void UnloadScene();

  // --- lookup (template objects are never found) ---
  // The game asks for its controllers every step, so the answer is kept until the scene's
  // membership or activity changes (see Generation).
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false) {
    struct Answer {
      uint64_t generation = 0;
      T* found = nullptr;
    };
    static Answer answers[2];
    Answer& answer = answers[includeInactive ? 1 : 0];
    const uint64_t now = Generation();
    if (answer.generation == now) return answer.found;
    T* found = nullptr;
    for (Component* c : Components())
      if (c && Visible(*c, includeInactive))
        if (auto* t = dynamic_cast<T*>(c)) {
          found = t;
          break;
        }
    answer = {now, found};
    return found;
  }
  // Counts the changes that can change what a lookup finds: a component joining or leaving the
  // scene, an object becoming active or inactive in the hierarchy. Never 0.
  static uint64_t Generation();
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Component* c : Components())
      if (c && Visible(*c, includeInactive))
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
  }
  // The first active object with this name (a path "a/b" walks down from a root).
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  static std::vector<GameObject*> RootObjects();
  static size_t ObjectCount();

  // --- layers ---
  // Layers 0..31 by name; "Default" is 0. Unknown names give -1.
  static int LayerFromName(std::string_view name);
  static std::string LayerToName(int layer);
  static void SetLayerName(int layer, std::string name);

  // --- loop phases ---
  static void RunPendingStarts();
  static void RunFixedUpdate();
  static void RunUpdate();
  static void RunLateUpdate();
  static void ProcessDestroyQueue();
  static void BroadcastPause(bool paused);
  static void BroadcastFocus(bool focused);
  static void BroadcastQuit();
  // Calls `fn` for every live, awakened scene component (in creation order).
  static void ForEachComponent(const std::function<void(Component&)>& fn);

  // --- tests ---
  // Destroys everything (templates too), clears queues, and runs every registered reset.
  static void ResetAll();
  static void RegisterReset(std::function<void()> reset);

  // Component lifecycle observers for platform modules (physics registers colliders, etc.).
  using ComponentHook = std::function<void(Component&)>;

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  friend class SceneFile;

  static const std::vector<Component*>& Components();
  static bool Visible(const Component& c, bool includeInactive);
  static Component* InstantiateFor(const Component& component, Transform* parent);

  static void Register(GameObject& object);
  static void Register(Component& component);
  // Takes a destroyed component out of the scene's lists.
  static void Unlist(Component& component);
  static void OnAdded(Component& component);
  static void Activate(GameObject& object);    // became active in the hierarchy
  static void Deactivate(GameObject& object);  // stopped being active in the hierarchy
  static void EnableComponent(Component& c);
  static void DisableComponent(Component& c);
  static void QueueStart(Component& c);
  static void DestroyNow(GameObject& object);
  static void DestroyNow(Component& component);
  static void ForgetPendingAwake(Component& component);
  static GameObject* CopyAndPlace(const GameObject& original, Transform* parent, bool worldPositionStays,
                                  const Vector3* position, const Quaternion* rotation);
  static void CallSafely(Component& c, void (Component::*fn)());

  struct State;
  static State& S();
};

inline GameObject& GameObject::Create(std::string name, Transform* parent) {
  return Scene::CreateObject(std::move(name), parent);
}

}  // namespace platform
