#pragma once
// Input: the loop's input phase, keyboard keys for developer options, window events and the
// feed of SDL events.
//
// The input phase runs the registered sources (the window pumps its SDL events into
// ProcessEvent; scripted input plays its next step), then turns the queued raw input, in
// order, into pointer events (PointerStream), key states and application state:
//   minimise → Application::SetPaused(true), restore → SetPaused(false),
//   keyboard focus → Application::SetFocused(bool) (pressed pointers get their up first),
//   window close or quit → Loop::RequestQuit().
// Keys reach the game only in developer mode; otherwise GetKey and GetKeyDown read false.

#include <cstdint>
#include <functional>

#include "platform/core/Event.h"
#include "platform/core/Math.h"

union SDL_Event;

namespace platform {

enum class KeyCode {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Escape, Return, Tab, Backspace, UpArrow, DownArrow, LeftArrow, RightArrow, LeftShift, RightShift,
  F1,
};

class Input {
 public:
  static void SetDeveloperMode(bool on) { developerMode_ = on; }
  static bool developerMode() { return developerMode_; }

  // Pressed during this frame's input phase / held now (developer mode only).
  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);

  // With multi-touch off, fingers after the first are ignored while it is down.
  static void SetMultiTouchEnabled(bool on) { multiTouch_ = on; }
  static bool multiTouchEnabled() { return multiTouch_; }

  static Vector3 mousePosition();

  // Queues an SDL event (mouse, touch, keys, window and quit events); true when it was one of
  // those. Positions are converted to screen pixels, y up.
  static bool ProcessEvent(const SDL_Event& event);

  // Injection for headless tests, queued like SDL events.
  static void InjectKey(KeyCode key, bool down);
  static void InjectFocus(bool focused);
  static void InjectMinimized(bool minimized);
  static void InjectQuit();

  // A source runs at the start of every input phase (the window's event pump, scripted input).
  static EventToken AddSource(std::function<void()> source);
  static void RemoveSource(EventToken token);

  // The input phase (the loop runs it; tests may call it to process injected input at once).
  static void RunInputPhase();

  // Installs the input phase into the loop (once per process); the injection calls do it.
  static void EnsureInstalled();
  static void Reset();

 private:
  static inline bool developerMode_ = false;
  static inline bool multiTouch_ = true;
};

class Cursor {
 public:
  static void SetVisible(bool visible) { visible_ = visible; }
  static bool visible() { return visible_; }

 private:
  static inline bool visible_ = true;
};

}  // namespace platform
