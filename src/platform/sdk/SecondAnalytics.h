#pragma once
// The second analytics SDK of this platform: checkAndFixDependenciesAsync (completed on a worker
// thread of its own, its continuation run on the main thread), defaultApp and logEvent in three
// forms. Settings ("analytics2" object): "status": "Available" | "Missing" | "Failed", "delay":
// seconds (default 0.3). A pending check never delays a quit. Journal: "analytics2.jsonl".

#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "platform/sdk/SdkJournal.h"

namespace platform::sdk {

enum class DependencyStatus : int32_t { Available = 0, Missing = 1, Failed = 2 };
const char* ToString(DependencyStatus status);

using AnalyticsParameter = std::pair<std::string, std::variant<std::string, double>>;

class SecondAnalytics {
 public:
  // `continuation` runs on the main thread with the status.
  static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);
  // The default app object's name ("[DEFAULT]").
  static std::string DefaultApp();
  static void LogEvent(const std::string& name);
  static void LogEvent(const std::string& name, const std::string& parameterName, int32_t value);
  static void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);

  // --- controls for tests ---
  // Completes the pending check now (from the worker thread) with this status.
  static void CompleteCheck(DependencyStatus status);
  static void SetStatus(DependencyStatus status, double delaySeconds);
  // The thread that completed the last check.
  static std::thread::id CheckThread();
  static SdkJournal& Journal();
  static void Reset();
};

}  // namespace platform::sdk
