#pragma once
// The engine's analytics service of this platform: isEnabled, customEvent and displayName
// ("Colony Analytics"). Settings ("analytics" object): "enabled": bool (default true).
// Journal: "analytics.jsonl".

#include <string>

#include <nlohmann/json.hpp>

#include "platform/sdk/SdkJournal.h"

namespace platform::sdk {

class EngineAnalytics {
 public:
  static bool IsEnabled();
  // Parameters: an object of text, integer or float values, or null for none.
  static void CustomEvent(const std::string& name, const nlohmann::ordered_json& parameters);
  static std::string DisplayName();

  // --- controls for tests ---
  static void SetEnabled(bool enabled);
  static SdkJournal& Journal();
  static void Reset();
};

}  // namespace platform::sdk
