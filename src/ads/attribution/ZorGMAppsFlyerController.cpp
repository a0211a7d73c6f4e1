/*
 * Connects the game to the attribution SDK in both directions. Start subscribes to ad,
 * authorization and deep link events, then configures and starts the SDK; the handlers turn what
 * they hear into SDK events. In return, conversion data arrives as text, is cleaned, saved on a
 * first launch, and its status decides the outcome of the deep link check. Work that needs the
 * game's configuration is put off with DoAfterInitialized, and deferred handlers hold a Ref so
 * that they do nothing once the component is gone.
 */
#include "ads/attribution/ZorGMAppsFlyerController.h"

#include <algorithm>

#include "ads/facade/ZorAd.h"
#include "ads/facade/ZorAdController.h"
#include "framework/device/DeviceUtility.h"
#include "gm/client/ZorGm.h"
#include "gm/client/ZorGmConfig.h"
#include "gm/client/ZorGmControllerBase.h"
#include "gm/reporting/ZorGmReporting.h"
#include "platform/core/NumberText.h"
#include "platform/device/Device.h"
#include "platform/net/HostSettings.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"

namespace ZorbitGMAppsFlyer {

COLONY_COMPONENT_NOFIELDS(ZorGMAppsFlyerController, "ZorbitGMAppsFlyer");

namespace {

using Sdk = platform::sdk::Attribution;
using ZorbitAd::ZorAdController;
using ZorbitAd::Models::AdFormat;
using ZorbitAd::Models::AdNetworkResult;
using ZorbitAd::Models::AdUserResult;

// These are the texts sent as event values, so changing them changes the reported data.
const char* BoolText(bool value) { return value ? "True" : "False"; }

// The return after the switch covers a value outside the named ones, which is reported as
// "NotDetermined".
const char* StatusName(ZorbitGM::Models::IDFAAuthorizationStatus status) {
  using S = ZorbitGM::Models::IDFAAuthorizationStatus;
  switch (status) {
    case S::NotNecessary: return "NotNecessary";
    case S::NotDetermined: return "NotDetermined";
    case S::Restricted: return "Restricted";
    case S::Denied: return "Denied";
    case S::Authorized: return "Authorized";
  }
  return "NotDetermined";
}

std::string DefaultApplicationIdentifier() { return platform::Device::ApplicationId(); }

}  // namespace

ZorbitLog::ZorLog& ZorGMAppsFlyerController::Log() {
  static ZorbitLog::ZorLog log("ZorGMAppsFlyerController", ZorbitLog::DebugLevels::Debug);
  return log;
}

// The flag is stored before the event is raised, so a listener reading it sees true. The event
// tells whether a status text was found; setting false raises nothing.
void ZorGMAppsFlyerController::SetIsDeeplinkCheckCompleted(bool value) {
  _isDeeplinkCheckCompleted = value;
  if (value) DeeplinkCheckCompleted.Raise(!_afStatus.empty());
}

// Handlers are added before the SDK is started, so they are in place for whatever follows the
// start.
void ZorGMAppsFlyerController::Start() {
  platform::Scene::DontDestroyOnLoad(&gameObject());
  platform::Ref<ZorGMAppsFlyerController> self(this);
  // Listens only while the player's choice is needed and still open; a status already decided is
  // not reported from here.
  if (ZorbitGM::ZorGmIDFAController::IsAuthorizationNeeded() &&
      ZorbitGM::ZorGmIDFAController::IDFAAuthorizationStatus == ZorbitGM::Models::IDFAAuthorizationStatus::NotDetermined)
    subscriptions_.Add(ZorbitGM::ZorGmIDFAController::AuthorizationStatusChanged, [self](auto status) {
      if (auto* c = self.Get()) c->OnAuthorizationStatusChanged(status);
    });

  subscriptions_.Add(ZorbitAd::ZorAd::ImpressionTracked, [self](const ZorbitAd::ZorImpressionData& data) {
    if (auto* c = self.Get()) c->OnImpressionTracked(data);
  });
  subscriptions_.Add(ZorAdController::InterstitialStartAttempted, [self] {
    if (auto* c = self.Get()) {
      c->Report("InterstitialAttempt", std::nullopt);
      Log().Debug("Reported InterstitialAttempt");
    }
  });
  subscriptions_.Add(ZorAdController::RewardedStartAttempted, [self] {
    if (auto* c = self.Get()) {
      c->Report("RewardedAttempt", std::nullopt);
      Log().Debug("Reported rewarded video attempt");
    }
  });
  // Interstitial and rewarded starts are reported; other formats pass without an event.
  subscriptions_.Add(ZorAdController::AdStarted, [self](AdFormat format) {
    auto* c = self.Get();
    if (!c) return;
    if (format == AdFormat::Interstitial) {
      c->Report("InterstitialShow", std::nullopt);
      Log().Debug("Reported InterstitialShow");
    } else if (format == AdFormat::RewardedVideo) {
      c->Report("RewardedShow", std::nullopt);
      Log().Debug("Reported RewardedShow");
    }
  });
  // Result is sent as text here, and the caller's extra parameters are left out of the event.
  subscriptions_.Add(ZorAdController::RewardedVideoFinished,
                     [self](const std::string& reason, AdUserResult result, const ZorbitAd::RewardedParameters&) {
                       auto* c = self.Get();
                       if (!c) return;
                       if (reason.empty()) {
                         Log().Warning("Video source is EMPTY!");
                         return;
                       }
                       Log().Debug("Video Source: " + reason);
                       c->Report("RewardedVideoDetails",
                                 Values{{"Reason", reason}, {"Result", ZorbitAd::Models::ToString(result)}});
                     });
  // Requests for other formats and banner requests without a fill are ignored.
  subscriptions_.Add(ZorAdController::AdRequestResult, [self](AdFormat format, AdNetworkResult result) {
    auto* c = self.Get();
    if (c && format == AdFormat::Banner && result == AdNetworkResult::Fill) c->Report("BannerWatched", std::nullopt);
  });
  subscriptions_.Add(ZorAdController::AdFinished, [self](AdFormat format, AdUserResult result) {
    auto* c = self.Get();
    if (c && format == AdFormat::RewardedVideo && result == AdUserResult::NotAvailable)
      c->Report("RewardedNotReady", std::nullopt);
  });

  // Handles one deep link, then unsubscribes itself. Clearing the token marks that as done, so
  // neither a further call nor OnDestroy unsubscribes a second time. A call made before Subscribe
  // has returned finds no token and is ignored.
  deepLinkToken_ = Sdk::deepLinkReceived.Subscribe([self] {
    auto* c = self.Get();
    if (!c || !c->deepLinkToken_) return;
    Sdk::deepLinkReceived.Unsubscribe(*c->deepLinkToken_);
    c->deepLinkToken_.reset();
    Log().Debug("Deeplink is received!");
  });

  Sdk::SetIsDebug(false);
  Sdk::AdRevenueStart();
  const std::string userId = ZorbitUtils::DeviceUtility::DeviceUniqueId();
  Log().Debug("Setting customer user id: " + userId);
  // Set ahead of StartSdk, so the id is in place when tracking begins.
  Sdk::SetCustomerUserId(userId);

  // ApplicationIdentifier, when set, replaces the device's own application id; an empty result
  // from it is not replaced by the default.
  const std::string appId = ApplicationIdentifier ? ApplicationIdentifier() : DefaultApplicationIdentifier();
  if (appId.empty()) {
    // Without an identifier the SDK has nothing to start its tracking for: neither start is called.
    Log().Warning("Application identifier is empty; the attribution SDK cannot start without it!");
  } else {
    Sdk::InitSdk(platform::HostSettings::Current().attributionDevKey, appId, this);
    Sdk::SetCollectAndroidId(true);
    Sdk::StartSdk();
  }

  // Component and configuration are both looked up when the callback runs, since either may be
  // missing by then.
  ZorbitGM::ZorGmControllerBase::DoAfterInitialized([self] {
    auto* c = self.Get();
    auto config = ZorbitGM::ZorGm::Config();
    if (!c || !config || !config->IsFirstSession) return;
    Log().Debug("Sending first session report...");
    c->Report("FirstSession", Values{{"Source", config->GetNonEmptyRefSource()}});
    Log().Debug("First session report sent!");
  });
}

// The deep link token is kept apart from subscriptions_ and needs its own removal; it is empty if
// a link has already been handled.
void ZorGMAppsFlyerController::OnDestroy() {
  subscriptions_.Clear();
  if (deepLinkToken_) Sdk::deepLinkReceived.Unsubscribe(*deepLinkToken_);
  deepLinkToken_.reset();
}

// The common exit for this class's named events; nullopt stands for an event without values. Ad
// revenue takes a separate SDK call.
void ZorGMAppsFlyerController::Report(const std::string& eventName, const std::optional<Values>& eventValues) {
  Log().Debug("Reporting event: " + eventName);
  Sdk::SendEvent(eventName, eventValues);
}

// The level goes into the name itself: level 5 sends "level_reached_5".
void ZorGMAppsFlyerController::SendLevelReachedEvent(int32_t levelReached) {
  Log().Debug("Sending level reached event: " + std::to_string(levelReached));
  Report("level_reached_" + std::to_string(levelReached), std::nullopt);
}

std::string ZorGMAppsFlyerController::DictToStr(const platform::sdk::AttributionMap& map) { return Sdk::ToJson(map); }

// The order matters: the launch flag is read before the excluded fields are erased, so it counts
// even if that list names it, and the data is saved only after the cleaning.
void ZorGMAppsFlyerController::OnConversionDataSuccess(const std::string& conversionData) {
  Log().Debug("didReceiveConversionData", conversionData);
  Log().Debug("SDK device id: " + Sdk::SdkDeviceId());
  platform::sdk::AttributionMap map = Sdk::ParseCallbackString(conversionData);
  bool firstLaunch = false;
  if (auto it = map.find("is_first_launch"); it != map.end()) {
    // The flag may come as a boolean or as text. Only "true" and "True" count as text; a number or
    // another spelling means not a first launch.
    if (it->is_boolean())
      firstLaunch = it->get<bool>();
    else if (it->is_string())
      firstLaunch = it->get<std::string>() == "true" || it->get<std::string>() == "True";
  }
  for (const std::string& key : ExcludedFieldList) map.erase(key);
  // Added only when absent, so an id delivered with the data is kept.
  if (!map.contains("appsFlyerId")) map["appsFlyerId"] = Sdk::SdkDeviceId();
  // Later launches leave the saved conversion data as it is. Without a configuration nothing is
  // saved.
  if (firstLaunch) {
    Log().Debug("First Launch, writing conversion data");
    if (auto config = ZorbitGM::ZorGm::Config()) config->SetConversionData(Sdk::ToJson(map));
  }
  // A missing status becomes an empty text, and one that is not a string is taken as its JSON
  // text, so a number 5 gives "5".
  auto status = map.find("af_status");
  SetAfStatus(status == map.end() ? "" : (status->is_string() ? status->get<std::string>() : status->dump()));
}

// The status is stored first because the completion event at the end is computed from it. That
// event is raised for an empty status too, so listeners also learn that no status was found.
void ZorGMAppsFlyerController::SetAfStatus(const std::string& status) {
  _afStatus = status;
  Log().Info(IsDeeplinkSession() ? "Valid Deeplink is FOUND!" : "Valid deeplink could NOT be found!");
  auto config = ZorbitGM::ZorGm::Config();
  // A missing configuration counts as not yet updated, so the attribution update is still
  // requested, to run after initialization.
  if (config && config->IsAttributionUpdated()) {
    Log().Debug("Attribution is ALREADY updated!");
  } else {
    ZorbitGM::ZorGm::DoAfterInitialized([] { ZorbitGM::ZorGm::Reporting().UpdatePlayerAttribution(); });
  }
  SetIsDeeplinkCheckCompleted(true);
}

void ZorGMAppsFlyerController::OnConversionDataFail(const std::string& error) {
  Log().Debug("didReceiveConversionDataWithError", error);
}

void ZorGMAppsFlyerController::OnAppOpenAttribution(const std::string& attributionData) {
  Log().Debug("onAppOpenAttribution", attributionData);
  (void)Sdk::ParseCallbackString(attributionData);
}

void ZorGMAppsFlyerController::OnAppOpenAttributionFailure(const std::string& error) {
  Log().Debug("onAppOpenAttributionFailure", error);
}

void ZorGMAppsFlyerController::OnAuthorizationStatusChanged(ZorbitGM::Models::IDFAAuthorizationStatus status) {
  Log().Debug("Report Authorization status: ", StatusName(status));
  ReportNativeOverlay(StatusName(status));
}

// The three values are stored before reporting because ReportNativeOverlay reads them. They stay
// set, so a later status change is reported with the details of the request that led to it.
void ZorGMAppsFlyerController::OnIDFANativeUiAuthorizationInitiated(bool atStart, bool isInitial, int32_t count) {
  _isAuthorizationInitiatedAtStart = atStart;
  _isInitialAuthorization = isInitial;
  _authorizationCount = count;
  ReportNativeOverlay("Initiated");
}

// The result text is copied into the callback, but the start, initial and count values are static
// and read when it runs. If initialization comes late, the report carries their values at that
// moment.
void ZorGMAppsFlyerController::ReportNativeOverlay(const std::string& result) {
  platform::Ref<ZorGMAppsFlyerController> self(this);
  ZorbitGM::ZorGm::DoAfterInitialized([self, result] {
    auto* c = self.Get();
    auto config = ZorbitGM::ZorGm::Config();
    if (!c || !config) return;
    const std::string abTestId = std::to_string(config->AbTestId);
    const std::string abTestGroup = std::to_string(config->AbTestGroup);
    Log().Debug("ATTNativeOverlay event Reported!\nAbTestId: " + abTestId + "\nAbTestGroup: " + abTestGroup +
                "\nResult: " + result + "\nAtStart: " + BoolText(_isAuthorizationInitiatedAtStart) +
                "\nIsInitial: " + BoolText(_isInitialAuthorization) + "\nCount: " + std::to_string(_authorizationCount));
    c->Report("ATTNativeOverlay", Values{{"AbTestId", abTestId},
                                         {"AbTestGroup", abTestGroup},
                                         {"Result", result},
                                         {"AtStart", BoolText(_isAuthorizationInitiatedAtStart)},
                                         {"IsInitial", BoolText(_isInitialAuthorization)},
                                         {"Count", std::to_string(_authorizationCount)}});
  });
}

// Revenue goes out twice: as text among the values and as a number in the call itself. The log
// line is built from the same values, so it shows what is sent, with an empty field appearing as
// its name and "=".
void ZorGMAppsFlyerController::OnImpressionTracked(const ZorbitAd::ZorImpressionData& data) {
  const Values values{{"ad_format", data.AdFormat},
                      {"ad_unit", data.AdUnit},
                      {"ad_network", data.AdNetwork},
                      {"revenue", platform::NumberText::Shortest(data.Revenue)},
                      {"currency", data.Currency},
                      {"country", data.Country},
                      {"placement", data.Placement},
                      {"ecpmPayload", data.EcpmPayload}};
  std::string line = "Ad revenue:";
  for (const auto& [k, v] : values) line += " " + k + "=" + v;
  Log().Debug(line);
  Sdk::LogAdRevenue(data.AdNetwork, platform::sdk::MediationNetwork::ColonyAds, data.Revenue, data.Currency, values);
}

}  // namespace ZorbitGMAppsFlyer
