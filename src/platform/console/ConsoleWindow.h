#pragma once
// The developer console's window in the window build: F1 shows and hides an ImGui window with
// every console option, grouped by category in display order. Properties are edited in place
// (a checkbox, a number field with step buttons, a dragged float; read-only ones as text) and
// actions are buttons. A value a setter refuses shows its reason under the window's title.
// While it shows, a press over it (where ImGui takes the mouse) is the window's alone: the game's
// pointer stream sees none of it.

#include "platform/core/Math.h"

namespace platform {

class ConsoleWindow {
 public:
  // Adds the window as an overlay drawn over the UI (once per process; developer mode only).
  static void Install();
  static bool visible();
  // Whether a press at a screen position (pixels, y up) goes to the window, as of its last frame.
  static bool TakesPress(Vector2 position);
};

}  // namespace platform
