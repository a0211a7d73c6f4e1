#pragma once
// The real-time runner: frames paced by the real monotonic clock (the window and --realtime).

#include <cstdint>
#include <functional>

namespace platform {

// Runs frames paced by the real monotonic clock until quit. `frameBody` is called once per
// frame before RunFrame (to pump window events); it may request quit. Frames are capped at
// Application::targetFrameRate(), or at `targetFps` while the application sets none.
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
