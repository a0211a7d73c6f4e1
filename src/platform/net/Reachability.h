#pragma once
// Whether the machine can reach a network, and through what. The game polls it once a second;
// reads are cheap and cached. On Linux a network is reachable when the routing table has a
// default route (IPv4 or IPv6) on an interface other than loopback; a cellular modem interface
// counts as the carrier's data network, anything else as a local-area network.
//
// Tests install a FakeReachability; the system one is used otherwise, except that
// "network": {"offline": true} in the settings file makes it report none, so offline paths can
// be played.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace platform {

enum class NetworkReachability : int32_t {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

const char* ToString(NetworkReachability reachability);

class ReachabilitySource {
 public:
  virtual ~ReachabilitySource() = default;
  virtual NetworkReachability Read() = 0;
};

class Reachability {
 public:
  // The installed source's answer (the system's when none is installed).
  static NetworkReachability Current();
  // Replaces the source; nullptr restores the system's.
  static void Install(std::shared_ptr<ReachabilitySource> source);
  // "network": {"offline": true} in the host settings.
  static bool OfflineBySettings();
};

// Reads the kernel's routing tables under `root` ("" is the real file system; tests point it at a
// folder holding proc/net/route, proc/net/ipv6_route and sys/class/net/<name>/uevent). A read
// is reused for `cacheFor`.
class SystemReachability : public ReachabilitySource {
 public:
  explicit SystemReachability(std::string root = "",
                              std::chrono::milliseconds cacheFor = std::chrono::milliseconds(500));
  NetworkReachability Read() override;

  // The answer for the text of /proc/net/route and /proc/net/ipv6_route; `isCellular` tells a
  // modem interface by its name.
  static NetworkReachability Classify(std::string_view ipv4Routes, std::string_view ipv6Routes,
                                      const std::function<bool(std::string_view)>& isCellular);

 private:
  bool IsCellular(std::string_view interfaceName) const;

  std::string root_;
  std::chrono::milliseconds cacheFor_;
  std::mutex mutex_;
  bool cached_ = false;
  NetworkReachability value_ = NetworkReachability::NotReachable;
  std::chrono::steady_clock::time_point readAt_;
};

// A reachability that tests set by hand.
class FakeReachability : public ReachabilitySource {
 public:
  explicit FakeReachability(NetworkReachability value = NetworkReachability::NotReachable) : value_(value) {}
  NetworkReachability Read() override {
    ++reads_;
    return value_;
  }
  void Set(NetworkReachability value) { value_ = value; }
  int32_t Reads() const { return reads_; }

 private:
  NetworkReachability value_;
  int32_t reads_ = 0;
};

}  // namespace platform
