#pragma once
// The main thread's queue: work posted from any thread runs on the main thread when the loop
// drains the queue (once per frame, before the fixed steps), never inside the call that posted it.

#include <functional>

namespace platform {

class MainThread {
 public:
  static void Post(std::function<void()> work);
  // Runs everything posted so far; work posted while draining waits for the next drain.
  // Returns how many items ran.
  static size_t Drain();
  static size_t Pending();
  // Drops everything queued (process-wide reset for tests).
  static void Clear();
};

}  // namespace platform
