#include "platform/runner/HeadlessRunner.h"

#include "platform/core/Time.h"
#include "platform/loop/Loop.h"

namespace platform {

int64_t HeadlessRunner::RunFrames(int64_t n) {
  int64_t ran = 0;
  for (; ran < n && !Loop::QuitRequested(); ++ran) Loop::RunFrame(step_);
  return ran;
}

int64_t HeadlessRunner::RunFor(double seconds) {
  double end = Time::time() + seconds;
  int64_t ran = 0;
  int64_t guard = 0;
  while (Time::time() + 1e-9 < end && !Loop::QuitRequested()) {
    Loop::RunFrame(step_);
    ++ran;
    // With time scale 0, or while the application is paused, game time stands still; give up
    // after a long real-time wait.
    if ((Time::timeScale() == 0 || Application::isPaused()) && ++guard > 1000000) break;
  }
  return ran;
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& done, int64_t maxFrames) {
  for (int64_t i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    if (Loop::QuitRequested()) return false;
    Loop::RunFrame(step_);
  }
  return done();
}

}  // namespace platform
