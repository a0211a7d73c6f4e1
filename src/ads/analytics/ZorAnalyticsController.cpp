/*
 * Turns ad events into named analytics events in two hops. Awake hooks the controller to the ad
 * controller's events, filters them and raises the controller's own static events; connectors
 * listen to those and send custom events to their back-end. Connectors hook themselves up only
 * when AnalyticsControllerInitialized is raised, so Awake has to build them before that and raises
 * it as its last step. Named events from other code enter through the static Report and reach
 * connectors by ReportSent. The first-level report is guarded by a flag in Prefs, so it survives
 * restarts.
 */
#include "ads/analytics/ZorAnalyticsController.h"

#include "ads/facade/ZorAdController.h"
#include "gm/client/ZorGm.h"
#include "gm/client/ZorGmConfig.h"
#include "platform/core/NumberText.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/EngineAnalytics.h"

namespace ZorbitAnalytics {

COLONY_COMPONENT_NOFIELDS(ZorAnalyticsController, "ZorbitAnalytics");

namespace {
using ZorbitAd::ZorAdController;
using ZorbitAd::Models::AdFormat;
using ZorbitAd::Models::AdNetworkResult;
using ZorbitAd::Models::AdUserResult;
using Service = platform::sdk::EngineAnalytics;
}  // namespace

// ---- the hub ----

ZorbitLog::ZorLog& ZorAnalyticsController::Log() {
  // A function-local static is built on first use, so static handlers can log whether or not a
  // controller exists yet.
  static ZorbitLog::ZorLog log("ZorAnalyticsController", ZorbitLog::DebugLevels::Debug);
  return log;
}

void ZorAnalyticsController::Report(const std::string& eventName, std::optional<float> valueToSum,
                                    const AnalyticsParameters& parameters) {
  ReportSent.Raise(eventName, valueToSum, parameters);
}

// The flag is stored before the event is raised, so a listener that calls back in here finds 1 and
// cannot cause a second report.
void ZorAnalyticsController::ReportFirstLevelCompleted() {
  auto& prefs = platform::Prefs::Instance();
  if (prefs.GetInt(_firstLevelCompletedKey, 0) == 1) return;
  prefs.SetInt(_firstLevelCompletedKey, 1);
  Report("FirstLevelCompleted");
}

// Only the two texts are tested: a revenue of zero or below passes and is logged like any other.
bool ZorAnalyticsController::CheckImpression(const std::string& adUnit, const std::string& currency, double revenue) {
  if (adUnit.empty() || currency.empty()) {
    Log().Error("ImpressionData is invalid.", "OnImpressionTrackedEvent");
    return false;
  }
  // The same revenue is logged twice, first as the double and then narrowed to float, so the two
  // lines can differ in their digits.
  Log().Debug("Publisher Revenue: " + platform::NumberText::Shortest(revenue), "OnImpressionTracked");
  Log().Debug("Impression Price: " + platform::NumberText::Shortest(static_cast<float>(revenue)), "OnImpressionTracked");
  return true;
}

// The handlers added here use static members only and capture nothing, so they don't depend on
// this object; OnDestroy removes them through subscriptions_.
void ZorAnalyticsController::Awake() {
  platform::Scene::DontDestroyOnLoad(&gameObject());
  _zorbitAnalyticsConnectors[SupportedAnalyticsTools::EngineAnalytics] = std::make_unique<ZorEngineAnalyticsConnector>();
  Log().Debug("Initializing the controller.");
  auto& prefs = platform::Prefs::Instance();
  // The mere presence of the old key counts as completed, whatever its value. Setting the new key
  // makes ReportFirstLevelCompleted return early for these players. The old key stays, so this
  // step repeats harmlessly at each Awake.
  if (prefs.HasKey(LegacyFirstLevelCompletedKey)) {
    Log().Debug("Replacing facebook level completed key.");
    prefs.SetInt(_firstLevelCompletedKey, 1);
  }
  subscriptions_.Add(ZorAdController::InterstitialStartAttempted, [] { InterstitialAttempted.Raise(); });
  subscriptions_.Add(ZorAdController::AdStarted, [](AdFormat format) { AdStarted.Raise(format); });
  // Only a filled banner request is passed on. The engine connector relies on this: it reports
  // "BannerWatched" without looking at format or result.
  subscriptions_.Add(ZorAdController::AdRequestResult, [](AdFormat format, AdNetworkResult result) {
    if (format == AdFormat::Banner && result == AdNetworkResult::Fill) AdRequestResult.Raise(format, result);
  });
  // A finished video without a source is dropped here, so through this path connectors get a
  // non-empty reason.
  subscriptions_.Add(ZorAdController::RewardedVideoFinished,
                     [](const std::string& reason, AdUserResult result, const ZorbitAd::RewardedParameters& parameters) {
                       if (reason.empty()) {
                         Log().Warning("Video source is EMPTY!");
                         return;
                       }
                       Log().Debug("Video Source: " + reason);
                       RewardedVideoFinished.Raise(reason, result, parameters);
                     });
  // Listeners receive a reference to a local copy, so one that wants the data after its call must
  // copy it.
  subscriptions_.Add(ZorbitAd::ZorAd::ImpressionTracked, [](const ZorbitAd::ZorImpressionData& data) {
    if (!CheckImpression(data.AdUnit, data.Currency, data.Revenue)) return;
    const ZorbitAd::ZorImpressionData copy = data;
    ImpressionTracked.Raise(copy);
  });
  // The configuration is looked up when the callback runs, not when it is registered; without one,
  // nothing is reported.
  ZorbitGM::ZorGm::DoAfterInitialized([] {
    auto config = ZorbitGM::ZorGm::Config();
    if (config && config->IsFirstSession) Report("FirstOpen");
  });
  // Must stay after the connectors are built: this is the signal on which their
  // InitializeConnector runs.
  AnalyticsControllerInitialized.Raise();
}

// Input is cut off first, then the connectors are destroyed, and each drops its own hub
// subscriptions in its destructor.
void ZorAnalyticsController::OnDestroy() {
  subscriptions_.Clear();
  _zorbitAnalyticsConnectors.clear();
}

// ---- the connector base ----

ZorbitLog::ZorLog& ZorAnalyticsConnectorBase::zorLog() {
  static ZorbitLog::ZorLog log("ZorAnalyticsConnectorBase", ZorbitLog::DebugLevels::Debug);
  return log;
}

// InitializeConnector is virtual, and a direct call from this constructor would run the base
// version. Waiting for the event lets the finished object's override run.
ZorAnalyticsConnectorBase::ZorAnalyticsConnectorBase() {
  subscriptions_.Add(ZorAnalyticsController::AnalyticsControllerInitialized, [this] { InitializeConnector(); });
}

// The handlers hold a bare this, so they must be gone before the object is.
ZorAnalyticsConnectorBase::~ZorAnalyticsConnectorBase() { subscriptions_.Clear(); }

// Hooks the connector to the hub; each handler calls a virtual method, so a back-end only
// overrides what it wants to send. Meant to run once per connector, as it adds subscriptions
// without dropping earlier ones.
void ZorAnalyticsConnectorBase::InitializeConnector() {
  zorLog().Debug("Connector for " + ConnectorName() + " initializing.");
  subscriptions_.Add(ZorAnalyticsController::ReportSent,
                     [this](const std::string& name, std::optional<float> value, const AnalyticsParameters& p) {
                       Report(name, value, p);
                     });
  subscriptions_.Add(ZorAnalyticsController::InterstitialAttempted, [this] { OnInterstitialAttempted(); });
  subscriptions_.Add(ZorAnalyticsController::AdStarted, [this](AdFormat f) { OnAdStarted(f); });
  subscriptions_.Add(ZorAnalyticsController::AdRequestResult,
                     [this](AdFormat f, AdNetworkResult r) { OnAdRequestResult(f, r); });
  subscriptions_.Add(ZorAnalyticsController::RewardedVideoFinished,
                     [this](const std::string& reason, AdUserResult r, const ZorbitAd::RewardedParameters& p) {
                       OnRewardedVideoFinished(reason, r, p);
                     });
  subscriptions_.Add(ZorAnalyticsController::ImpressionTracked,
                     [this](const ZorbitAd::ZorImpressionData& d) { OnImpressionTracked(d); });
  zorLog().Debug(ConnectorName() + " Connector listening...");
}

// The base versions of the handlers only log the attempt. An override calls its base version first
// and then does the sending.
void ZorAnalyticsConnectorBase::Report(const std::string&, std::optional<float>, const AnalyticsParameters&) {
  zorLog().Debug("Trying to send custom event report with " + ConnectorName());
}
void ZorAnalyticsConnectorBase::OnInterstitialAttempted() {
  zorLog().Debug("Trying to send interstitial attempt report with " + ConnectorName());
}
void ZorAnalyticsConnectorBase::OnAdStarted(AdFormat) {
  zorLog().Debug("Trying to send ad start report with " + ConnectorName());
}
void ZorAnalyticsConnectorBase::OnAdRequestResult(AdFormat, AdNetworkResult) {
  zorLog().Debug("Trying to send ad request result report with " + ConnectorName());
}
void ZorAnalyticsConnectorBase::OnRewardedVideoFinished(const std::string&, AdUserResult, const ZorbitAd::RewardedParameters&) {
  zorLog().Debug("Trying to send rewarded video finish report with " + ConnectorName());
}
void ZorAnalyticsConnectorBase::OnImpressionTracked(const ZorbitAd::ZorImpressionData&) {
  zorLog().Debug("Trying to send  impression track report with " + ConnectorName());
}

// ---- the engine analytics connector ----

std::string ZorEngineAnalyticsConnector::ConnectorName() const { return Service::DisplayName(); }

// A disabled service leaves the connector without hub subscriptions, so it stays silent. The state
// is read only here: enabling the service later has no effect until this runs again.
void ZorEngineAnalyticsConnector::InitializeConnector() {
  if (Service::IsEnabled())
    ZorAnalyticsConnectorBase::InitializeConnector();
  else
    zorLog().Warning("COLONY ANALYTICS SERVICE IS DISABLED! ENABLE IT!");
}

// The last step for both named events from the hub and the events this connector builds from ad
// events.
void ZorEngineAnalyticsConnector::Report(const std::string& eventName, std::optional<float> valueToSum,
                                         const AnalyticsParameters& parameters) {
  ZorAnalyticsConnectorBase::Report(eventName, valueToSum, parameters);
  zorLog().Debug(ConnectorName() + " sending new Custom Event");
  Service::CustomEvent(eventName, parameters);
}

// Calls its own Report rather than the controller's, which would raise ReportSent and hand the
// event to every listening connector.
void ZorEngineAnalyticsConnector::OnInterstitialAttempted() {
  ZorAnalyticsConnectorBase::OnInterstitialAttempted();
  Report("InterstitialAttempt", std::nullopt, AnalyticsParameters());
}

// Other formats, such as banners, get the base log line but no event.
void ZorEngineAnalyticsConnector::OnAdStarted(AdFormat adFormat) {
  ZorAnalyticsConnectorBase::OnAdStarted(adFormat);
  if (adFormat == AdFormat::Interstitial) {
    zorLog().Debug("Reported InterstitialShow");
    Report("InterstitialShow", std::nullopt, AnalyticsParameters());
  } else if (adFormat == AdFormat::RewardedVideo) {
    zorLog().Debug("Reported RewardedShow");
    Report("RewardedShow", std::nullopt, AnalyticsParameters());
  }
}

void ZorEngineAnalyticsConnector::OnAdRequestResult(AdFormat adFormat, AdNetworkResult adNetworkResult) {
  ZorAnalyticsConnectorBase::OnAdRequestResult(adFormat, adNetworkResult);
  Report("BannerWatched", std::nullopt, AnalyticsParameters());
}

// Reason and Result are written after the caller's entries, so they win over entries of the same
// name. Result goes out as the enum's number, not its name.
void ZorEngineAnalyticsConnector::OnRewardedVideoFinished(const std::string& videoSource, AdUserResult adUserResult,
                                                          const ZorbitAd::RewardedParameters& parameters) {
  ZorAnalyticsConnectorBase::OnRewardedVideoFinished(videoSource, adUserResult, parameters);
  zorLog().Debug("Video Source: " + videoSource);
  // A copy: the caller's map is left as it was.
  AnalyticsParameters p = AnalyticsParameters::object();
  for (const auto& [k, v] : parameters) p[k] = v;
  p["Reason"] = videoSource;
  p["Result"] = static_cast<int32_t>(adUserResult);
  Report("RewardedVideoDetails", std::nullopt, p);
}

// "Fullscreen" is sent as "Interstitial"; other unit names pass unchanged. The check runs again on
// the mapped name, which also covers direct calls that did not come through the hub.
void ZorEngineAnalyticsConnector::OnImpressionTracked(const ZorbitAd::ZorImpressionData& impressionData) {
  ZorAnalyticsConnectorBase::OnImpressionTracked(impressionData);
  const std::string contentType = impressionData.AdUnit == "Fullscreen" ? "Interstitial" : impressionData.AdUnit;
  if (!ZorAnalyticsController::CheckImpression(contentType, impressionData.Currency, impressionData.Revenue)) return;
  AnalyticsParameters p = AnalyticsParameters::object();
  p["content_type"] = contentType;
  p["currency_type"] = impressionData.Currency;
  // Scaled in double and narrowed afterwards: a revenue of 0.0125 becomes 125.
  const float valueToSum = static_cast<float>(impressionData.Revenue * 10000.0);
  Report("mobile_content_view", valueToSum, p);
}

}  // namespace ZorbitAnalytics
