#pragma once
// One pointer stream from the mouse (left button) and touch: down, up, begin-drag, drag,
// end-drag, and hover moves of the mouse. Positions are screen pixels from the bottom-left corner
// (y up), as cameras and the UI use them.
//
// - A pointer that moves farther than the drag threshold from where it was pressed begins a drag
//   (BeginDrag, then Drag for that move and each later one); a press without such motion raises
//   no drag events at all. This is the one place that decides drags: the UI takes them from here.
// - Every down gets its up: a release outside the window is delivered where it happened, and
//   focus loss or minimising ends every pressed pointer (the up is marked cancelled).
// - Up comes before EndDrag, as the UI expects.
// - With multi-touch off (the game turns it off), fingers after the first are ignored until it
//   is released.
// - An overlay over the game (the developer console's window) may take presses: a press it takes
//   never enters the stream (no down, drag or up for it); a press that began outside it keeps
//   its whole course, wherever it moves.
//
// Raw input (SDL events through Input::ProcessEvent, or the injection calls below) is queued and
// turned into events in the loop's input phase, at the start of the frame.

#include <cstdint>
#include <functional>

#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace platform {

enum class PointerEventType { Down, Up, BeginDrag, Drag, EndDrag, Move };

const char* ToString(PointerEventType type);

struct PointerEvent {
  PointerEventType type = PointerEventType::Down;
  int32_t pointerId = -1;  // -1: the mouse; 0, 1, ...: fingers
  Vector2 position;
  Vector2 delta;          // since this pointer's previous event
  Vector2 pressPosition;  // where the pointer went down
  bool dragging = false;  // the pointer has passed the drag threshold
  bool cancelled = false; // an up made by focus loss or minimising
};

class PointerStream {
 public:
  static constexpr int32_t kMouse = -1;

  // Every event, in order.
  static inline Event<const PointerEvent&> OnPointer;

  // Pixels a pointer must move from its press before a drag begins (default 10).
  static void SetDragThreshold(float pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }
  static float dragThreshold() { return dragThreshold_; }

  // Injection, queued for the next input phase.
  static void Press(Vector2 position, int32_t pointerId = kMouse);
  static void MoveTo(Vector2 position, int32_t pointerId = kMouse);
  static void Release(Vector2 position, int32_t pointerId = kMouse);
  // Ends every pressed pointer (as on focus loss).
  static void CancelAll();

  // Asked at each press with its position; true keeps that press out of the stream. Empty (the
  // default): every press is the game's. Kept across Reset, as the overlay that sets it is.
  static void SetPressCapture(std::function<bool(Vector2 position)> capture);

  static bool IsPressed(int32_t pointerId = kMouse);
  static bool AnyPressed();
  // The mouse's last position (or the last pointer's, for touch).
  static Vector2 lastPosition();

  static void Reset();

 private:
  static inline float dragThreshold_ = 10;
};

}  // namespace platform
