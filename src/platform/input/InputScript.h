#pragma once
// Scripted input for headless play: a list of steps played one input phase (frame) at a time:
// presses, drags along a path, releases, key presses and waits.
//
//   InputScript script;
//   script.Press({360, 400}).DragTo({360, 700}, 15).Wait(30).Release().Key(KeyCode::B);
//   script.Play();   // from the next frame
//   runner.RunUntil([] { return InputScript::Done(); });

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace platform {

class InputScript {
 public:
  InputScript& Press(Vector2 position);
  // Moves the pointer in a straight line to `position` over `frames` frames (one move a frame).
  InputScript& DragTo(Vector2 position, int32_t frames);
  InputScript& Release();
  // Press and release at one point, in consecutive frames.
  InputScript& Tap(Vector2 position);
  // A key down in one frame and up in the next (developer mode decides whether it counts).
  InputScript& Key(KeyCode key);
  InputScript& Wait(int32_t frames);

  // Plays the script, replacing one that is playing.
  void Play() const;
  static bool Done();
  static void Stop();

 private:
  struct Step {
    enum class Kind { Press, Move, Release, KeyDown, KeyUp, Wait } kind;
    Vector2 position;
    KeyCode key = KeyCode::None;
  };
  std::vector<Step> steps_;
  Vector2 at_;  // where the pointer is at this point of the script
  friend struct InputScriptPlayer;
};

}  // namespace platform
