#pragma once
// A scripted pointer for headless play, read from JSON: an array of steps in game-time seconds and
// screen pixels (y up):
//
//   [ {"at": 0.5, "down": [360, 300]},
//     {"at": 0.6, "move": [360, 700], "over": 2},
//     {"at": 5, "up": true} ]
//
// A move is spread over "over" seconds (0 or absent: at once). Steps come in time order, each at
// or after the end of the one before; moves and releases need a press; every point lies on the
// screen.

#include <string>

#include "platform/input/InputScript.h"

namespace platform {

struct PointerScriptResult {
  bool ok = false;
  std::string error;  // names the step at fault
  InputScript script;
};

// `screenWidth` × `screenHeight` is the screen the points must lie on.
PointerScriptResult ReadPointerScript(const std::string& text, float screenWidth, float screenHeight);
PointerScriptResult ReadPointerScriptFile(const std::string& path, float screenWidth, float screenHeight);

}  // namespace platform
