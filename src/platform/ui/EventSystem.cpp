/*
 * Turns raw pointer events into handler calls on scene objects, keeping one record per pointer id
 * between events. HandlePointer stores the new position and passes the record to the step for its
 * type; most steps raycast the UI, update the hover chain and send to the nearest object with a
 * fitting handler. Down chooses the press and drag objects that BeginDrag, Drag, Up and EndDrag
 * then rely on, so a gesture has to arrive in that order, with EndDrag after Up.
 */
#include "platform/ui/EventSystem.h"

#include <map>

#include "platform/core/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiTree.h"

namespace platform::ui {
namespace {

// What the UI knows of each pointer: the objects it pressed, drags and hovers.
std::map<int32_t, PointerEventData>& Pointers() {
  // The map is never destroyed, so calls during program exit still find it. Its references survive
  // insertions, so a record in use stays valid when another pointer id is added.
  static auto* p = new std::map<int32_t, PointerEventData>();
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
  // The cast picks components by the interface they implement. Each one is checked again just
  // before its call, because an earlier handler may have destroyed or disabled it, and an
  // exception is logged so the remaining handlers still run.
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
  // The record changes before any handler runs, so a handler asking IsPointerOver gets the new
  // state. Moving between two buttons in one panel sends exit to the first and enter to the
  // second, and nothing to the shared panel. Exits run from the child upwards, enters from the
  // root down.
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
  // Walks the collected items backwards, so the last one collected comes first in the hits and is
  // what RaycastTop returns.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    const UiItem& item = *it;
    if (!item.graphic->raycastTarget || !item.blocksRaycasts) continue;
    // Each item is tested in its own canvas's units, as the scale may differ between canvases.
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

namespace {

void Down(PointerEventData& e, Vector2 screen) {
  e.pressPosition = screen;
  e.dragging = false;
  e.eligibleForClick = true;
  GameObject* hit = EventSystem::RaycastTop(screen);
  UpdateHover(e, hit);
  e.rawPointerPress = Ref<GameObject>(hit);
  GameObject* press = HandlerObject<IPointerDownHandler>(hit);
  // An object that only takes clicks is still remembered as pressed, since Up compares the click
  // target with it.
  if (!press) press = HandlerObject<IPointerClickHandler>(hit);
  e.pointerPress = Ref<GameObject>(press);
  e.pointerDrag = Ref<GameObject>(HandlerObject<IDragHandler>(hit));
  Send<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(&e); });
}

void BeginDrag(PointerEventData& e) {
  GameObject* drag = e.pointerDrag.Get();
  // Returning here leaves `dragging` false and the click eligible, so later Drag events only move
  // the hover.
  if (!drag) return;  // nothing here takes drags: the press may still click
  e.dragging = true;
  Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(&e); });
  // A drag taken by another object than the pressed one ends that press without a click.
  if (GameObject* press = e.pointerPress.Get(); press && press != drag) {
    Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(&e); });
    e.pointerPress.Reset();
  }
  // Also covers an object that is both pressed and dragged: it keeps its press and gets pointer up
  // from Up, but no click.
  e.eligibleForClick = false;
}

void Drag(PointerEventData& e, Vector2 screen) {
  UpdateHover(e, EventSystem::RaycastTop(screen));
  if (!e.dragging) return;
  if (GameObject* d = e.pointerDrag.Get()) Send<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(&e); });
}

void Up(PointerEventData& e, Vector2 screen, bool cancelled) {
  GameObject* hit = EventSystem::RaycastTop(screen);
  GameObject* press = e.pointerPress.Get();
  Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(&e); });
  // A click needs the release to resolve to the pressed object: letting go over another button, a
  // cancelled pointer or a started drag gives none. Pointer up is sent first, so a handler that
  // disables the control there also prevents the click.
  if (press && !cancelled && e.eligibleForClick && HandlerObject<IPointerClickHandler>(hit) == press) {
    ++e.clickCount;
    Send<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(&e); });
  }
  e.eligibleForClick = false;
  e.pointerPress.Reset();
  e.rawPointerPress.Reset();
  if (!e.dragging) e.pointerDrag.Reset();  // a drag keeps its object for its end
  UpdateHover(e, hit);
}

void EndDrag(PointerEventData& e) {
  if (e.dragging)
    if (GameObject* d = e.pointerDrag.Get()) Send<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(&e); });
  // Runs without a drag too, so no drag object is carried over to the next press.
  e.dragging = false;
  e.pointerDrag.Reset();
}

}  // namespace

void EventSystem::HandlePointer(const PointerEvent& event) {
  EnsureReset();
  // Creates the record on the pointer's first event. Position and delta are filled in before the
  // dispatch because handlers receive this same record.
  PointerEventData& e = Pointers()[event.pointerId];
  e.pointerId = event.pointerId;
  e.delta = event.delta;
  e.position = event.position;
  switch (event.type) {
    case PointerEventType::Down: Down(e, event.position); break;
    case PointerEventType::BeginDrag: BeginDrag(e); break;
    case PointerEventType::Drag: Drag(e, event.position); break;
    case PointerEventType::Up: Up(e, event.position, event.cancelled); break;
    case PointerEventType::EndDrag: EndDrag(e); break;
    case PointerEventType::Move: UpdateHover(e, RaycastTop(event.position)); break;
  }
}

bool EventSystem::IsPointerOverGameObject(int32_t id) {
  auto it = Pointers().find(id);
  // Answers from the last handled event rather than a new raycast; an unknown pointer or a
  // destroyed hovered object gives false.
  return it != Pointers().end() && it->second.hovered.Get() != nullptr;
}

bool EventSystem::IsPointerOver(const GameObject& object, int32_t id) {
  auto it = Pointers().find(id);
  if (it == Pointers().end()) return false;
  // Climbs from the hovered object, so a panel counts as under the pointer while one of its
  // children is hovered.
  for (Transform* t = it->second.hovered ? &it->second.hovered->transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == &object) return true;
  return false;
}

void EventSystem::Reset() {
  Pointers().clear();
}

}  // namespace platform::ui
