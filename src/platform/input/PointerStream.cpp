/*
 * Works in two halves joined by the input queue. The public injection calls only queue raw input;
 * the pointer_feed functions receive it later, keep the shared record of pressed and ignored
 * pointers, and raise the events on OnPointer. A press enters the record before its Down is raised
 * and leaves it before its Up, so listeners that ask IsPressed see the new state.
 */
#include "platform/input/PointerStream.h"

#include <map>
#include <set>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/PointerFeed.h"

namespace platform {
namespace {

struct PointerState {
  Vector2 pressPosition;
  Vector2 last;
  bool dragging = false;
};

struct State {
  std::map<int32_t, PointerState> pressed;
  std::set<int32_t> ignored;  // fingers dropped while multi-touch is off, presses an overlay took
  std::function<bool(Vector2)> capture;
  Vector2 lastPosition;
};

// Allocated once and never freed, so it stays usable while other statics are being destroyed.
State& S() {
  static auto* s = new State();
  return *s;
}

void Raise(PointerEventType type, int32_t id, Vector2 position, Vector2 delta, const PointerState& p,
           bool cancelled = false) {
  PointerEvent e;
  e.type = type;
  e.pointerId = id;
  e.position = position;
  e.delta = delta;
  e.pressPosition = p.pressPosition;
  e.dragging = p.dragging;
  e.cancelled = cancelled;
  PointerStream::OnPointer.Raise(e);
}

void MovePointer(int32_t id, Vector2 position) {
  State& s = S();
  auto it = s.pressed.find(id);
  if (it == s.pressed.end()) {
    // Hover: only the mouse moves without being pressed.
    if (id == PointerStream::kMouse) {
      Vector2 delta = position - s.lastPosition;
      s.lastPosition = position;
      PointerState hover{position, position, false};
      Raise(PointerEventType::Move, id, position, delta, hover);
    }
    return;
  }
  PointerState& p = it->second;
  Vector2 delta = position - p.last;
  p.last = position;
  s.lastPosition = position;
  if (!p.dragging) {
    // Measured straight from the press, not along the way moved, and the threshold itself is still
    // no drag. With 10 pixels and a press at (100, 100), (106, 108) is exactly 10 away and raises
    // nothing, while (107, 108) begins the drag. Once dragging, coming back inside the threshold
    // changes nothing.
    if (Vector2::Distance(position, p.pressPosition) <= PointerStream::dragThreshold()) return;
    p.dragging = true;
    Raise(PointerEventType::BeginDrag, id, position, delta, p);
  }
  // The move that begins a drag raises both events with the same delta, so adding up the two would
  // count it twice.
  Raise(PointerEventType::Drag, id, position, delta, p);
}

void ReleasePointer(int32_t id, Vector2 position, bool cancelled) {
  State& s = S();
  auto it = s.pressed.find(id);
  if (it == s.pressed.end()) return;
  // A release away from the last seen position first plays as a move, so it can still begin a
  // drag; the Up then has a zero delta.
  if (!cancelled && position != it->second.last) MovePointer(id, position);
  // Looked up again because listeners ran during that move and may have reset the stream.
  it = s.pressed.find(id);
  if (it == s.pressed.end()) return;
  // Copied out, since the entry is gone by the time the events are raised.
  PointerState p = it->second;
  s.pressed.erase(it);
  Raise(PointerEventType::Up, id, position, position - p.last, p, cancelled);
  if (p.dragging) Raise(PointerEventType::EndDrag, id, position, Vector2{}, p, cancelled);
}

}  // namespace

const char* ToString(PointerEventType type) {
  switch (type) {
    case PointerEventType::Down: return "Down";
    case PointerEventType::Up: return "Up";
    case PointerEventType::BeginDrag: return "BeginDrag";
    case PointerEventType::Drag: return "Drag";
    case PointerEventType::EndDrag: return "EndDrag";
    case PointerEventType::Move: return "Move";
  }
  return "?";
}

void PointerStream::Press(Vector2 position, int32_t id) { pointer_feed::Queue(pointer_feed::Kind::Press, id, position); }
void PointerStream::MoveTo(Vector2 position, int32_t id) { pointer_feed::Queue(pointer_feed::Kind::Move, id, position); }
void PointerStream::Release(Vector2 position, int32_t id) {
  pointer_feed::Queue(pointer_feed::Kind::Release, id, position);
}
void PointerStream::CancelAll() { pointer_feed::Queue(pointer_feed::Kind::Cancel, kMouse, {}); }
// Takes effect at once, unlike the queued calls above, so it also decides presses that are already
// waiting in the queue.
void PointerStream::SetPressCapture(std::function<bool(Vector2)> capture) { S().capture = std::move(capture); }
bool PointerStream::IsPressed(int32_t id) { return S().pressed.count(id) > 0; }
bool PointerStream::AnyPressed() { return !S().pressed.empty(); }
Vector2 PointerStream::lastPosition() { return S().lastPosition; }

// Forgets pressed pointers without raising Up or EndDrag, unlike CancelAll. Subscribers of
// OnPointer stay.
void PointerStream::Reset() {
  State& s = S();
  s.pressed.clear();
  s.ignored.clear();
  s.lastPosition = {};
  dragThreshold_ = 10;
}

namespace pointer_feed {

void Press(int32_t id, Vector2 position) {
  State& s = S();
  if (s.pressed.count(id)) return;  // a second down without an up: keep the first
  if (s.ignored.count(id)) return;
  // The mouse is never an extra finger itself, but a pressed mouse counts as the first pointer and
  // shuts out a finger.
  const bool extraFinger = id != PointerStream::kMouse && !Input::multiTouchEnabled() && !s.pressed.empty();
  if (extraFinger || (s.capture && s.capture(position))) {
    // The id stays ignored until its own release or a cancel, so a second finger remains silent
    // even after the first one lifts.
    s.ignored.insert(id);
    return;
  }
  PointerState p{position, position, false};
  s.pressed[id] = p;
  s.lastPosition = position;
  Raise(PointerEventType::Down, id, position, Vector2{}, p);
}

void Move(int32_t id, Vector2 position, bool held) {
  State& s = S();
  if (s.ignored.count(id)) {
    // A taken mouse press whose up was not seen ends here; the move is a plain hover.
    if (id != PointerStream::kMouse || held) return;
    s.ignored.erase(id);
  }
  // The mouse button came up where we did not see it (outside the window): the up happens where
  // the pointer was last seen pressed, then this is a plain hover.
  if (id == PointerStream::kMouse && !held)
    if (auto it = s.pressed.find(id); it != s.pressed.end()) ReleasePointer(id, it->second.last, false);
  MovePointer(id, position);
}

void Release(int32_t id, Vector2 position) {
  // An ignored press raised no Down, so its release is swallowed here.
  if (S().ignored.erase(id)) return;
  ReleasePointer(id, position, false);
}

void Cancel() {
  State& s = S();
  // The ids are collected first because ReleasePointer erases from the map, and each is looked up
  // again because listeners may have changed it.
  std::vector<int32_t> ids;
  for (auto& [id, p] : s.pressed) ids.push_back(id);
  for (int32_t id : ids) {
    auto it = s.pressed.find(id);
    if (it != s.pressed.end()) ReleasePointer(id, it->second.last, true);
  }
  s.ignored.clear();
}

}  // namespace pointer_feed

}  // namespace platform
