/*
 * Wraps the real transport so that each request is counted while in flight.
 */
#include "support/TestHttpTransport.h"

namespace testsupport {

void TestHttpTransport::Send(platform::HttpRequest request, std::function<void(platform::HttpResult)> done) {
  {
    std::lock_guard lock(mutex_);
    timeouts_.push_back(request.timeoutSeconds);
    ++inFlight_;
  }
  // Recorded above before capping: with a cap of 0.2, a request for 5 or for no time-out goes out
  // as 0.2, while 0.1 stays.
  if (cap_ && (!request.timeoutSeconds || *request.timeoutSeconds > *cap_)) request.timeoutSeconds = cap_;
  inner_.Send(std::move(request), [this, done = std::move(done)](platform::HttpResult result) {
    // The answer is handed on before the count drops, so WaitIdle cannot return ahead of it.
    done(std::move(result));
    {
      std::lock_guard lock(mutex_);
      --inFlight_;
    }
    idle_.notify_all();
  });
}

bool TestHttpTransport::WaitIdle(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return idle_.wait_for(lock, timeout, [this] { return inFlight_ == 0; });
}

std::vector<std::optional<double>> TestHttpTransport::RequestedTimeouts() const {
  std::lock_guard lock(mutex_);
  return timeouts_;
}

}  // namespace testsupport
