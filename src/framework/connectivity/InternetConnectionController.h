#pragma once
// The one answer to "is the device online?". After Initialize it reads the platform's
// reachability once a second of real time and keeps a connection flag, raises StatusChanged when
// the flag changes, defers actions until the device is online, and pings a fixed public host with
// a short time-out to check that the network really answers.

#include <cstdint>
#include <functional>
#include <string>

#include "framework/log/ZorLog.h"
#include "platform/core/Event.h"
#include "platform/net/Reachability.h"

namespace ZorbitUtils {

class InternetConnectionController {
 public:
  // The default ping time-out in milliseconds.
  static inline int32_t PingTimeOutDuration = 100;
  // Raised with the new value when HasConnection changes.
  static inline platform::Event<bool> StatusChanged;
  // The public host that is pinged: an address that answers echo requests reliably.
  static inline std::string PingHost = "8.8.8.8";

  static ZorbitLog::ZorLog& Log();

  // True while the last reachability read was anything but not reachable.
  static bool HasConnection() { return hasConnection_; }

  // The first call reads the reachability and starts the once-a-second poll; later calls do nothing.
  static void Initialize();

  // Runs the action now when connected, else once, at the first change of the flag to true.
  static void DoAfterConnectionAvailable(std::function<void()> action);

  // Pings PingHost; the callback gets true when the answer came within the time-out (ms; -1 means
  // PingTimeOutDuration). While an earlier ping runs the request is refused and its callback
  // never runs.
  static void PingGoogle(std::function<void(bool)> callback, int32_t pingTimeOverride = -1);

  // Back to the state before the first Initialize (process-wide reset for tests).
  static void Reset();

 private:
  static void ReadReachability();
  static void SetHasConnection(bool value);

  static inline bool hasConnection_ = false;
  static inline bool initialised_ = false;
  static inline platform::NetworkReachability reachability_ = platform::NetworkReachability::NotReachable;
};

}  // namespace ZorbitUtils
