#pragma once
// The analytics hub: turns the ad API's events and the facade's impressions into events of its
// own, offers Report for named custom events, reports the first open and the first completed
// level once, and fans everything out to one connector per analytics back-end.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "ads/facade/AdModels.h"
#include "ads/facade/ZorAd.h"
#include "ads/facade/ZorImpressionData.h"
#include "framework/log/ZorLog.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace ZorbitAnalytics {

enum class SupportedAnalyticsTools : int32_t { EngineAnalytics = 0 };

// Event parameters: an object of text, integer or float values, or null for none.
using AnalyticsParameters = nlohmann::ordered_json;

class ZorAnalyticsConnectorBase {
 public:
  ZorAnalyticsConnectorBase();
  virtual ~ZorAnalyticsConnectorBase();
  virtual std::string ConnectorName() const = 0;
  virtual void InitializeConnector();
  virtual void Report(const std::string& eventName, std::optional<float> valueToSum, const AnalyticsParameters& parameters);
  virtual void OnInterstitialAttempted();
  virtual void OnAdStarted(ZorbitAd::Models::AdFormat adFormat);
  virtual void OnAdRequestResult(ZorbitAd::Models::AdFormat adFormat, ZorbitAd::Models::AdNetworkResult adNetworkResult);
  virtual void OnRewardedVideoFinished(const std::string& videoSource, ZorbitAd::Models::AdUserResult adUserResult,
                                       const ZorbitAd::RewardedParameters& parameters);
  virtual void OnImpressionTracked(const ZorbitAd::ZorImpressionData& impressionData);

  static ZorbitLog::ZorLog& zorLog();

 protected:
  platform::Subscriptions subscriptions_;
};

// Sends custom events to the engine's analytics service.
class ZorEngineAnalyticsConnector : public ZorAnalyticsConnectorBase {
 public:
  std::string ConnectorName() const override;
  void InitializeConnector() override;
  void Report(const std::string& eventName, std::optional<float> valueToSum, const AnalyticsParameters& parameters) override;
  void OnInterstitialAttempted() override;
  void OnAdStarted(ZorbitAd::Models::AdFormat adFormat) override;
  void OnAdRequestResult(ZorbitAd::Models::AdFormat adFormat, ZorbitAd::Models::AdNetworkResult adNetworkResult) override;
  void OnRewardedVideoFinished(const std::string& videoSource, ZorbitAd::Models::AdUserResult adUserResult,
                               const ZorbitAd::RewardedParameters& parameters) override;
  void OnImpressionTracked(const ZorbitAd::ZorImpressionData& impressionData) override;
};

class ZorAnalyticsController : public platform::Component {
 public:
  static inline platform::Event<const std::string&, std::optional<float>, const AnalyticsParameters&> ReportSent;
  static inline platform::Event<> AnalyticsControllerInitialized;
  static inline platform::Event<> InterstitialAttempted;
  static inline platform::Event<ZorbitAd::Models::AdFormat> AdStarted;
  static inline platform::Event<ZorbitAd::Models::AdFormat, ZorbitAd::Models::AdNetworkResult> AdRequestResult;
  static inline platform::Event<const std::string&, ZorbitAd::Models::AdUserResult, const ZorbitAd::RewardedParameters&>
      RewardedVideoFinished;
  static inline platform::Event<const ZorbitAd::ZorImpressionData&> ImpressionTracked;

  static constexpr const char* _firstLevelCompletedKey = "gmFirstLevelCompleted";
  static constexpr const char* LegacyFirstLevelCompletedKey = "facebookFirstLevelCompleted";

  static void Report(const std::string& eventName, std::optional<float> valueToSum = std::nullopt,
                     const AnalyticsParameters& parameters = AnalyticsParameters());
  // Reports "FirstLevelCompleted" once per install.
  static void ReportFirstLevelCompleted();
  // The hub's impression checks, shared by the engine connector: false (and the error line) for an
  // empty unit or currency; otherwise the revenue lines.
  static bool CheckImpression(const std::string& adUnit, const std::string& currency, double revenue);

  static ZorbitLog::ZorLog& Log();

  void Awake() override;
  void OnDestroy() override;

 private:
  std::map<SupportedAnalyticsTools, std::unique_ptr<ZorAnalyticsConnectorBase>> _zorbitAnalyticsConnectors;
  platform::Subscriptions subscriptions_;
};

}  // namespace ZorbitAnalytics
