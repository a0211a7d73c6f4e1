#pragma once
// The headless runner: frames on a virtual clock, for tests and the --headless mode.

#include <cstdint>
#include <functional>

namespace platform {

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

}  // namespace platform
