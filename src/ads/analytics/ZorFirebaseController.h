#pragma once
// The second analytics SDK's connector, started once by the game's main controller: runs the
// SDK's dependency check, sends two ad events and every accepted ad impression as two events.

#include <cstdint>
#include <optional>
#include <string>

#include "ads/facade/AdModels.h"
#include "ads/facade/ZorImpressionData.h"
#include "framework/log/ZorLog.h"
#include "platform/core/Event.h"
#include "platform/sdk/SecondAnalytics.h"

namespace ZorbitFirebase {

class ZorFirebaseController {
 public:
  static void Initialize();
  static bool IsInitialized() { return initialized_; }
  static void Unsubscribe();

  static void OnAdStarted(ZorbitAd::Models::AdFormat adFormat);
  static void SendAdRevenue(const ZorbitAd::ZorImpressionData& impressionData);
  static void SendCustomEvent(const std::string& eventKey);
  static void SendCustomEventWithParameter(const std::string& eventKey, const std::string& paramName, int32_t paramValue);
  static void SendLevelReachedEvent(int32_t levelNo);

  static int32_t InterstitialWatchCount();
  static void SetInterstitialWatchCount(int32_t value);
  static int32_t RewardedWatchCount();
  static void SetRewardedWatchCount(int32_t value);

  static bool IsReady() { return ready_; }
  static std::optional<platform::sdk::DependencyStatus> Status() { return dependencyStatus_; }

  static ZorbitLog::ZorLog& Log();
  // Process-wide reset for tests.
  static void Reset();

 private:
  static inline bool initialized_ = false;
  static inline std::string app_;
  static inline bool ready_ = false;
  static inline std::optional<platform::sdk::DependencyStatus> dependencyStatus_;
  static inline uint64_t generation_ = 0;
  static platform::Subscriptions& Subscriptions();
};

}  // namespace ZorbitFirebase
