#pragma once
// The real HTTP client with two test aids: it records the time-out each request asked for and
// may cap it (so a test of a 5-second time-out takes a fraction of a second), and WaitIdle blocks
// until every request sent so far has its answer in the main-thread queue, so a test that steps
// the headless loop gets each answer in the frame after the request, whatever the real latency.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/net/HttpClient.h"

namespace testsupport {

class TestHttpTransport final : public platform::HttpTransport {
 public:
  explicit TestHttpTransport(std::optional<double> timeoutCap = std::nullopt) : cap_(timeoutCap) {}

  void Send(platform::HttpRequest request, std::function<void(platform::HttpResult)> done) override;

  // True when nothing was in flight before the timeout.
  bool WaitIdle(std::chrono::milliseconds timeout = std::chrono::milliseconds(10000));
  // The time-outs the requests asked for, in sending order.
  std::vector<std::optional<double>> RequestedTimeouts() const;

 private:
  std::optional<double> cap_;
  mutable std::mutex mutex_;
  std::condition_variable idle_;
  int inFlight_ = 0;
  std::vector<std::optional<double>> timeouts_;
  // Last, so it is destroyed (and its worker joined) while the members above still exist.
  platform::CurlTransport inner_;
};

}  // namespace testsupport
