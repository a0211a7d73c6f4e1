/*
 * Lets game code call the pool on a template or a copy, whether it holds a GameObject or one of
 * its components. P is deduced from the pointer: a GameObject pointer picks the manager's plain
 * functions, a component pointer picks its templates, which work on the component's object. No
 * state is kept here, so pools made through either form are the same pools.
 */
#pragma once
// The pool's operations in the extension form the game calls them in: on an object or a
// component standing for the template or the copy. Each only forwards to TolvObjectPoolManager.

#include <cstdint>
#include <vector>

#include "framework/pool/TolvObjectPoolManager.h"

namespace GrynToolbox::Packages::TolvObjectPool {

struct ObjectPoolExtensions {
  using Transform = platform::Transform;

  // With the default size of 0 the pool is still created and the template's placement recorded;
  // the copies are then made as Spawn asks for them.
  template <class P>
  static void CreatePool(P* prefab, int32_t initialPoolSize = 0) {
    TolvObjectPoolManager::CreatePool(prefab, initialPoolSize);
  }
  template <class P>
  static P* Spawn(P* prefab, Transform* parent = nullptr) {
    return TolvObjectPoolManager::Spawn(prefab, parent);
  }
  // Meant for copies that came from Spawn: an object the pool has not handed out is destroyed
  // instead.
  template <class P>
  static void Recycle(P* obj) {
    TolvObjectPoolManager::Recycle(obj);
  }
  template <class P>
  static void RecycleAll(P* prefab) {
    TolvObjectPoolManager::RecycleAll(prefab);
  }
  template <class P>
  static bool IsSpawned(P* obj) {
    return TolvObjectPoolManager::IsSpawned(obj);
  }
  template <class P>
  static int32_t CountPooled(P* prefab) {
    return TolvObjectPoolManager::CountPooled(prefab);
  }
  template <class P>
  static int32_t CountSpawned(P* prefab) {
    return TolvObjectPoolManager::CountSpawned(prefab);
  }
  template <class P>
  static std::vector<P*> GetPooled(P* prefab) {
    return TolvObjectPoolManager::GetPooled(prefab);
  }
  template <class P>
  static std::vector<P*>& GetPooled(P* prefab, std::vector<P*>& list, bool appendList = false) {
    return TolvObjectPoolManager::GetPooled(prefab, list, appendList);
  }
  template <class P>
  static std::vector<P*> GetSpawned(P* prefab) {
    return TolvObjectPoolManager::GetSpawned(prefab);
  }
  template <class P>
  static std::vector<P*>& GetSpawned(P* prefab, std::vector<P*>& list, bool appendList = false) {
    return TolvObjectPoolManager::GetSpawned(prefab, list, appendList);
  }
  template <class P>
  static void DestroyPooled(P* prefab) {
    TolvObjectPoolManager::DestroyPooled(prefab);
  }
  template <class P>
  static void DestroyAll(P* prefab) {
    TolvObjectPoolManager::DestroyAll(prefab);
  }
};

}  // namespace GrynToolbox::Packages::TolvObjectPool
