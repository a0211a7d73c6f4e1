#pragma once
// The social SDK of this platform: isInitialized, init(onInitComplete, onHideGame(shown)),
// setAdvertiserTrackingEnabled, activateApp, logAppEvent and logPurchase. The init answer comes
// through the main-thread queue. Settings ("social" object): "startFails": bool, "alreadyStarted":
// bool, "hideGame": bool (hide the game right after the start, show it again 1 s later),
// "delay": seconds (default 0.2). Journal: "social.jsonl".

#include <functional>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/sdk/SdkJournal.h"

namespace platform::sdk {

class Social {
 public:
  static bool IsInitialized();
  static void Init(std::function<void()> onInitComplete, std::function<void(bool shown)> onHideGame);
  static void SetAdvertiserTrackingEnabled(bool enabled);
  static void ActivateApp();
  static void LogAppEvent(const std::string& name, std::optional<float> value, const nlohmann::ordered_json& parameters);
  static void LogPurchase(float amount, const std::string& currency, const nlohmann::ordered_json& parameters);

  // --- controls for tests ---
  static void SetStartFails(bool fails);
  static void SetAlreadyInitialized(bool initialized);
  static void FireHideGame(bool shown);
  static SdkJournal& Journal();
  static void Reset();
};

}  // namespace platform::sdk
