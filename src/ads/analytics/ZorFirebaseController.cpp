/*
 * Sends ad starts, ad revenue and custom events to the second analytics SDK, with all state held
 * in statics. Initialize starts an asynchronous dependency check and subscribes to the ad events
 * without waiting for its result. Revenue is sent only once the check has reported Available,
 * while custom events are sent regardless. A generation counter ties each check to the Initialize
 * that started it, so a late answer cannot alter newer state.
 */
#include "ads/analytics/ZorFirebaseController.h"

#include "ads/facade/ZorAd.h"
#include "ads/facade/ZorAdController.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/AdsMediation.h"

namespace ZorbitFirebase {
namespace {
using Sdk = platform::sdk::SecondAnalytics;
using ZorbitAd::Models::AdFormat;
// These names are the saved data's address: changing one makes the counts already stored read as
// 0.
constexpr const char* kInterstitialWatchCountKey = "firebaseInterstitialWatchCountKey";
constexpr const char* kRewardedWatchCountKey = "firebaseRewardedWatchCountKey";
}  // namespace

ZorbitLog::ZorLog& ZorFirebaseController::Log() {
  static ZorbitLog::ZorLog log("ZorFirebaseController", ZorbitLog::DebugLevels::Debug);
  return log;
}

platform::Subscriptions& ZorFirebaseController::Subscriptions() {
  static platform::Subscriptions subscriptions;
  return subscriptions;
}

void ZorFirebaseController::Initialize() {
  // The static's initialiser runs once per process, so repeated calls register the scene reset
  // only once.
  static const bool hooked = (platform::Scene::RegisterReset([] { Reset(); }), true);
  (void)hooked;
  // Without this, a second Initialize would leave each ad event handled twice.
  Subscriptions().Clear();
  initialized_ = true;
  const uint64_t generation = ++generation_;
  Sdk::CheckAndFixDependenciesAsync([generation](platform::sdk::DependencyStatus status) {
    // Example: Initialize sets the counter to 1 and the check keeps 1; a Reset makes it 2, so the
    // late answer sees 1 against 2 and is ignored.
    if (generation != generation_) return;
    dependencyStatus_ = status;
    if (status == platform::sdk::DependencyStatus::Available) {
      app_ = Sdk::DefaultApp();
      ready_ = true;
    } else {
      platform::Log::Error(std::string("Could not resolve all second analytics dependencies: ") +
                           platform::sdk::ToString(status));
    }
  });
  Subscriptions().Add(ZorbitAd::ZorAdController::AdStarted, [](AdFormat format) { OnAdStarted(format); });
  Subscriptions().Add(ZorbitAd::ZorAd::ImpressionTracked,
                      [](const ZorbitAd::ZorImpressionData& data) { SendAdRevenue(data); });
}

// Only stops listening: a pending dependency check can still complete, and hearing ads again takes
// another Initialize.
void ZorFirebaseController::Unsubscribe() { Subscriptions().Clear(); }

void ZorFirebaseController::OnAdStarted(AdFormat adFormat) {
  if (adFormat == AdFormat::Interstitial) {
    Log().Debug("Reported InterstitialShow");
    SendCustomEvent("InterstitialShow");
  } else if (adFormat == AdFormat::RewardedVideo) {
    Log().Debug("Reported RewardedShow");
    SendCustomEvent("RewardedShow");
  }
}

void ZorFirebaseController::SendAdRevenue(const ZorbitAd::ZorImpressionData& data) {
  // An empty status also differs from Available, so impressions are refused while the check is
  // pending. They are dropped, not queued.
  if (dependencyStatus_ != platform::sdk::DependencyStatus::Available) {
    Log().Warning("Second analytics SDK is not ready yet!");
    return;
  }
  const std::vector<platform::sdk::AnalyticsParameter> parameters{
      {"ad_platform", std::string(platform::sdk::AdsMediation::PlatformName)},
      {"ad_source", data.AdNetwork},
      {"ad_unit_name", data.AdUnit},
      {"ad_format", data.AdFormat},
      {"currency", std::string("USD")},
      {"value", data.Revenue}};
  Sdk::LogEvent("ad_impression", parameters);
  Sdk::LogEvent("custom_ad_impression", parameters);
}

void ZorFirebaseController::SendCustomEvent(const std::string& eventKey) {
  Log().Debug("Sending custom event: " + eventKey);
  Log().Debug("Custom event sent: " + eventKey);
  Sdk::LogEvent(eventKey);
}

void ZorFirebaseController::SendCustomEventWithParameter(const std::string& eventKey, const std::string& paramName,
                                                         int32_t paramValue) {
  Log().Debug("Sending custom event: " + eventKey + " " + paramName + " " + std::to_string(paramValue));
  Sdk::LogEvent(eventKey, paramName, paramValue);
}

// The level is part of the event name: level 12 sends "level_reached_12".
void ZorFirebaseController::SendLevelReachedEvent(int32_t levelNo) { SendCustomEvent("level_reached_" + std::to_string(levelNo)); }

int32_t ZorFirebaseController::InterstitialWatchCount() { return platform::Prefs::Instance().GetInt(kInterstitialWatchCountKey, 0); }
void ZorFirebaseController::SetInterstitialWatchCount(int32_t v) { platform::Prefs::Instance().SetInt(kInterstitialWatchCountKey, v); }
int32_t ZorFirebaseController::RewardedWatchCount() { return platform::Prefs::Instance().GetInt(kRewardedWatchCountKey, 0); }
void ZorFirebaseController::SetRewardedWatchCount(int32_t v) { platform::Prefs::Instance().SetInt(kRewardedWatchCountKey, v); }

// Raising the counter, rather than zeroing it, is what disowns a check still under way.
void ZorFirebaseController::Reset() {
  Subscriptions().Clear();
  initialized_ = false;
  app_.clear();
  ready_ = false;
  dependencyStatus_.reset();
  ++generation_;
}

}  // namespace ZorbitFirebase
