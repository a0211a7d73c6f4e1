#include "platform/ui/EventSystem.h"

#include <map>

#include "platform/core/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiTree.h"

namespace platform::ui {
namespace {

struct PointerState {
  PointerEventData data;
  bool pressed = false;
};

std::map<int32_t, PointerState>& Pointers() {
  static auto* p = new std::map<int32_t, PointerState>();
  return *p;
}

bool registered = false;
void EnsureReset() {
  if (registered) return;
  registered = true;
  Scene::RegisterReset([] { EventSystem::Reset(); });
}

// The nearest object at or above `obj` with an active handler of type H.
template <class H>
GameObject* HandlerObject(GameObject* obj) {
  for (Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return &t->gameObject();
  return nullptr;
}

// Calls `fn` on every active handler of type H on `obj` (a snapshot: handlers may change it).
template <class H, class F>
void Send(GameObject* obj, F fn) {
  if (!obj) return;
  std::vector<Ref<Component>> targets;
  for (const auto& c : obj->components())
    if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
  for (auto& ref : targets) {
    Component* c = ref.Get();
    if (!c || !c->isActiveAndEnabled()) continue;
    try {
      fn(*dynamic_cast<H*>(c));
    } catch (const std::exception& e) {
      Log::Exception(e);
    }
  }
}

std::vector<Transform*> Chain(GameObject* obj) {
  std::vector<Transform*> chain;
  for (Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent()) chain.push_back(t);
  return chain;
}

bool InChain(const std::vector<Transform*>& chain, Transform* t) {
  for (Transform* c : chain)
    if (c == t) return true;
  return false;
}

// Exit for the old hovered chain's objects not in the new one, enter for the new ones.
void UpdateHover(PointerEventData& e, GameObject* hit) {
  GameObject* old = e.hovered.Get();
  if (old == hit) return;
  auto oldChain = Chain(old);
  auto newChain = Chain(hit);
  e.pointerEnter = Ref<GameObject>(hit);
  e.hovered = Ref<GameObject>(hit);
  for (Transform* t : oldChain)
    if (!InChain(newChain, t))
      Send<IPointerExitHandler>(&t->gameObject(), [&](IPointerExitHandler& h) { h.OnPointerExit(&e); });
  for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
    if (!InChain(oldChain, *it))
      Send<IPointerEnterHandler>(&(*it)->gameObject(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(&e); });
}

}  // namespace

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 screen) {
  std::vector<GameObject*> hits;
  std::vector<UiItem> items = CollectUi();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    const UiItem& item = *it;
    if (!item.graphic->raycastTarget || !item.blocksRaycasts) continue;
    Vector2 p = item.canvas->ScreenToCanvas(screen);
    if (item.clip && !item.clip->Contains(p)) continue;
    if (!item.graphic->Raycast(p, item.frame)) continue;
    hits.push_back(&item.graphic->gameObject());
  }
  return hits;
}

GameObject* EventSystem::RaycastTop(Vector2 screen) {
  auto hits = RaycastAll(screen);
  return hits.empty() ? nullptr : hits.front();
}

void EventSystem::PointerDown(Vector2 screen, int32_t id) {
  EnsureReset();
  PointerState& s = Pointers()[id];
  if (s.pressed) PointerUp(s.data.position, id);  // a lost up: finish the old press first
  PointerEventData& e = s.data;
  e.pointerId = id;
  e.delta = screen - e.position;
  e.position = screen;
  e.pressPosition = screen;
  e.dragging = false;
  e.eligibleForClick = true;
  s.pressed = true;
  GameObject* hit = RaycastTop(screen);
  UpdateHover(e, hit);
  e.rawPointerPress = Ref<GameObject>(hit);
  GameObject* press = HandlerObject<IPointerDownHandler>(hit);
  if (!press) press = HandlerObject<IPointerClickHandler>(hit);
  e.pointerPress = Ref<GameObject>(press);
  e.pointerDrag = Ref<GameObject>(HandlerObject<IDragHandler>(hit));
  Send<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(&e); });
}

void EventSystem::PointerMove(Vector2 screen, int32_t id) {
  EnsureReset();
  PointerState& s = Pointers()[id];
  PointerEventData& e = s.data;
  e.pointerId = id;
  e.delta = screen - e.position;
  e.position = screen;
  UpdateHover(e, RaycastTop(screen));
  if (!s.pressed) return;
  GameObject* drag = e.pointerDrag.Get();
  if (!drag) return;
  if (!e.dragging) {
    if ((screen - e.pressPosition).sqrMagnitude() < static_cast<float>(dragThreshold_) * static_cast<float>(dragThreshold_))
      return;
    e.dragging = true;
    Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(&e); });
    // A drag taken by another object than the pressed one ends that press without a click.
    if (GameObject* press = e.pointerPress.Get(); press && press != drag) {
      Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(&e); });
      e.pointerPress.Reset();
    }
    e.eligibleForClick = false;
  }
  if (GameObject* d = e.pointerDrag.Get())
    Send<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(&e); });
}

void EventSystem::PointerUp(Vector2 screen, int32_t id) {
  EnsureReset();
  PointerState& s = Pointers()[id];
  if (!s.pressed) return;
  PointerEventData& e = s.data;
  e.delta = screen - e.position;
  e.position = screen;
  s.pressed = false;
  GameObject* hit = RaycastTop(screen);
  GameObject* press = e.pointerPress.Get();
  Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(&e); });
  GameObject* clickTarget = HandlerObject<IPointerClickHandler>(hit);
  if (press && e.eligibleForClick && clickTarget == press) {
    ++e.clickCount;
    Send<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(&e); });
  }
  if (e.dragging)
    if (GameObject* d = e.pointerDrag.Get()) Send<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(&e); });
  e.dragging = false;
  e.pointerPress.Reset();
  e.pointerDrag.Reset();
  e.rawPointerPress.Reset();
  UpdateHover(e, hit);
}

void EventSystem::CancelPointer(int32_t id) {
  auto it = Pointers().find(id);
  if (it != Pointers().end() && it->second.pressed) PointerUp(it->second.data.position, id);
}

bool EventSystem::IsPointerOverGameObject(int32_t id) {
  auto it = Pointers().find(id);
  return it != Pointers().end() && it->second.data.hovered.Get() != nullptr;
}

bool EventSystem::IsPointerOver(const GameObject& object, int32_t id) {
  auto it = Pointers().find(id);
  if (it == Pointers().end()) return false;
  for (Transform* t = it->second.data.hovered ? &it->second.data.hovered->transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == &object) return true;
  return false;
}

bool EventSystem::IsPressed(int32_t id) {
  auto it = Pointers().find(id);
  return it != Pointers().end() && it->second.pressed;
}

void EventSystem::Reset() {
  Pointers().clear();
  dragThreshold_ = 10;
}

}  // namespace platform::ui
