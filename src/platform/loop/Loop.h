#pragma once
// The frame loop. One frame, in order:
//   input; main-thread queue; pending Starts; fixed steps by accumulator (each: FixedUpdate,
//   physics step, trigger and collision callbacks); pending Starts again; Update; tweens;
//   routines; LateUpdate; camera director; render; end-of-frame routines; deferred destruction;
//   end of frame (the preferences store saves when the frame wrote).
// Platform modules hook into their phase; the game only writes components.

#include <cstdint>
#include <functional>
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
  static bool QuitRequested() { return quitRequested_; }

  static void Reset();

 private:
  static inline double accumulator_ = 0;
  static inline int maxFixedSteps_ = 8;
  static inline bool quitRequested_ = false;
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
  static void Reset();

 private:
  static inline bool paused_ = false;
  static inline bool focused_ = true;
  static inline bool playing_ = true;
  static inline bool quit_ = false;
};

// Runs frames on a virtual clock: every frame advances real time by the step. Tests and the
// --headless mode use it.
class HeadlessRunner {
 public:
  explicit HeadlessRunner(double step = 0.02) : step_(step) {}
  void SetStep(double step) { step_ = step; }
  double step() const { return step_; }
  // Runs n frames (stops early when quit was requested). Returns the frames run.
  int64_t RunFrames(int64_t n);
  // Runs frames until at least `seconds` of game time have passed (or quit).
  int64_t RunFor(double seconds);
  // Runs frames until the predicate holds or `maxFrames` ran; returns whether it held.
  bool RunUntil(const std::function<bool()>& done, int64_t maxFrames = 100000);

 private:
  double step_;
};

// Runs frames paced by the real monotonic clock until quit. `frameBody` is called once per
// frame before RunFrame (to pump window events); it may request quit.
class RealtimeRunner {
 public:
  explicit RealtimeRunner(double targetFps = 60) : targetFps_(targetFps) {}
  void SetTargetFps(double fps) { targetFps_ = fps; }
  // Runs until quit, or until the limits are reached (frames, game seconds; negative = none).
  int64_t Run(int64_t maxFrames = -1, double maxGameSeconds = -1, std::function<void()> beforeFrame = {});

 private:
  double targetFps_;
};

}  // namespace platform
