/*
 * Keeps idle and handed-out copies per template and moves them between the two sets. The static
 * functions find the manager through Instance(), which also renews the container, and then work on
 * its maps. Spawn goes through MakePool and Take, Recycle through PutBack; counts and listings
 * drop destroyed copies before they answer. A handed-out copy is recorded twice, in spawnedOrder_
 * and in spawnedObjects_, and both records must change together.
 */
#include "framework/pool/TolvObjectPoolManager.h"

#include <algorithm>

#include "platform/scene/Scene.h"

namespace GrynToolbox::Packages::TolvObjectPool {

COLONY_COMPONENT(TolvObjectPoolManager, "GrynToolbox.Packages.TolvObjectPool", [](auto& f) {
  f.Field("StartupPoolMode", &TolvObjectPoolManager::StartupPoolMode);
  f.Field("StartupPools", &TolvObjectPoolManager::StartupPools);
});

namespace {

using platform::GameObject;
using platform::Scene;
using platform::Transform;

}  // namespace

TolvObjectPoolManager* TolvObjectPoolManager::Instance() {
  TolvObjectPoolManager* manager = instance_.Get();
  if (!manager) manager = Scene::FindObjectOfType<TolvObjectPoolManager>();
  if (!manager) {
    GameObject& host = Scene::CreateObject("TolvObjectPoolManager");
    host.transform().SetLocalPosition(platform::Vector3::zero());
    host.transform().SetLocalRotation(platform::Quaternion::identity());
    host.transform().SetLocalScale(platform::Vector3::one());
    manager = host.AddComponent<TolvObjectPoolManager>();
  }
  instance_ = manager;
  // The container is checked on each call because it is not marked to survive a scene load, while
  // Awake marks the manager. Idle copies lost with the old container stay in the lists until
  // Usable rejects them.
  if (!manager->container_ || manager->container_->gameObject().pendingDestroy()) {
    GameObject& container = Scene::CreateObject("PooledObjects");
    // Deactivated before a copy is placed under it, so copies created there stay dormant until
    // they are spawned.
    container.SetActive(false);
    manager->container_ = &container.transform();
  }
  return manager;
}

void TolvObjectPoolManager::Awake() {
  Scene::DontDestroyOnLoad(&gameObject());
  // Set before the pools are built, because CreatePool comes back through Instance() and must find
  // this manager.
  instance_ = this;
  if (StartupPoolMode == StartupPoolModes::AtCreation) BuildStartupPools();
}

void TolvObjectPoolManager::Start() {
  if (StartupPoolMode == StartupPoolModes::BeforeFirstFrame) BuildStartupPools();
}

void TolvObjectPoolManager::CreateStartupPools() { Instance()->BuildStartupPools(); }

void TolvObjectPoolManager::BuildStartupPools() {
  if (startupPoolsCreated_) return;
  startupPoolsCreated_ = true;
  // CreatePool skips an entry without a template and one whose template already has a pool:
  // entries of 5 and then 10 for the same template give 5 copies.
  for (const StartupPool& pool : StartupPools) CreatePool(pool.Prefab.Get(), pool.Size);
}

void TolvObjectPoolManager::CreatePool(GameObject* prefab, int32_t initialPoolSize) {
  if (!prefab) return;
  Instance()->MakePool(*prefab, initialPoolSize);
}

// The placement is read once, here; moving the template later does not change where its copies
// appear. A size of zero or less still leaves an empty pool, which is enough for Spawn to work.
void TolvObjectPoolManager::MakePool(GameObject& prefab, int32_t size) {
  ObjectRef key(prefab);
  if (pooledObjects_.count(key)) return;
  std::vector<ObjectRef>& idle = pooledObjects_[key];
  const Transform& t = prefab.transform();
  defaults_[key] = PooledObjectTransform{t.localPosition(), t.localScale(), t.localRotation()};
  // The count is cast to signed so that a negative size ends the loop at once instead of being
  // compared as a huge unsigned number.
  while (static_cast<int32_t>(idle.size()) < size) {
    GameObject* copy = NewCopy(prefab);
    if (!copy) break;
    idle.push_back(copy);
  }
}

GameObject* TolvObjectPoolManager::NewCopy(GameObject& prefab) {
  return Scene::Instantiate(prefab, container_.Get(), false);
}

GameObject* TolvObjectPoolManager::Spawn(GameObject* prefab, Transform* parent) {
  if (!prefab) return nullptr;
  TolvObjectPoolManager* manager = Instance();
  // A first spawn without a pool makes one with a single copy, which Take hands out right away,
  // leaving no idle copy.
  if (!manager->pooledObjects_.count(ObjectRef(prefab))) manager->MakePool(*prefab, 1);
  return manager->Take(*prefab, parent);
}

// Searches from the front, so the copy that has been idle longest goes out first. With a destroyed
// entry, then A, then B, the loop stops with taken at 2 and copy at A; the erase removes the first
// two entries and B stays idle. When nothing usable is left, a new copy is made.
GameObject* TolvObjectPoolManager::Take(GameObject& prefab, Transform* parent) {
  ObjectRef key(prefab);
  std::vector<ObjectRef>& idle = pooledObjects_[key];
  GameObject* copy = nullptr;
  size_t taken = 0;
  while (taken < idle.size() && !copy) {
    if (Usable(idle[taken])) copy = idle[taken].Get();
    ++taken;
  }
  idle.erase(idle.begin(), idle.begin() + static_cast<std::ptrdiff_t>(taken));
  if (!copy) copy = NewCopy(prefab);
  if (!copy) return nullptr;

  Transform& t = copy->transform();
  // The parent comes first because the placement set next is local to it. The placement is written
  // on each spawn since the previous user may have moved, turned or scaled the copy.
  t.SetParent(parent, false);
  const PooledObjectTransform& placement = defaults_[key];
  t.SetLocalPosition(placement.DefaultPosition);
  t.SetLocalRotation(placement.DefaultRotation);
  t.SetLocalScale(placement.DefaultScale);

  ObjectRef copyRef(copy);
  // The list keeps spawn order and the map finds a copy's node directly. List iterators stay valid
  // while other nodes are added or erased, so the map can store them.
  spawnedOrder_.push_back(Spawned{copyRef, key});
  spawnedObjects_[copyRef] = std::prev(spawnedOrder_.end());
  return copy;
}

void TolvObjectPoolManager::Recycle(GameObject* obj) {
  if (!obj) return;
  Instance()->PutBack(*obj);
}

void TolvObjectPoolManager::PutBack(GameObject& obj) {
  auto it = spawnedObjects_.find(ObjectRef(obj));
  // An object without a spawn record is destroyed, and that includes a copy that is already idle:
  // recycling it twice destroys it, and its idle entry is dropped later. A recorded copy already
  // on its way out loses both records first.
  if (it == spawnedObjects_.end() || obj.pendingDestroy()) {
    if (it != spawnedObjects_.end()) {
      spawnedOrder_.erase(it->second);
      spawnedObjects_.erase(it);
    }
    Scene::Destroy(&obj);
    return;
  }
  // The template is read from the list node, so this must come before the node is erased.
  pooledObjects_[it->second->prefab].push_back(ObjectRef(obj));
  spawnedOrder_.erase(it->second);
  spawnedObjects_.erase(it);
  // Moved last: entering the inactive container can run the copy's OnDisable, and if that calls
  // the pool it finds the records already updated.
  obj.transform().SetParent(container_.Get(), false);
}

std::vector<GameObject*> TolvObjectPoolManager::SpawnedCopies(const ObjectRef* prefab) {
  std::vector<GameObject*> out;
  for (auto it = spawnedOrder_.begin(); it != spawnedOrder_.end();) {
    if (!Usable(it->copy)) {
      // The map entry goes first because its key is read from the list node erased next. Dead
      // entries of other templates are removed in this pass too.
      spawnedObjects_.erase(it->copy);
      it = spawnedOrder_.erase(it);
      continue;
    }
    if (!prefab || it->prefab == *prefab) out.push_back(it->copy.Get());
    ++it;
  }
  return out;
}

void TolvObjectPoolManager::RecycleWhere(const ObjectRef* prefab) {
  // A copy's OnDisable may recycle or destroy others of the list: each is checked again first.
  std::vector<ObjectRef> copies;
  for (GameObject* copy : SpawnedCopies(prefab)) copies.emplace_back(copy);
  // Without the spawn check, a copy that another one's OnDisable had already recycled would reach
  // PutBack unrecorded and be destroyed.
  for (const ObjectRef& copy : copies)
    if (Usable(copy) && spawnedObjects_.count(copy)) PutBack(*copy.Get());
}

void TolvObjectPoolManager::RecycleAll(GameObject* prefab) {
  if (!prefab) return;
  ObjectRef key(prefab);
  Instance()->RecycleWhere(&key);
}

void TolvObjectPoolManager::RecycleAll() { Instance()->RecycleWhere(nullptr); }

bool TolvObjectPoolManager::IsSpawned(GameObject* obj) {
  if (!obj) return false;
  TolvObjectPoolManager* manager = Instance();
  auto it = manager->spawnedObjects_.find(ObjectRef(obj));
  if (it == manager->spawnedObjects_.end()) return false;
  // A copy awaiting destruction counts as not spawned, and its records are removed here.
  if (Usable(it->second->copy)) return true;
  manager->spawnedOrder_.erase(it->second);
  manager->spawnedObjects_.erase(it);
  return false;
}

void TolvObjectPoolManager::DropUnusable(std::vector<ObjectRef>& idle) {
  idle.erase(std::remove_if(idle.begin(), idle.end(), [](const ObjectRef& o) { return !Usable(o); }), idle.end());
}

std::vector<TolvObjectPoolManager::ObjectRef>* TolvObjectPoolManager::IdleList(GameObject* prefab) {
  if (!prefab) return nullptr;
  // Uses find, not the index operator, so that asking about a template does not create a pool
  // without a recorded placement.
  auto it = pooledObjects_.find(ObjectRef(prefab));
  if (it == pooledObjects_.end()) return nullptr;
  DropUnusable(it->second);
  return &it->second;
}

int32_t TolvObjectPoolManager::CountPooled(GameObject* prefab) {
  std::vector<ObjectRef>* idle = Instance()->IdleList(prefab);
  return idle ? static_cast<int32_t>(idle->size()) : 0;
}

int32_t TolvObjectPoolManager::CountSpawned(GameObject* prefab) {
  if (!prefab) return 0;
  ObjectRef key(prefab);
  return static_cast<int32_t>(Instance()->SpawnedCopies(&key).size());
}

int32_t TolvObjectPoolManager::CountAllPooled() {
  TolvObjectPoolManager* manager = Instance();
  // Summed in 64 bits and capped at INT32_MAX, so a huge total cannot overflow the result.
  int64_t count = 0;
  for (auto& [prefab, idle] : manager->pooledObjects_) {
    DropUnusable(idle);
    count += static_cast<int64_t>(idle.size());
  }
  return static_cast<int32_t>(std::min<int64_t>(count, INT32_MAX));
}

std::vector<GameObject*>& TolvObjectPoolManager::GetPooled(GameObject* prefab, std::vector<GameObject*>& list,
                                                          bool appendList) {
  if (!appendList) list.clear();
  if (std::vector<ObjectRef>* idle = Instance()->IdleList(prefab))
    for (const ObjectRef& o : *idle) list.push_back(o.Get());
  return list;
}

std::vector<GameObject*> TolvObjectPoolManager::GetPooled(GameObject* prefab) {
  std::vector<GameObject*> list;
  GetPooled(prefab, list, false);
  return list;
}

std::vector<GameObject*>& TolvObjectPoolManager::GetSpawned(GameObject* prefab, std::vector<GameObject*>& list,
                                                           bool appendList) {
  if (!appendList) list.clear();
  if (!prefab) return list;
  ObjectRef key(prefab);
  for (GameObject* copy : Instance()->SpawnedCopies(&key)) list.push_back(copy);
  return list;
}

std::vector<GameObject*> TolvObjectPoolManager::GetSpawned(GameObject* prefab) {
  std::vector<GameObject*> list;
  GetSpawned(prefab, list, false);
  return list;
}

void TolvObjectPoolManager::DestroyPooled(GameObject* prefab) {
  std::vector<ObjectRef>* idle = Instance()->IdleList(prefab);
  if (!idle) return;
  for (const ObjectRef& o : *idle) Scene::Destroy(o.Get());
  // The emptied pool and its placement remain, so the next Spawn makes a fresh copy without
  // setting up the pool again.
  idle->clear();
}

void TolvObjectPoolManager::DestroyAll(GameObject* prefab) {
  // Recycling comes first so that handed-out copies join the idle list and are destroyed with it;
  // in the other order they would survive as idle copies.
  RecycleAll(prefab);
  DestroyPooled(prefab);
}

}  // namespace GrynToolbox::Packages::TolvObjectPool
