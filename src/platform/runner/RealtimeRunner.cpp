#include "platform/runner/RealtimeRunner.h"

#include <chrono>
#include <thread>

#include "platform/core/Time.h"
#include "platform/loop/Loop.h"

namespace platform {

int64_t RealtimeRunner::Run(int64_t maxFrames, double maxGameSeconds, std::function<void()> beforeFrame) {
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  int64_t frames = 0;
  double startGame = Time::time();
  const auto frameBudget = std::chrono::duration<double>(targetFps_ > 0 ? 1.0 / targetFps_ : 0.0);
  while (!Loop::QuitRequested()) {
    if (maxFrames >= 0 && frames >= maxFrames) break;
    if (maxGameSeconds >= 0 && Time::time() - startGame >= maxGameSeconds) break;
    if (beforeFrame) beforeFrame();
    if (Loop::QuitRequested()) break;
    auto now = clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    if (dt <= 0) dt = 1e-6;
    Loop::RunFrame(dt);
    ++frames;
    auto spent = clock::now() - now;
    if (spent < frameBudget) std::this_thread::sleep_for(frameBudget - spent);
  }
  return frames;
}

}  // namespace platform
