/*
 * Alternates between draining the queue and testing the condition on the calling thread.
 */
#include "support/MainThreadPump.h"

#include <thread>

#include "platform/tasks/MainThread.h"

namespace testsupport {

bool PumpMainThreadUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    platform::MainThread::Drain();
    if (done()) return true;
    // Checked after `done`, so even a zero timeout drains and tests once.
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace testsupport
