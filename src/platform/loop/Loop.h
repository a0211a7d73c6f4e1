#pragma once
// The frame loop. One frame, in order:
//   input; main-thread queue; pending Starts; fixed steps by accumulator (each: FixedUpdate,
//   physics step, trigger and collision callbacks); pending Starts again; Update; tweens;
//   routines; LateUpdate; camera director; render; end-of-frame routines; deferred destruction;
//   end of frame (the preferences store saves when the frame wrote).
// Platform modules hook into their phase; the game only writes components.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class LoopPhase {
  Input,
  FixedPhysics,    // after FixedUpdate, inside each fixed step (physics step + contact callbacks)
  Tweens,
  CameraDirector,
  Render,
  EndOfFrame,      // after deferred destruction
};

class Loop {
 public:
  using Hook = std::function<void()>;
  // Adds a hook to a phase; hooks run in the order added. Returns an id for RemoveHook.
  static int AddHook(LoopPhase phase, Hook hook);
  static void RemoveHook(int id);

  // Runs one frame whose real duration was `realDt` seconds. A frame that starts while the
  // application is paused advances real time only, as at time scale 0.
  static void RunFrame(double realDt);

  // At most this many fixed steps per frame (the rest of the accumulated time is dropped).
  static void SetMaxFixedStepsPerFrame(int n) { maxFixedSteps_ = n; }

  // Quit: a request is honoured at the end of the current frame by the runner.
  static void RequestQuit() { quitRequested_ = true; }
  // A quit because the run cannot go on: the runner stops at the end of the frame and the
  // program ends with `exitStatus`, printing `message`. The first such request is kept.
  static void RequestQuit(int exitStatus, std::string message);
  static bool QuitRequested() { return quitRequested_; }
  static int ExitStatus() { return exitStatus_; }
  static const std::string& QuitMessage() { return quitMessage_; }

  static void Reset();

 private:
  static inline double accumulator_ = 0;
  static inline int maxFixedSteps_ = 8;
  static inline bool quitRequested_ = false;
  static inline int exitStatus_ = 0;
  static inline std::string quitMessage_;
};

// Application state changes, delivered to every live component.
class Application {
 public:
  static void SetPaused(bool paused);   // OnApplicationPause
  static void SetFocused(bool focused); // OnApplicationFocus
  static bool isPaused() { return paused_; }
  static bool isFocused() { return focused_; }
  static bool isPlaying() { return playing_; }
  static void SetPlaying(bool playing) { playing_ = playing; }
  // Runs quit callbacks (OnApplicationQuit on every component, then the registered quit hooks,
  // such as the final preferences commit). Runs once.
  static void Quit();
  static void AddQuitHook(std::function<void()> hook);
  static bool hasQuit() { return quit_; }
  // The frame rate the real-time runner aims at; 0 or less: the runner's own default.
  static int32_t targetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int32_t fps) { targetFrameRate_ = fps; }
  // Vertical blanks to wait per frame in the window (0 off, 1 every blank, ...); recorded headless.
  static int32_t vSyncCount() { return vSyncCount_; }
  static void SetVSyncCount(int32_t count) { vSyncCount_ = count < 0 ? 0 : count; }
  static void Reset();

 private:
  static inline int32_t targetFrameRate_ = -1;
  static inline int32_t vSyncCount_ = 1;
  static inline bool paused_ = false;
  static inline bool focused_ = true;
  static inline bool playing_ = true;
  static inline bool quit_ = false;
};

}  // namespace platform
