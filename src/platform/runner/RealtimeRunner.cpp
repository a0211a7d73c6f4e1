/*
 * Runs frames until quit or a limit, passing each the steady-clock time since the previous one
 * began, sleep included, then sleeps off what is left of its budget.
 */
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
    const int32_t asked = Application::targetFrameRate();
    const double fps = asked > 0 ? static_cast<double>(asked) : targetFps_;
    // At 60 fps the budget is 16.7 ms, so a frame that took 5 ms sleeps 11.7 ms. A rate of zero or
    // less gives no budget and no sleep.
    const auto frameBudget = std::chrono::duration<double>(fps > 0 ? 1.0 / fps : 0.0);
    auto spent = clock::now() - now;
    if (spent < frameBudget) std::this_thread::sleep_for(frameBudget - spent);
  }
  return frames;
}

}  // namespace platform
