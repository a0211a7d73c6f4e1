#pragma once
// The store-rating prompt: counts every request as a try, lets through the try that reaches the
// initial threshold and after that every try that reaches the interval, checks the internet,
// then asks the store for review information and launches its review flow.

#include <cstdint>
#include <memory>
#include <optional>

#include "framework/log/ZorLog.h"
#include "gm/remote_settings/RemoteVariable.h"
#include "platform/routines/Routine.h"
#include "platform/sdk/StoreReview.h"

namespace ZorbitRateUs {

class ZorRateUsController {
 public:
  static constexpr const char* _rateUsTotalTryCountKey = "rateUsTotalTryCount";
  static constexpr const char* _rateUsInGameInitialShownKey = "rateUsInGameInitialShown";
  static constexpr const char* _rateUsSuccessfulShownCountKey = "rateUsSuccessfulShownCount";
  static constexpr const char* RateUsShownKey = "zorbitRateUsShown";

  // Builds the three remote variables (the load-time initialiser after the first scene; also on
  // first use).
  static void Initialize();
  static void ShowRateUs();

  static ZorbitGM::RemoteSettings::RemoteInt& RateUsInterval();
  static ZorbitGM::RemoteSettings::RemoteBool& RateUsEnabled();
  static ZorbitGM::RemoteSettings::RemoteInt& RateUsInitialThreshold();

  static int32_t RateUsTotalTryCount();
  static void SetRateUsTotalTryCount(int32_t value);
  static bool RateUsInitialShown();
  static void SetRateUsInitialShown(bool value);
  static int32_t RateUsSuccessfulShownCount();
  static void SetRateUsSuccessfulShownCount(int32_t value);
  static bool RateUsShown();
  static void SetRateUsShown(bool value);

  static ZorbitLog::ZorLog& Log();
  // Process-wide reset for tests.
  static void Reset();

 private:
  static void StartReview();
  static platform::NamedRoutine<"ZorRateUsController::RequestReviewInfo"> RequestReviewInfo();
  static platform::NamedRoutine<"ZorRateUsController::LaunchReviewFlow"> LaunchReviewFlow();

  static inline std::unique_ptr<platform::sdk::ReviewManager> _reviewManager;
  static inline std::optional<platform::sdk::ReviewInfo> _playReviewInfo;
};

}  // namespace ZorbitRateUs
