#pragma once
// Connects the attribution SDK: starts it with the developer key (a host setting) and the
// device id, hands the install's conversion data to the GM client, tells whether the install
// came through a deep link, sends named events about ads and first sessions, and logs every ad
// impression's revenue with the SDK's ad-revenue module.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/facade/AdModels.h"
#include "ads/facade/ZorImpressionData.h"
#include "framework/log/SingletonBehaviour.h"
#include "framework/log/ZorLog.h"
#include "gm/client/ZorGmIDFAController.h"
#include "platform/core/Event.h"
#include "platform/sdk/Attribution.h"

namespace ZorbitGMAppsFlyer {

class ZorGMAppsFlyerController : public ZorbitUtils::SingletonBehaviour<ZorGMAppsFlyerController>,
                                 public platform::sdk::AttributionListener {
 public:
  using Values = std::vector<std::pair<std::string, std::string>>;

  static inline const std::vector<std::string> ExcludedFieldList = {
      "click_time", "is_branded_link", "ts", "agency", "http_referrer", "af_cpi", "cost_cents_USD",
      "is_universal_link", "install_time", "iscache", "af_click_lookback", "af_r", "clickid", "is_first_launch",
      "redirect_response_data", "orig_cost", "match_type", "retargeting_conversion_type", "af_message"};

  platform::Event<bool> DeeplinkCheckCompleted;

  bool IsDeeplinkCheckCompleted() const { return _isDeeplinkCheckCompleted; }
  void SetIsDeeplinkCheckCompleted(bool value);
  bool IsDeeplinkSession() const { return _afStatus != "Organic"; }
  const std::string& AfStatus() const { return _afStatus; }

  void Report(const std::string& eventName, const std::optional<Values>& eventValues);
  void SendLevelReachedEvent(int32_t levelReached);
  static std::string DictToStr(const platform::sdk::AttributionMap& map);

  void OnConversionDataSuccess(const std::string& conversionData) override;
  void OnConversionDataFail(const std::string& error) override;
  void OnAppOpenAttribution(const std::string& attributionData) override;
  void OnAppOpenAttributionFailure(const std::string& error) override;

  void OnAuthorizationStatusChanged(ZorbitGM::Models::IDFAAuthorizationStatus status);
  void OnIDFANativeUiAuthorizationInitiated(bool atStart, bool isInitial, int32_t count);

  // The application identifier the SDK starts with; tests replace it.
  static inline std::string (*ApplicationIdentifier)() = nullptr;

  static ZorbitLog::ZorLog& Log();

  void Start() override;
  void OnDestroy() override;

 protected:
  void OnAwake() override {}

 private:
  void SetAfStatus(const std::string& status);
  void ReportNativeOverlay(const std::string& result);
  void OnImpressionTracked(const ZorbitAd::ZorImpressionData& data);

  bool _isDeeplinkCheckCompleted = false;
  std::string _afStatus;
  static inline bool _isAuthorizationInitiatedAtStart = false;
  static inline bool _isInitialAuthorization = false;
  static inline int32_t _authorizationCount = 0;
  platform::Subscriptions subscriptions_;
  std::optional<platform::EventToken> deepLinkToken_;
};

}  // namespace ZorbitGMAppsFlyer
