/*
 * Collects input as raw records and acts on them once per input phase. ProcessEvent, the injection
 * calls and pointer_feed::Queue only append to the queue; RunInputPhase clears last phase's key
 * edges, raises the sources, then passes the queued records in order to Process, which drives the
 * pointer feed, the key sets, the application state and the quit request. Everything lives in one
 * shared State, and queueing installs the loop hook if needed. The finger map is the exception to
 * the delay: it changes as soon as a touch event arrives.
 */
#include "platform/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "platform/core/Log.h"
#include "platform/input/PointerFeed.h"
#include "platform/input/PointerStream.h"
#include "platform/input/Screen.h"
#include "platform/loop/Loop.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

struct RawInput {
  enum class Kind { Press, Move, Release, Cancel, Key, Focus, Minimize, Quit };
  RawInput(Kind k, int32_t pointer = PointerStream::kMouse, Vector2 at = {}, bool f = false,
           KeyCode code = KeyCode::None)
      : kind(k), id(pointer), position(at), flag(f), key(code) {}
  Kind kind;
  int32_t id;
  Vector2 position;
  bool flag;  // Move: the button is held; Key: down; Focus: focused; Minimize: minimised
  KeyCode key;
};

// held lasts across phases, while down and up hold the edges of the latest input phase only.
// fingers gives each SDL finger that is touching a small pointer id.
struct State {
  std::vector<RawInput> queue;
  std::map<SDL_FingerID, int32_t> fingers;
  std::set<KeyCode> held, down, up;
  Event<> sources;
};

State& S() {
  // Allocated once and never deleted, so code that runs during static destruction can still use
  // it.
  static auto* s = new State();
  return *s;
}

void Queue(RawInput raw) {
  Input::EnsureInstalled();
  S().queue.push_back(raw);
}

void Process(const RawInput& r) {
  State& s = S();
  using K = RawInput::Kind;
  switch (r.kind) {
    case K::Press:
      pointer_feed::Press(r.id, r.position);
      break;
    case K::Move:
      pointer_feed::Move(r.id, r.position, r.flag);
      break;
    case K::Release:
      pointer_feed::Release(r.id, r.position);
      break;
    case K::Cancel:
      pointer_feed::Cancel();
      break;
    case K::Key:
      // The mode is tested when the key is processed, not when it is queued, so a change made in
      // between decides whether the key counts.
      if (!Input::developerMode()) break;
      if (r.flag) {
        // Only a key that was not yet held makes a down edge, and only a held one makes an up
        // edge. A press and release in the same phase leave the key in both down and up but not in
        // held, so GetKeyDown sees a tap that GetKey misses.
        if (s.held.insert(r.key).second) s.down.insert(r.key);
      } else if (s.held.erase(r.key)) {
        s.up.insert(r.key);
      }
      break;
    case K::Focus:
      // Key releases may go to another window once focus is lost, so the held keys are forgotten
      // here. They get no up edge, and a release that still arrives later finds nothing to erase
      // and is ignored.
      if (!r.flag) {
        pointer_feed::Cancel();
        s.held.clear();
      }
      // Only a real change is passed on, so repeated focus events don't notify the application
      // twice.
      if (Application::isFocused() != r.flag) Application::SetFocused(r.flag);
      break;
    case K::Minimize:
      // Pointers are cancelled before the pause is set, so no press stays open across it.
      if (r.flag) pointer_feed::Cancel();
      if (Application::isPaused() != r.flag) Application::SetPaused(r.flag);
      break;
    case K::Quit:
      Loop::RequestQuit();
      break;
  }
}

KeyCode FromSdl(SDL_Keycode k) {
  // The offset works because KeyCode lists the letters and the digits in unbroken runs, as SDL
  // does: SDLK_c is 2 past SDLK_a and gives KeyCode::C. Inserting a value inside either run would
  // shift the keys after it.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  switch (k) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_F1: return KeyCode::F1;
    default: return KeyCode::None;
  }
}

// A window point (SDL: y down, in window units) as screen pixels, y up.
Vector2 FromWindowPoint(uint32_t windowId, int x, int y) {
  float sx = 1, sy = 1;
  if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GL_GetDrawableSize(w, &dw, &dh);
    // On a high-density display the drawable is larger than the window: 800 drawable pixels over
    // 400 window units give a scale of 2, so x = 100 becomes 200. An unknown window or a zero size
    // keeps the scale at 1.
    if (ww > 0 && dw > 0) sx = static_cast<float>(dw) / static_cast<float>(ww);
    if (wh > 0 && dh > 0) sy = static_cast<float>(dh) / static_cast<float>(wh);
  }
  return {static_cast<float>(x) * sx, static_cast<float>(Screen::height()) - static_cast<float>(y) * sy};
}

// SDL gives touch positions as fractions of the window with y down, so y = 0.25 on a screen 1280
// high becomes 0.75 * 1280 = 960.
Vector2 FromTouch(float x, float y) {
  return {x * static_cast<float>(Screen::width()), (1.0f - y) * static_cast<float>(Screen::height())};
}

// Gives a new finger the lowest free id: with 0 and 1 down, lifting 0 lets the next finger take 0
// again. Without create, an unknown finger yields INT32_MIN, and ProcessEvent drops moves and
// releases whose press it has no record of, for instance after Reset.
int32_t FingerId(SDL_FingerID finger, bool create) {
  auto& map = S().fingers;
  auto it = map.find(finger);
  if (it != map.end()) return it->second;
  if (!create) return INT32_MIN;
  auto used = [&map](int32_t candidate) {
    for (auto& [f, id] : map)
      if (id == candidate) return true;
    return false;
  };
  int32_t id = 0;
  while (used(id)) ++id;
  map[finger] = id;
  return id;
}

}  // namespace

void pointer_feed::Queue(Kind kind, int32_t pointerId, Vector2 position) {
  using K = RawInput::Kind;
  switch (kind) {
    case Kind::Press: platform::Queue(RawInput(K::Press, pointerId, position)); break;
    // The flag marks the button as held, so a fed move counts as a drag.
    case Kind::Move: platform::Queue(RawInput(K::Move, pointerId, position, true)); break;
    case Kind::Release: platform::Queue(RawInput(K::Release, pointerId, position)); break;
    case Kind::Cancel: platform::Queue(RawInput(K::Cancel)); break;
  }
}

// ---- Input ----

bool Input::GetKeyDown(KeyCode key) { return developerMode_ && S().down.count(key) > 0; }
bool Input::GetKey(KeyCode key) { return developerMode_ && S().held.count(key) > 0; }
bool Input::GetKeyUp(KeyCode key) { return developerMode_ && S().up.count(key) > 0; }

Vector3 Input::mousePosition() {
  Vector2 p = PointerStream::lastPosition();
  return {p.x, p.y, 0};
}

bool Input::ProcessEvent(const SDL_Event& e) {
  using K = RawInput::Kind;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL can also report a touch as mouse events, and a mouse as touches further down. Skipping
      // both copies keeps one contact from being queued twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      Queue(RawInput(e.type == SDL_MOUSEBUTTONDOWN ? K::Press : K::Release, PointerStream::kMouse,
             FromWindowPoint(e.button.windowID, e.button.x, e.button.y)));
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      Queue(RawInput(K::Move, PointerStream::kMouse, FromWindowPoint(e.motion.windowID, e.motion.x, e.motion.y),
             (e.motion.state & SDL_BUTTON_LMASK) != 0));
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
      int32_t id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id == INT32_MIN) return false;
      K kind = e.type == SDL_FINGERDOWN ? K::Press : e.type == SDL_FINGERUP ? K::Release : K::Move;
      Queue(RawInput(kind, id, FromTouch(e.tfinger.x, e.tfinger.y), true));
      // The queued release already carries its id by value, so the map entry can go now. A finger
      // landing later in the same batch may reuse the id, because its press is queued behind this
      // release.
      if (e.type == SDL_FINGERUP) S().fingers.erase(e.tfinger.fingerId);
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat counts as handled but is not queued.
      if (e.key.repeat) return true;
      KeyCode key = FromSdl(e.key.keysym.sym);
      if (key == KeyCode::None) return false;
      Queue(RawInput(K::Key, 0, {}, e.type == SDL_KEYDOWN, key));
      return true;
    }
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: Queue(RawInput(K::Focus, 0, {}, true)); return true;
        case SDL_WINDOWEVENT_FOCUS_LOST: Queue(RawInput(K::Focus, 0, {}, false)); return true;
        case SDL_WINDOWEVENT_MINIMIZED: Queue(RawInput(K::Minimize, 0, {}, true)); return true;
        case SDL_WINDOWEVENT_RESTORED: Queue(RawInput(K::Minimize, 0, {}, false)); return true;
        case SDL_WINDOWEVENT_CLOSE: Queue(RawInput(K::Quit)); return true;
        default: return false;
      }
    case SDL_QUIT:
      Queue(RawInput(K::Quit));
      return true;
    default:
      return false;
  }
}

void Input::InjectKey(KeyCode key, bool down) { Queue(RawInput(RawInput::Kind::Key, 0, {}, down, key)); }
void Input::InjectFocus(bool focused) { Queue(RawInput(RawInput::Kind::Focus, 0, {}, focused)); }
void Input::InjectMinimized(bool minimized) { Queue(RawInput(RawInput::Kind::Minimize, 0, {}, minimized)); }
void Input::InjectQuit() { Queue(RawInput(RawInput::Kind::Quit)); }

EventToken Input::AddSource(std::function<void()> source) {
  EnsureInstalled();
  return S().sources.Subscribe(std::move(source));
}

void Input::RemoveSource(EventToken token) { S().sources.Unsubscribe(token); }

void Input::RunInputPhase() {
  State& s = S();
  // The old edges go before the sources run, so each edge is visible from the phase that made it
  // until the next one starts.
  s.down.clear();
  s.up.clear();
  s.sources.Raise();
  // Handlers may queue more input (a test injecting from a handler); that waits for next frame.
  std::vector<RawInput> queue = std::move(s.queue);
  // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
  s.queue.clear();
  for (const RawInput& r : queue) {
    // Caught per record, so a handler that throws costs only its own event and the rest of the
    // queue is still processed.
    try {
      Process(r);
    } catch (const std::exception& e) {
      Log::Exception(e);
    }
  }
}

void Input::EnsureInstalled() {
  // The static initialiser runs once per process, so the phase hook and the reset callback are not
  // added again on later calls.
  static const bool installed = [] {
    Loop::AddHook(LoopPhase::Input, [] { Input::RunInputPhase(); });
    Scene::RegisterReset([] { Input::Reset(); });
    return true;
  }();
  (void)installed;
}

// Returns input to its starting state, but leaves the loop hook and the subscribed sources in
// place; they keep running afterwards.
void Input::Reset() {
  State& s = S();
  s.queue.clear();
  s.held.clear();
  s.down.clear();
  s.up.clear();
  s.fingers.clear();
  PointerStream::Reset();
  Screen::Reset();
  developerMode_ = false;
  multiTouch_ = true;
  Cursor::SetVisible(true);
}

}  // namespace platform
