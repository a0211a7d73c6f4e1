/*
 * Keeps the live objects and components in one process-wide state and drives their lifecycle
 * calls. A component gets Awake and OnEnable from OnAdded, Activate or the end of a batch;
 * enabling it also queues Start, which RunPendingStarts delivers later. Destroy only records a
 * request, and ProcessDestroyQueue carries it out through DestroyNow. A destroyed entry leaves a
 * null slot in the scene lists, so loops that are walking them keep valid indexes; the gaps are
 * closed at the end of ProcessDestroyQueue. Callbacks can create, disable or destroy things, which
 * is why many steps copy a list into Refs first and check state again after each call.
 */
#include "platform/scene/Scene.h"

#include <algorithm>
#include <array>
#include <exception>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Registry.h"

namespace platform {

struct Scene::State {
  std::vector<std::unique_ptr<GameObject>> objects;  // creation order; null slots are free
  std::vector<Component*> components;                // scene components, creation order; null = gone
  std::vector<Component*> updaters;  // those of them with a per-frame phase, same order; null = gone
  // Enabled components whose Start is still due. The pointers are raw, so ForgetPendingAwake must
  // take a component out before it is freed; startQueued_ on the component prevents double
  // entries.
  std::vector<Component*> startQueue;
  struct DelayedDestroy {
    Ref<GameObject> object;
    // Moment on the Time::time() clock, in seconds, from which the object is due.
    double at;
  };
  std::vector<DelayedDestroy> delayed;
  std::vector<Ref<GameObject>> destroyObjects;
  std::vector<Ref<Component>> destroyComponents;
  // Owned apart from the scene objects, so the lookups, which walk objects, do not reach
  // templates.
  std::vector<std::unique_ptr<GameObject>> templates;
  std::vector<std::function<void()>> resets;
  std::array<std::string, 32> layers{};
  // Number of open batches. Creation steps wait in batchAdded until this returns to zero.
  int batchDepth = 0;
  std::vector<Component*> batchAdded;
  // Set when a slot in objects or templates was emptied; ProcessDestroyQueue then sweeps both.
  bool compactObjects = false;
  bool compactComponents = false;
  // Starts at 1 because a fresh FindObjectOfType cache entry holds 0 and must read as out of date.
  uint64_t generation = 1;

  State() {
    layers[0] = "Default";
    layers[1] = "TransparentFX";
    layers[2] = "Ignore Raycast";
    layers[4] = "Water";
    layers[5] = "UI";
  }
};

Scene::State& Scene::S() {
  static State* s = new State();  // never destroyed: objects may outlive static teardown order
  return *s;
}

const std::vector<Component*>& Scene::Components() { return S().components; }

uint64_t Scene::Generation() { return S().generation; }

// Whether the component itself is enabled plays no part here: a disabled component on an active
// object is still visible.
bool Scene::Visible(const Component& c, bool includeInactive) {
  if (c.destroyed_ || !c.inScene_) return false;
  return includeInactive || c.object_->activeInHierarchy();
}

void Scene::Register(GameObject& object) {
  State& s = S();
  // This is the index the caller's push_back will fill, so the push must follow before another
  // object is registered.
  object.slot_ = s.objects.size();
  // the unique_ptr is pushed by the caller
}

void Scene::Register(Component& c) {
  State& s = S();
  c.inScene_ = true;
  ++s.generation;
  c.slot_ = s.components.size();
  s.components.push_back(&c);
  // Components without a per-frame phase stay out of updaters, which keeps the phase loops short.
  if (c.phases_ != 0) {
    c.updaterSlot_ = s.updaters.size();
    s.updaters.push_back(&c);
  }
}

void Scene::Unlist(Component& c) {
  State& s = S();
  if (!c.inScene_) return;
  // Outdates cached FindObjectOfType answers, which may still point at this component.
  ++s.generation;
  // The slot is used only if it still holds this component, so a stale index cannot clear someone
  // else's entry. Nulling instead of erasing keeps the order and the indexes of a loop in
  // progress.
  if (c.slot_ < s.components.size() && s.components[c.slot_] == &c) {
    s.components[c.slot_] = nullptr;
    s.compactComponents = true;
  }
  if (c.updaterSlot_ < s.updaters.size() && s.updaters[c.updaterSlot_] == &c) s.updaters[c.updaterSlot_] = nullptr;
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  State& s = S();
  auto obj = std::make_unique<GameObject>(std::move(name));
  GameObject& o = *obj;
  Register(o);
  s.objects.push_back(std::move(obj));
  // Links the two transforms directly. The new object has no components yet, so there is nothing
  // to awaken.
  if (parent) {
    o.transform_.parent_ = parent;
    parent->children_.push_back(&o.transform_);
  }
  return o;
}

GameObject& Scene::CreateTemplate(std::string name, Transform* parent) {
  State& s = S();
  auto obj = std::make_unique<GameObject>(std::move(name));
  // Templates are not registered and get no slot_, so DestroyNow has to search for them in the
  // templates list.
  obj->template_ = true;
  GameObject& o = *obj;
  s.templates.push_back(std::move(obj));
  if (parent) {
    o.transform_.parent_ = parent;
    parent->children_.push_back(&o.transform_);
  }
  return o;
}

// Logs a std::exception and returns normally, so one failing component does not keep the others
// from getting their calls.
void Scene::CallSafely(Component& c, void (Component::*fn)()) {
  try {
    (c.*fn)();
  } catch (const std::exception& e) {
    Log::Exception(e);
  }
}

void Scene::OnAdded(Component& c) {
  State& s = S();
  // Inside a batch the component only joins the list; Finish runs its Awake and OnEnable.
  if (s.batchDepth > 0) {
    s.batchAdded.push_back(&c);
    return;
  }
  // On an inactive object nothing runs now; Activate makes up for it when the object becomes
  // active.
  if (!c.object_->activeInHierarchy()) return;
  if (!c.awakened_) {
    c.awakened_ = true;
    CallSafely(c, &Component::Awake);
  }
  // Awake may have disabled the component or deactivated its object, so both are checked again.
  if (c.enabled_ && !c.destroyed_ && c.object_->activeInHierarchy()) EnableComponent(c);
}

Scene::Batch::Batch() { ++S().batchDepth; }
Scene::Batch::~Batch() { Finish(); }

void Scene::Batch::Finish() {
  State& s = S();
  // The depth is already zero when the destructor follows an explicit Finish of a lone batch, or
  // when ResetAll ran while the batch was open.
  if (s.batchDepth == 0) return;
  if (--s.batchDepth > 0) return;
  // The list is taken over before any callback runs. The depth is zero by now, so components that
  // an Awake adds go straight through OnAdded instead of growing the list being walked.
  std::vector<Component*> added = std::move(s.batchAdded);
  s.batchAdded.clear();
  // Refs, because an Awake may destroy a component further down the list.
  std::vector<Ref<Component>> refs(added.begin(), added.end());
  for (auto& r : refs) {
    Component* c = r.Get();
    if (!c || c->destroyed_ || c->awakened_ || !c->object_->activeInHierarchy()) continue;
    c->awakened_ = true;
    CallSafely(*c, &Component::Awake);
  }
  // A second pass, so the batch's Awake calls come before this pass enables anything. With
  // components A and B the order is A.Awake, B.Awake, A.OnEnable, B.OnEnable. Components that were
  // already enabled along the way are skipped through enableCalled_.
  for (auto& r : refs) {
    Component* c = r.Get();
    if (!c || c->destroyed_ || !c->awakened_ || !c->enabled_ || c->enableCalled_) continue;
    if (!c->object_->activeInHierarchy()) continue;
    EnableComponent(*c);
  }
}

void Scene::EnableComponent(Component& c) {
  if (c.enableCalled_) return;
  // Set before the call, so enabling again from within OnEnable does not repeat it.
  // DisableComponent clears it in the same way, which makes OnEnable and OnDisable alternate.
  c.enableCalled_ = true;
  CallSafely(c, &Component::OnEnable);
  QueueStart(c);
}

void Scene::DisableComponent(Component& c) {
  if (!c.enableCalled_) return;
  c.enableCalled_ = false;
  CallSafely(c, &Component::OnDisable);
}

void Scene::QueueStart(Component& c) {
  // Start runs at most once in a component's life, so enabling it again after Start queues
  // nothing.
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  S().startQueue.push_back(&c);
}

namespace {
// Lists parents before their children; DestroyNow walks the result backwards to reach children
// first.
void CollectSubtree(GameObject& o, std::vector<GameObject*>& out) {
  out.push_back(&o);
  for (Transform* child : o.transform().children()) CollectSubtree(child->gameObject(), out);
}
}  // namespace

// Unlike a batch, this finishes each component before the next: A.Awake, A.OnEnable, B.Awake,
// B.OnEnable. The components are gathered as Refs up front because those calls may change the
// tree.
void Scene::Activate(GameObject& object) {
  ++S().generation;
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  std::vector<Ref<Component>> comps;
  for (GameObject* o : subtree)
    if (o->activeInHierarchy())
      for (auto& c : o->components_) comps.emplace_back(c.get());
  for (auto& r : comps) {
    Component* c = r.Get();
    if (!c || c->destroyed_ || !c->object_->activeInHierarchy()) continue;
    // Components of a batch still being built are left to Finish, which would otherwise find them
    // awakened ahead of the rest.
    if (S().batchDepth > 0 && std::find(S().batchAdded.begin(), S().batchAdded.end(), c) != S().batchAdded.end())
      continue;
    if (!c->awakened_) {
      c->awakened_ = true;
      CallSafely(*c, &Component::Awake);
    }
    if (c->enabled_ && c->object_->activeInHierarchy()) EnableComponent(*c);
  }
}

void Scene::Deactivate(GameObject& object) {
  ++S().generation;
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  for (GameObject* o : subtree) {
    for (auto& c : o->components_) {
      if (c->destroyed_) continue;
      DisableComponent(*c);
      // DisableComponent does not touch the Scheduler, so hosted work is stopped separately, even
      // for a component that was already disabled.
      if (Scheduler::HostedCount(c.get())) Scheduler::StopAllOf(c.get());
    }
  }
}

// ---- instantiate ----

namespace {
// Copies depth first and records in remap which copy stands for which original object, transform
// and component. Fields still point at the originals afterwards; the caller remaps them from pairs
// once the whole tree exists, since a field may refer to a part that is copied later.
GameObject* CloneTree(const GameObject& src, Transform* parent, RefRemap& remap,
                      std::vector<std::pair<const Component*, Component*>>& pairs) {
  GameObject& copy = Scene::CreateObject(src.name(), parent);
  copy.SetTag(src.tag());
  copy.SetLayer(src.layer());
  if (!src.activeSelf()) copy.SetActive(false);
  copy.transform().SetLocalPosition(src.transform().localPosition());
  copy.transform().SetLocalRotation(src.transform().localRotation());
  copy.transform().SetLocalScale(src.transform().localScale());
  remap.map[&src] = &copy;
  remap.map[&src.transform()] = &copy.transform();
  for (auto& c : src.components()) {
    if (c->pendingDestroy()) continue;
    const ComponentTypeInfo* info = ComponentRegistry::Of(*c);
    if (!info || !info->create) {
      Log::Error(std::string("Instantiate: component type ") + typeid(*c).name() +
                 " is not registered and was left out of the copy of \"" + src.name() + "\"");
      continue;
    }
    std::unique_ptr<Component> fresh = info->create();
    // The enabled state and the fields are set before AddComponent, so the component joins the
    // copy with its source's values.
    fresh->SetEnabled(c->enabled());
    ComponentRegistry::CopyFields(*c, *fresh);
    Component* added = copy.AddComponent(std::move(fresh));
    remap.map[c.get()] = added;
    pairs.emplace_back(c.get(), added);
  }
  for (Transform* child : src.transform().children()) CloneTree(child->gameObject(), &copy.transform(), remap, pairs);
  return &copy;
}
}  // namespace

// Copies the tree, points references inside it at the copy, and places it before the batch runs
// the creation steps, so they see their final place.
GameObject* Scene::CopyAndPlace(const GameObject& original, Transform* parent, bool worldPositionStays,
                                const Vector3* position, const Quaternion* rotation) {
  // Closes as the function returns, after remapping and placement. If the caller has a batch open
  // as well, the creation steps wait for that one.
  Scene::Batch batch;
  RefRemap remap;
  std::vector<std::pair<const Component*, Component*>> pairs;
  GameObject* copy = CloneTree(original, nullptr, remap, pairs);
  for (auto& [src, dst] : pairs) ComponentRegistry::RemapFields(*dst, remap);
  // Inactive while it is placed, so re-parenting does not activate it ahead of the batch.
  bool active = copy->activeSelf();
  // The field is written directly, because SetActive could set off activation or deactivation
  // calls.
  copy->activeSelf_ = false;
  // The parent comes first, so that re-parenting cannot shift a position or rotation given by the
  // caller.
  if (parent) copy->transform().SetParent(parent, worldPositionStays);
  if (position) copy->transform().SetPosition(*position);
  if (rotation) copy->transform().SetRotation(*rotation);
  copy->activeSelf_ = active;
  return copy;
}

GameObject* Scene::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
  return CopyAndPlace(original, parent, worldPositionStays, nullptr, nullptr);
}

GameObject* Scene::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
  return CopyAndPlace(original, parent, false, &position, &rotation);
}

Component* Scene::InstantiateFor(const Component& component, Transform* parent) {
  const GameObject& src = component.gameObject();
  size_t index = 0;
  for (; index < src.components().size(); ++index)
    if (src.components()[index].get() == &component) break;
  GameObject* copy = Instantiate(src, parent, false);
  if (!copy) return nullptr;
  // Same position among the registered components that were copied.
  size_t copiedIndex = 0;
  for (size_t i = 0; i < index; ++i)
    if (ComponentRegistry::Of(*src.components()[i])) ++copiedIndex;
  if (copiedIndex < copy->components().size()) return copy->components()[copiedIndex].get();
  return nullptr;
}

// ---- destroy ----

void Scene::Destroy(GameObject* object, float delaySeconds) {
  if (!object || object->destroyed_) return;
  State& s = S();
  // The object is not marked as pending yet, so it can still be destroyed earlier by another
  // request. For example, a delay of 2 asked for at time 10 stores 12, and the first
  // ProcessDestroyQueue at 12 or later takes it.
  if (delaySeconds > 0) {
    s.delayed.push_back({Ref<GameObject>(object), Time::time() + delaySeconds});
    return;
  }
  if (object->pendingDestroy_) return;
  // Makes repeated requests queue the object once, and keeps Start from running on it or its
  // children.
  object->pendingDestroy_ = true;
  s.destroyObjects.emplace_back(object);
}

void Scene::Destroy(Component* component) {
  if (!component || component->destroyed_ || component->pendingDestroy_) return;
  component->pendingDestroy_ = true;
  S().destroyComponents.emplace_back(component);
}

// Both lists hold raw pointers, so this has to run before the component's memory goes.
void Scene::ForgetPendingAwake(Component& c) {
  State& s = S();
  if (s.batchDepth > 0) s.batchAdded.erase(std::remove(s.batchAdded.begin(), s.batchAdded.end(), &c), s.batchAdded.end());
  if (c.startQueued_) s.startQueue.erase(std::remove(s.startQueue.begin(), s.startQueue.end(), &c), s.startQueue.end());
}

void Scene::DestroyNow(Component& c) {
  if (c.destroyed_) return;
  ForgetPendingAwake(c);
  // Template components get no callbacks. In the scene, OnDisable runs only if OnEnable did, and
  // OnDestroy only after Awake.
  if (c.inScene_) {
    DisableComponent(c);
    if (c.awakened_) CallSafely(c, &Component::OnDestroy);
    Scheduler::StopAllOf(&c);
  }
  c.destroyed_ = true;
  c.pendingDestroy_ = true;
  c.MarkDestroyed();
  Unlist(c);
  auto& list = c.object_->components_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == &c) {
      // Taken out of the list before it is deleted, so its destructor meets a list that no longer
      // contains it.
      std::unique_ptr<Component> doomed = std::move(*it);
      list.erase(it);
      doomed.reset();
      break;
    }
  }
}

void Scene::DestroyNow(GameObject& object) {
  if (object.destroyed_) return;
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  // Marks the subtree before any callback, so an undelayed Destroy of one of these objects from
  // OnDisable or OnDestroy is ignored.
  for (GameObject* o : subtree) o->pendingDestroy_ = true;
  // OnDisable on everything, then OnDestroy on everything.
  for (GameObject* o : subtree)
    for (auto& c : o->components_)
      if (!c->destroyed_ && !o->template_) DisableComponent(*c);
  for (GameObject* o : subtree)
    for (auto& c : o->components_)
      if (!c->destroyed_ && c->awakened_ && !o->template_) CallSafely(*c, &Component::OnDestroy);
  State& s = S();
  // Only the top object needs unlinking from its parent; the links below it go away with the
  // subtree.
  if (object.transform_.parent_) {
    auto& sib = object.transform_.parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), &object.transform_), sib.end());
    object.transform_.parent_ = nullptr;
  }
  // Everything is marked destroyed before anything is freed, so a destructor in the next loop
  // finds Refs to its relatives already empty.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* o = *it;
    for (auto& c : o->components_) {
      if (!o->template_) Scheduler::StopAllOf(c.get());
      ForgetPendingAwake(*c);
      c->destroyed_ = true;
      c->pendingDestroy_ = true;
      c->MarkDestroyed();
      Unlist(*c);
    }
    o->destroyed_ = true;
    o->MarkDestroyed();
    o->transform_.MarkDestroyed();
  }
  // Free the memory.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* o = *it;
    o->transform_.children_.clear();
    auto& pool = o->template_ ? s.templates : s.objects;
    // Scene objects are found directly by slot; templates take the search below.
    if (!o->template_ && o->slot_ < s.objects.size() && s.objects[o->slot_].get() == o) {
      s.objects[o->slot_].reset();
      s.compactObjects = true;
    } else {
      for (auto& p : pool)
        if (p.get() == o) {
          p.reset();
          s.compactObjects = true;
          break;
        }
    }
  }
}

void Scene::DestroyImmediate(GameObject* object) {
  if (object) DestroyNow(*object);
}
void Scene::DestroyImmediate(Component* component) {
  if (component) DestroyNow(*component);
}

void Scene::DontDestroyOnLoad(GameObject* object) {
  // The flag goes on the root, the only level UnloadScene looks at, so the whole tree is kept.
  if (object) object->transform().root().gameObject().persistent_ = true;
}

void Scene::UnloadScene() {
  for (GameObject* root : RootObjects())
    if (!root->persistent_) DestroyNow(*root);
}

void Scene::ProcessDestroyQueue() {
  State& s = S();
  if (!s.delayed.empty()) {
    double now = Time::time();
    std::vector<State::DelayedDestroy> keep;
    std::vector<Ref<GameObject>> due;
    for (auto& d : s.delayed) {
      // The object was destroyed some other way in the meantime, so the entry is dropped.
      if (!d.object) continue;
      if (d.at <= now)
        due.push_back(d.object);
      else
        keep.push_back(d);
    }
    s.delayed = std::move(keep);
    for (auto& r : due)
      if (r) Destroy(r.Get());
  }
  // Destroying may queue more (OnDestroy handlers destroying others): drain until empty.
  while (!s.destroyComponents.empty() || !s.destroyObjects.empty()) {
    // The queue is moved out first, so requests made by the callbacks land in an empty list and
    // are handled on the next turn of the loop.
    auto comps = std::move(s.destroyComponents);
    s.destroyComponents.clear();
    for (auto& r : comps)
      if (Component* c = r.Get()) DestroyNow(*c);
    auto objs = std::move(s.destroyObjects);
    s.destroyObjects.clear();
    for (auto& r : objs)
      if (GameObject* o = r.Get()) DestroyNow(*o);
  }
  if (s.compactComponents) {
    s.compactComponents = false;
    // Slides the survivors down in order and updates their slots. From A, null, C, the entry C
    // moves from index 2 to 1, its slot_ becomes 1, and the list shrinks to two.
    size_t w = 0;
    for (size_t r = 0; r < s.components.size(); ++r) {
      if (!s.components[r]) continue;
      s.components[r]->slot_ = w;
      s.components[w++] = s.components[r];
    }
    s.components.resize(w);
    w = 0;
    for (size_t r = 0; r < s.updaters.size(); ++r) {
      if (!s.updaters[r]) continue;
      s.updaters[r]->updaterSlot_ = w;
      s.updaters[w++] = s.updaters[r];
    }
    s.updaters.resize(w);
  }
  if (s.compactObjects) {
    s.compactObjects = false;
    size_t w = 0;
    for (size_t r = 0; r < s.objects.size(); ++r) {
      if (!s.objects[r]) continue;
      // Set before the move, which empties the source slot. With no gap so far r equals w, and
      // moving a unique_ptr onto itself leaves it holding its object.
      s.objects[r]->slot_ = w;
      s.objects[w++] = std::move(s.objects[r]);
    }
    s.objects.resize(w);
    s.templates.erase(std::remove(s.templates.begin(), s.templates.end(), nullptr), s.templates.end());
  }
}

// ---- lookup ----

GameObject* Scene::Find(std::string_view name) {
  size_t slash = name.find('/');
  // For "a/b/c" the root must be named "a", and its transform is asked for "b/c". Roots sharing a
  // name are tried in turn until one leads to an active object.
  if (slash != std::string_view::npos) {
    for (GameObject* root : RootObjects()) {
      if (root->name() != name.substr(0, slash)) continue;
      if (Transform* t = root->transform().Find(name.substr(slash + 1)))
        if (t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    return nullptr;
  }
  for (auto& o : S().objects)
    if (o && !o->destroyed_ && o->name() == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) {
  for (auto& o : S().objects)
    if (o && !o->destroyed_ && o->tag() == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (auto& o : S().objects)
    if (o && !o->destroyed_ && o->tag() == tag && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

// Includes inactive roots. The result is a separate list, so callers can destroy objects while
// walking it.
std::vector<GameObject*> Scene::RootObjects() {
  std::vector<GameObject*> out;
  for (auto& o : S().objects)
    if (o && !o->destroyed_ && !o->transform().parent()) out.push_back(o.get());
  return out;
}

size_t Scene::ObjectCount() {
  size_t n = 0;
  for (auto& o : S().objects)
    if (o && !o->destroyed_) ++n;
  return n;
}

int Scene::LayerFromName(std::string_view name) {
  // Unnamed layers are skipped, so an empty name gives -1 instead of the first free index.
  auto& layers = S().layers;
  for (size_t i = 0; i < layers.size(); ++i)
    if (!layers[i].empty() && layers[i] == name) return static_cast<int>(i);
  return -1;
}

std::string Scene::LayerToName(int layer) {
  if (layer < 0 || layer >= 32) return {};
  return S().layers[static_cast<size_t>(layer)];
}

void Scene::SetLayerName(int layer, std::string name) {
  if (layer >= 0 && layer < 32) S().layers[static_cast<size_t>(layer)] = std::move(name);
}

// ---- loop phases ----

namespace {
// Destroy marks only the object it was given, so a child has to look up through its parents to
// learn that it is going too.
bool MarkedForDestruction(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (t->gameObject().pendingDestroy()) return true;
  return false;
}
}  // namespace

void Scene::RunPendingStarts() {
  State& s = S();
  if (s.startQueue.empty()) return;
  // Working from a copy means that components enabled by a Start are queued for the next call, not
  // this one.
  std::vector<Ref<Component>> queue(s.startQueue.begin(), s.startQueue.end());
  s.startQueue.clear();
  for (auto& r : queue) {
    Component* c = r.Get();
    if (!c || c->destroyed_) continue;
    // Cleared before the checks below, so a component passed over now can be queued again later.
    c->startQueued_ = false;
    if (c->started_) continue;
    if (!c->isActiveAndEnabled()) continue;  // queued again when it is enabled
    // A component already marked for destruction (a duplicate that removed itself in its
    // creation step, say) never begins the life that Start sets up.
    if (c->pendingDestroy_ || MarkedForDestruction(*c->object_)) continue;
    c->started_ = true;
    CallSafely(*c, &Component::Start);
  }
}

namespace {
template <class F>
void ForEachRunning(const std::vector<Component*>& comps, Component::Phase phase, F&& f) {
  // The length is fixed at entry, so components added during the phase wait for the next one.
  // Indexes are used because an addition may reallocate the list, and the second bound covers a
  // list that shrinks during a callback.
  size_t n = comps.size();
  for (size_t i = 0; i < n && i < comps.size(); ++i) {
    Component* c = comps[i];
    if (!c || !c->RunsIn(phase) || !c->started() || !c->isActiveAndEnabled()) continue;
    f(*c);
  }
}
}  // namespace

void Scene::RunFixedUpdate() {
  ForEachRunning(S().updaters, Component::kFixedUpdatePhase,
                 [](Component& c) { CallSafely(c, &Component::FixedUpdate); });
}
void Scene::RunUpdate() {
  ForEachRunning(S().updaters, Component::kUpdatePhase, [](Component& c) { CallSafely(c, &Component::Update); });
}
void Scene::RunLateUpdate() {
  ForEachRunning(S().updaters, Component::kLateUpdatePhase,
                 [](Component& c) { CallSafely(c, &Component::LateUpdate); });
}

// Reaches disabled components and inactive objects too, provided Awake has run.
void Scene::ForEachComponent(const std::function<void(Component&)>& fn) {
  auto& comps = S().components;
  size_t n = comps.size();
  for (size_t i = 0; i < n && i < comps.size(); ++i) {
    Component* c = comps[i];
    if (c && !c->destroyed_ && c->awakened_) fn(*c);
  }
}

void Scene::BroadcastPause(bool paused) {
  ForEachComponent([paused](Component& c) {
    // CallSafely takes only methods without arguments, so the same guard is written out here.
    try {
      c.OnApplicationPause(paused);
    } catch (const std::exception& e) {
      Log::Exception(e);
    }
  });
}

void Scene::BroadcastFocus(bool focused) {
  ForEachComponent([focused](Component& c) {
    try {
      c.OnApplicationFocus(focused);
    } catch (const std::exception& e) {
      Log::Exception(e);
    }
  });
}

void Scene::BroadcastQuit() {
  ForEachComponent([](Component& c) { CallSafely(c, &Component::OnApplicationQuit); });
}

// ---- tests ----

void Scene::RegisterReset(std::function<void()> reset) { S().resets.push_back(std::move(reset)); }

void Scene::ResetAll() {
  State& s = S();
  for (GameObject* root : RootObjects()) DestroyNow(*root);
  std::vector<GameObject*> templates;
  // Only roots are collected, since DestroyNow takes the children along.
  for (auto& t : s.templates)
    if (t && !t->transform().parent()) templates.push_back(t.get());
  for (GameObject* t : templates) DestroyNow(*t);
  // Cleared after the destruction above, whose callbacks may have queued more.
  s.startQueue.clear();
  s.delayed.clear();
  s.destroyObjects.clear();
  s.destroyComponents.clear();
  s.batchAdded.clear();
  s.batchDepth = 0;
  // The queues are empty now, so this call only closes the gaps left in the lists.
  ProcessDestroyQueue();
  Scheduler::Reset();
  // The resets run last, after the scene's own cleanup, and stay registered for the next ResetAll.
  for (auto& reset : s.resets) reset();
}

}  // namespace platform
