#pragma once
// Starts the social SDK, sets its advertiser-tracking flag, activates the app with it, and
// forwards two ad events and every ad impression's revenue to it. Started once after the first
// scene has loaded.

#include <string>

#include <nlohmann/json.hpp>

#include "ads/facade/AdModels.h"
#include "ads/facade/ZorImpressionData.h"
#include "framework/log/ZorLog.h"
#include "gm/client/ZorGmIDFAController.h"

namespace ZorbitFacebook {

class ZorFacebookController {
 public:
  static void Initialize();
  static void SendCustomEvent(const std::string& eventKey, const nlohmann::ordered_json& customParameters);
  static void ActivateApp();

  static ZorbitLog::ZorLog& Log();
  // Process-wide reset for tests.
  static void Reset();

 private:
  static void OnInitComplete();
  static void AfterStart();
  static void OnHideUnity(bool isGameShown);
  static void OnAuthorizationStatusChanged(ZorbitGM::Models::IDFAAuthorizationStatus status);
  static void OnAdStarted(ZorbitAd::Models::AdFormat adFormat);
  static void OnImpressionTracked(const ZorbitAd::ZorImpressionData& impressionData);
};

}  // namespace ZorbitFacebook
