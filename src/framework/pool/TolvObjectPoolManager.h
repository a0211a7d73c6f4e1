#pragma once
// Recycles scene objects instead of creating and destroying them. Pools are keyed by the template
// object copies are made from. Idle copies wait under one hidden container object ("PooledObjects",
// inactive, so they stay dormant); spawning moves a copy under the requested parent with the
// template's own local placement, recycling moves it back. The pool never activates or
// deactivates a copy: it shows because it left the inactive container.
//
// A copy destroyed by its user (or by a scene load, with the container) is dropped wherever the
// pool meets it: it is never handed out again, counted, listed or recycled.

#include <cstdint>
#include <list>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"

namespace GrynToolbox::Packages::TolvObjectPool {

enum class StartupPoolModes : int32_t {
  AtCreation = 0,        // build the start-up pools when the manager is created
  BeforeFirstFrame = 1,  // build them before its first frame
  CallManually = 2,      // build them only when asked
};

// A template's local placement, recorded when its pool is created.
struct PooledObjectTransform {
  platform::Vector3 DefaultPosition;
  platform::Vector3 DefaultScale = platform::Vector3::one();
  platform::Quaternion DefaultRotation;
};

struct StartupPool {
  int32_t Size = 0;
  platform::Ref<platform::GameObject> Prefab;

  static void Fields(platform::FieldList<StartupPool>& f) {
    f.Field("Size", &StartupPool::Size);
    f.Field("Prefab", &StartupPool::Prefab);
  }
};

class TolvObjectPoolManager : public platform::Component {
 public:
  using GameObject = platform::GameObject;
  using Transform = platform::Transform;

  StartupPoolModes StartupPoolMode = StartupPoolModes::AtCreation;
  std::vector<StartupPool> StartupPools;

  // The manager in use: the stored one, else one found in the scene, else a new object
  // "TolvObjectPoolManager"; it gets a live container if it has none.
  static TolvObjectPoolManager* Instance();

  // Builds the StartupPools, at most once per manager.
  static void CreateStartupPools();
  // An empty pool for the template holding `initialPoolSize` idle copies; nothing when the
  // template is missing or already has a pool.
  static void CreatePool(GameObject* prefab, int32_t initialPoolSize);

  // An idle copy (or a new one) under `parent` (the scene root when null) at the template's local
  // placement. Null for a missing template.
  static GameObject* Spawn(GameObject* prefab, Transform* parent = nullptr);
  // Back to its pool when it was spawned; anything else is destroyed.
  static void Recycle(GameObject* obj);
  static void RecycleAll(GameObject* prefab);
  static void RecycleAll();

  static bool IsSpawned(GameObject* obj);
  static int32_t CountPooled(GameObject* prefab);
  static int32_t CountSpawned(GameObject* prefab);
  static int32_t CountAllPooled();
  // Fills `list` (cleared first unless appending) with the idle or the handed-out copies.
  static std::vector<GameObject*>& GetPooled(GameObject* prefab, std::vector<GameObject*>& list, bool appendList);
  static std::vector<GameObject*> GetPooled(GameObject* prefab);
  static std::vector<GameObject*>& GetSpawned(GameObject* prefab, std::vector<GameObject*>& list, bool appendList);
  static std::vector<GameObject*> GetSpawned(GameObject* prefab);

  // Destroys every idle copy of the template and empties its pool.
  static void DestroyPooled(GameObject* prefab);
  // RecycleAll(prefab), then DestroyPooled(prefab).
  static void DestroyAll(GameObject* prefab);

  // Component forms: they work on the component's object; Spawn returns the copy's component of
  // the same type, GetPooled and GetSpawned list those components.
  template <class T, class = std::enable_if_t<std::is_base_of_v<platform::Component, T>>>
  static T* Spawn(T* prefab, Transform* parent = nullptr) {
    GameObject* copy = Spawn(prefab ? &prefab->gameObject() : nullptr, parent);
    return copy ? copy->GetComponent<T>() : nullptr;
  }
  template <class T, class = std::enable_if_t<std::is_base_of_v<platform::Component, T>>>
  static void CreatePool(T* prefab, int32_t initialPoolSize) {
    CreatePool(prefab ? &prefab->gameObject() : nullptr, initialPoolSize);
  }
  template <class T, class = std::enable_if_t<std::is_base_of_v<platform::Component, T>>>
  static void Recycle(T* obj) {
    if (obj) Recycle(&obj->gameObject());
  }
  template <class T, class = std::enable_if_t<std::is_base_of_v<platform::Component, T>>>
  static void RecycleAll(T* prefab) {
    if (prefab) RecycleAll(&prefab->gameObject());
  }
  template <class T, class = std::enable_if_t<std::is_base_of_v<platform::Component, T>>>
  static bool IsSpawned(T* obj) {
    return obj && IsSpawned(&obj->gameObject());
  }
  template <class T, class = std::enable_if_t<std::is_base_of_v<platform::Component, T>>>
  static int32_t CountPooled(T* prefab) {
    return prefab ? CountPooled(&prefab->gameObject()) : 0;
  }
  template <class T, class = std::enable_if_t<std::is_base_of_v<platform::Component, T>>>
  static int32_t CountSpawned(T* prefab) {
    return prefab ? CountSpawned(&prefab->gameObject()) : 0;
  }
  template <class T, class = std::enable_if_t<std::is_base_of_v<platform::Component, T>>>
  static std::vector<T*>& GetPooled(T* prefab, std::vector<T*>& list, bool appendList) {
    return ComponentsInto(GetPooled(ObjectOf(prefab)), list, appendList);
  }
  template <class T, class = std::enable_if_t<std::is_base_of_v<platform::Component, T>>>
  static std::vector<T*> GetPooled(T* prefab) {
    std::vector<T*> list;
    GetPooled(prefab, list, false);
    return list;
  }
  template <class T, class = std::enable_if_t<std::is_base_of_v<platform::Component, T>>>
  static std::vector<T*>& GetSpawned(T* prefab, std::vector<T*>& list, bool appendList) {
    return ComponentsInto(GetSpawned(ObjectOf(prefab)), list, appendList);
  }
  template <class T, class = std::enable_if_t<std::is_base_of_v<platform::Component, T>>>
  static std::vector<T*> GetSpawned(T* prefab) {
    std::vector<T*> list;
    GetSpawned(prefab, list, false);
    return list;
  }
  template <class T, class = std::enable_if_t<std::is_base_of_v<platform::Component, T>>>
  static void DestroyPooled(T* prefab) {
    if (prefab) DestroyPooled(&prefab->gameObject());
  }
  template <class T, class = std::enable_if_t<std::is_base_of_v<platform::Component, T>>>
  static void DestroyAll(T* prefab) {
    if (prefab) DestroyAll(&prefab->gameObject());
  }

  void Awake() override;
  void Start() override;

 private:
  using ObjectRef = platform::Ref<GameObject>;
  struct Spawned {
    ObjectRef copy;
    ObjectRef prefab;
  };

  // A copy the pool may still use: alive and not on its way out.
  static bool Usable(const ObjectRef& obj) { return obj && !obj->pendingDestroy(); }

  static GameObject* ObjectOf(platform::Component* c) { return c ? &c->gameObject() : nullptr; }
  // The copies' components of type T into `list` (cleared first unless appending).
  template <class T>
  static std::vector<T*>& ComponentsInto(const std::vector<GameObject*>& objects, std::vector<T*>& list,
                                         bool appendList) {
    if (!appendList) list.clear();
    for (GameObject* o : objects)
      if (T* c = o->GetComponent<T>()) list.push_back(c);
    return list;
  }

  void BuildStartupPools();
  void MakePool(GameObject& prefab, int32_t size);
  GameObject* Take(GameObject& prefab, Transform* parent);
  void PutBack(GameObject& obj);
  void RecycleWhere(const ObjectRef* prefab);
  static void DropUnusable(std::vector<ObjectRef>& idle);
  // The live idle list of a pool (destroyed entries erased), or null without a pool.
  std::vector<ObjectRef>* IdleList(GameObject* prefab);
  // The handed-out copies (of one template, or all), destroyed ones erased, in spawn order.
  std::vector<GameObject*> SpawnedCopies(const ObjectRef* prefab);
  GameObject* NewCopy(GameObject& prefab);

  std::unordered_map<ObjectRef, std::vector<ObjectRef>> pooledObjects_;
  std::unordered_map<ObjectRef, PooledObjectTransform> defaults_;
  std::list<Spawned> spawnedOrder_;
  std::unordered_map<ObjectRef, std::list<Spawned>::iterator> spawnedObjects_;
  bool startupPoolsCreated_ = false;
  platform::Ref<Transform> container_;

  static inline platform::Ref<TolvObjectPoolManager> instance_;
};

}  // namespace GrynToolbox::Packages::TolvObjectPool
