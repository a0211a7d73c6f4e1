/*
 * Brings up the social SDK and turns ad events into SDK calls. Initialize rebuilds the ad
 * subscriptions and reaches AfterStart either directly, when the SDK is already initialised, or
 * through OnInitComplete. AfterStart sets the tracking flag and then activates the app; while the
 * authorization status is undetermined it leaves both steps to OnAuthorizationStatusChanged. The
 * subscriptions and the pending status token are function-local statics shared by these methods.
 */
#include "ads/social/ZorFacebookController.h"

#include <optional>

#include "ads/facade/ZorAd.h"
#include "ads/facade/ZorAdController.h"
#include "platform/core/NumberText.h"
#include "platform/core/Time.h"
#include "platform/scene/LoadHooks.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/Social.h"

namespace ZorbitFacebook {
namespace {

using Sdk = platform::sdk::Social;
using ZorbitAd::Models::AdFormat;
using ZorbitGM::ZorGmIDFAController;
using Status = ZorbitGM::Models::IDFAAuthorizationStatus;

const char* BoolText(bool value) { return value ? "True" : "False"; }

platform::Subscriptions& Subs() {
  static platform::Subscriptions subscriptions;
  return subscriptions;
}

// Holds a value while AfterStart is waiting for the authorization answer, and is empty otherwise.
std::optional<platform::EventToken>& StatusToken() {
  static std::optional<platform::EventToken> token;
  return token;
}

const bool kRegistered =
    platform::LoadHooks::Register(platform::LoadHooks::When::AfterFirstScene, [] { ZorFacebookController::Initialize(); });

}  // namespace

ZorbitLog::ZorLog& ZorFacebookController::Log() {
  static ZorbitLog::ZorLog log("ZorFacebookController", ZorbitLog::DebugLevels::Debug);
  return log;
}

void ZorFacebookController::Initialize() {
  static const bool hooked = (platform::Scene::RegisterReset([] { Reset(); }), true);
  (void)hooked;
  // Dropping the old subscriptions first keeps a repeated Initialize from forwarding each ad event
  // twice.
  Subs().Clear();
  if (Sdk::IsInitialized()) {
    AfterStart();
    Log().Debug("Social SDK is already initialized.");
  } else {
    Sdk::Init([] { OnInitComplete(); }, [](bool shown) { OnHideUnity(shown); });
    Log().Debug("Social SDK is initializing...");
  }
  Subs().Add(ZorbitAd::ZorAdController::AdStarted, [](AdFormat format) { OnAdStarted(format); });
  Subs().Add(ZorbitAd::ZorAd::ImpressionTracked, [](const ZorbitAd::ZorImpressionData& d) { OnImpressionTracked(d); });
}

void ZorFacebookController::OnInitComplete() {
  Log().Debug(std::string("Social SDK initialized: ") + BoolText(Sdk::IsInitialized()));
  // The completion callback does not by itself mean success, so the SDK is asked for its state
  // before anything else is done with it.
  if (Sdk::IsInitialized())
    AfterStart();
  else
    Log().Error("Failed to Initialize the Social SDK");
}

// There are three cases. Without a need for authorization, tracking is switched on; with a decided
// status, it is on for Authorized and off for the rest; with NotDetermined, nothing is set and the
// app is not activated until the status changes.
void ZorFacebookController::AfterStart() {
  if (ZorGmIDFAController::IsAuthorizationNeeded()) {
    if (ZorGmIDFAController::IDFAAuthorizationStatus == Status::NotDetermined) {
      Log().Debug("Wait for authorization!");
      StatusToken() = ZorGmIDFAController::AuthorizationStatusChanged.Subscribe(
          [](Status status) { OnAuthorizationStatusChanged(status); });
      return;
    }
    const bool authorized = ZorGmIDFAController::IDFAAuthorizationStatus == Status::Authorized;
    Log().Debug(std::string("AdvertiserTrackingEnabled: ") + BoolText(authorized));
    Sdk::SetAdvertiserTrackingEnabled(authorized);
  } else {
    Sdk::SetAdvertiserTrackingEnabled(true);
  }
  ActivateApp();
}

// Works as a one-shot handler: it unsubscribes before doing its work, so a later status change
// does not activate the app again through the same subscription.
void ZorFacebookController::OnAuthorizationStatusChanged(Status status) {
  if (StatusToken()) ZorGmIDFAController::AuthorizationStatusChanged.Unsubscribe(*StatusToken());
  StatusToken().reset();
  const bool authorized = status == Status::Authorized;
  Log().Debug(std::string("FacebookAdvertiserTrackingEnabled: ") + BoolText(authorized));
  Sdk::SetAdvertiserTrackingEnabled(authorized);
  ActivateApp();
}

// A time scale of 0 halts scaled game time while the game is hidden. Showing it again sets 1, not
// whatever scale was in force before.
void ZorFacebookController::OnHideUnity(bool isGameShown) { platform::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); }

void ZorFacebookController::SendCustomEvent(const std::string& eventKey, const nlohmann::ordered_json& customParameters) {
  Log().Debug("Sending custom event: " + eventKey);
  // The nullopt leaves the event without a value of its own, so just the key and the parameters
  // are passed on.
  Sdk::LogAppEvent(eventKey, std::nullopt, customParameters);
}

void ZorFacebookController::ActivateApp() {
  Sdk::ActivateApp();
  Log().Info("Social SDK app activated.");
}

// Interstitial and rewarded starts are reported; other formats fall through without an event.
void ZorFacebookController::OnAdStarted(AdFormat adFormat) {
  if (adFormat == AdFormat::Interstitial) {
    Log().Debug("Reported InterstitialShow");
    SendCustomEvent("InterstitialShow", nlohmann::ordered_json());
  } else if (adFormat == AdFormat::RewardedVideo) {
    Log().Debug("Reported RewardedShow");
    SendCustomEvent("RewardedShow", nlohmann::ordered_json());
  }
}

void ZorFacebookController::OnImpressionTracked(const ZorbitAd::ZorImpressionData& data) {
  // Narrowed once, so the figure in the log is the same one that is passed to the SDK.
  const float revenue = static_cast<float>(data.Revenue);
  Log().Debug("Platform: Android, Revenue: " + platform::NumberText::Shortest(revenue) + ", Currency: " + data.Currency +
              ", Network: " + data.AdNetwork + ", Ad Unit: " + data.AdUnit + ", Price Multiplier: 10000");
  // The revenue as received, like the attribution and second analytics SDKs.
  Sdk::LogPurchase(revenue, "USD", nlohmann::ordered_json());
}

// The SDK itself is not touched, so if it was initialised before, the next Initialize takes the
// "already initialized" branch.
void ZorFacebookController::Reset() {
  Subs().Clear();
  if (StatusToken()) ZorGmIDFAController::AuthorizationStatusChanged.Unsubscribe(*StatusToken());
  StatusToken().reset();
}

}  // namespace ZorbitFacebook
