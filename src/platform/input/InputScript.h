#pragma once
// Scripted input for headless play: a list of steps played one input phase (frame) at a time:
// presses, drags along a path, releases, key presses and waits.
//
//   InputScript script;
//   script.Press({360, 400}).DragTo({360, 700}, 15).Wait(30).Release().Key(KeyCode::B);
//   script.WaitUntil(2.0).MoveOver({500, 700}, 1.5);   // by the game clock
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
  // Waits until the game clock reaches `gameTime` seconds; the next step follows in that frame.
  InputScript& WaitUntil(double gameTime);
  // Moves the pointer in a straight line to `position` over `seconds` of game time, one move a
  // frame, reaching it in the first frame at which the time has passed (at once for 0).
  InputScript& MoveOver(Vector2 position, double seconds);

  // Plays the script, replacing one that is playing.
  void Play() const;
  static bool Done();
  static void Stop();

 private:
  struct Step {
    enum class Kind { Press, Move, Release, KeyDown, KeyUp, Wait, WaitUntil, MoveOver } kind;
    Vector2 position;
    KeyCode key = KeyCode::None;
    Vector2 from;         // MoveOver: where the move starts
    double seconds = 0;   // WaitUntil: the game time; MoveOver: the duration
  };
  std::vector<Step> steps_;
  Vector2 at_;  // where the pointer is at this point of the script
  friend struct InputScriptPlayer;
};

}  // namespace platform
