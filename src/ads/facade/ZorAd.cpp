/*
 * Runs the ads of the mediation SDK from consent through loading and showing to reporting.
 * ToggleAds waits for a connection, settles consent, starts the SDK once and then registers
 * callbacks and loads for each enabled format. SDK callbacks update the banner, interstitial and
 * rewarded state held here and are passed on as events, with AdRequestResult for loads and
 * AdStarted and AdFinished for full-screen ads. Delayed work that needs this object holds a Ref
 * and checks it first, since the object may be gone by then. Impressions take their own path, to
 * an event and then to the GM reporting totals.
 */
#include "ads/facade/ZorAd.h"

#include <algorithm>

#include "framework/connectivity/InternetConnectionController.h"
#include "framework/device/AdFormatExtensions.h"
#include "framework/device/DeviceUtility.h"
#include "framework/timers/CoroutineController.h"
#include "gm/client/ZorGm.h"
#include "gm/client/ZorGmIDFAController.h"
#include "gm/reporting/ZorGmReporting.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/device/Device.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace ZorbitAd {

// The strings are the names under which the component's data is stored, so renaming a member must
// leave its string as it is.
COLONY_COMPONENT(ZorAd, "ZorbitAd", [](auto& f) {
  f.Field("_adUnitKeys", &ZorAd::_adUnitKeys);
  f.Field("_networkConfig", &ZorAd::_networkConfig);
  f.Field("GDPR", &ZorAd::GDPR);
  f.Field("CCPA", &ZorAd::CCPA);
  f.Field("_bannerAdSettings", &ZorAd::_bannerAdSettings);
  f.Field("_rewardedVideoAdSettings", &ZorAd::_rewardedVideoAdSettings);
  f.Field("_lastSavedConfig", &ZorAd::_lastSavedConfig);
});

namespace {

using platform::sdk::AdsMediation;
using platform::sdk::AdUnitKind;
using platform::sdk::BannerPosition;
using platform::sdk::BannerSize;
using ZorbitCoroutine::CoroutineController;
using ZorbitUtils::InternetConnectionController;

const char* BoolText(bool value) { return value ? "True" : "False"; }

const char* EnvironmentName(ZorAd::AdEnvironment environment) {
  return environment == ZorAd::AdEnvironment::Production ? "Production" : "Test";
}

// The first entry for the environment wins. The pointer refers into the given list, so it must not
// outlive that list; null means there is no such entry.
const ZorAd::AdUnit* FindUnit(const ZorAd::Platforms& platforms, ZorAd::AdEnvironment environment) {
  for (const auto& entry : platforms)
    if (entry.Environment == environment) return &entry.Unit;
  return nullptr;
}

std::string ErrorText(const platform::sdk::AdError& error) {
  return "Description: " + error.description + ", Code: " + platform::NumberText::Int(error.code);
}

// The bridge of the iOS ad settings; this platform has none.
struct FBAdSettingsNativeAccess {
  static void SetAdvertiserTrackingEnabled(bool) { platform::Log::Info("This method only works on real iOS device."); }
  static void SetDataProcessingOptions() { platform::Log::Info("This method only works on real iOS device."); }
};

}  // namespace

// ---- queries ----

ZorAd::ConsentStatus ZorAd::UserConsent() {
  // A missing key reads as 0 and so as Unknown, as does any number other than 1 and -1.
  const int32_t stored = platform::Prefs::Instance().GetInt(UserConsentKey, 0);
  if (stored == 1) return ConsentStatus::Consented;
  if (stored == -1) return ConsentStatus::Rejected;
  return ConsentStatus::Unknown;
}

void ZorAd::SetUserConsent(ConsentStatus status) {
  // The enum's integer value is what gets stored, so Consented and Rejected have to stay equal to
  // the 1 and -1 that UserConsent compares with.
  platform::Prefs::Instance().SetInt(UserConsentKey, static_cast<int32_t>(status));
}

// Grows by 5 seconds with each banner failure in a row and stops at 30: 0 failures give 5, 1 gives
// 10, 3 give 20, and 5 or more give 30. The product is taken in 64 bits because the fail count can
// reach INT32_MAX, where five times the count would overflow 32 bits.
int32_t ZorAd::BannerRequestDelay() const {
  const int64_t delay = int64_t{5} * _bannerFailCount + 5;
  return static_cast<int32_t>(std::clamp<int64_t>(delay, 5, 30));
}

bool ZorAd::IsInterstitialReady() const { return AdsMediation::IsInterstitialReady(); }
bool ZorAd::IsRewardedVideoReady() const { return AdsMediation::IsRewardedVideoAvailable(); }
// Tells whether offering a video makes sense, not whether one is loaded; StartRewardedVideo can
// wait for a video that is still to come.
bool ZorAd::IsRewardedVideoWatchable() const {
  return InternetConnectionController::HasConnection() && _isRewardedVideoEnabled;
}

// Test 12 with group 3 gives "AbTestId:12,AbTestGroup:3". Without a config, or with a test id of 0
// or less, the keyword is empty.
std::string ZorAd::GenerateKeyword() const {
  auto config = ZorbitGM::ZorGm::Config();
  if (!config || config->AbTestId <= 0) return "";
  return "AbTestId:" + platform::NumberText::Int(config->AbTestId) +
         ",AbTestGroup:" + platform::NumberText::Int(config->AbTestGroup);
}

// ---- lifecycle ----

void ZorAd::OnAwake() {
  // Keeps the object across scene changes, so the SDK callbacks and the state they update survive
  // a scene load.
  platform::Scene::DontDestroyOnLoad(&gameObject());
  InternetConnectionController::Initialize();
}

void ZorAd::OnApplicationPause(bool paused) { AdsMediation::OnApplicationPause(paused); }

void ZorAd::OnDestroy() {
  // The flag limits the clearing to an object that set the callback itself; one destroyed before
  // Initialize got that far leaves the SDK's callback alone.
  if (impressionCallbackSet_) AdsMediation::ClearImpressionDataCallback();
  impressionCallbackSet_ = false;
  // Every format registered, whether or not it is enabled now.
  bannerCallbacks_.Clear();
  interstitialCallbacks_.Clear();
  rewardedCallbacks_.Clear();
  InternetConnectionController::StatusChanged.Unsubscribe(connectionToken_);
  ZorbitGM::ZorGm::StatusChanged.Unsubscribe(gmStatusToken_);
  AdRequestResult.Unsubscribe(rewardedWaitToken_);
}

// ---- start-up ----

void ZorAd::ToggleAds(bool enableBanner, bool enableInterstitial, bool enableRewardedVideo) {
  // The switches take effect at once, even while the start below still waits for a connection or
  // for consent. Calling again is allowed: Initialize returns early once started, and
  // LoadActiveAds sets up just the formats not set up before.
  _isBannerEnabled = enableBanner;
  _isInterstitialEnabled = enableInterstitial;
  _isRewardedVideoEnabled = enableRewardedVideo;
  platform::Ref<ZorAd> self(this);
  InternetConnectionController::DoAfterConnectionAvailable([self] {
    ZorAd* ad = self.Get();
    if (!ad) return;
    ad->HandleConsent([self] {
      if (ZorAd* a = self.Get()) {
        a->Initialize();
        a->LoadActiveAds();
      }
    });
  });
}

// The arguments say what to remove, so false switches a format on: RemoveAds(true, false, false)
// turns banners off and both video formats on. Nothing is loaded here; a format that was never set
// up still needs LoadActiveAds.
void ZorAd::RemoveAds(bool banner, bool interstitial, bool rewardedVideo) {
  Log.Debug(std::string("Banner: ") + BoolText(banner) + " Interstitial: " + BoolText(interstitial) +
            " Rewarded: " + BoolText(rewardedVideo));
  if (banner) {
    _isBannerEnabled = false;
    // Runs even if no banner is showing, so listeners may be told of a hidden banner more than
    // once.
    HideBanner();
  } else {
    _isBannerEnabled = true;
  }
  _isInterstitialEnabled = !interstitial;
  _isRewardedVideoEnabled = !rewardedVideo;
}

void ZorAd::DisableAllAds() {
  Log.Debug("Disable All Ads");
  RemoveAds(true, true, true);
}

// ---- consent ----

void ZorAd::HandleConsent(std::function<void()> callback) {
  // Stored before the switch because a saved answer leads straight to SetConsent, which runs it
  // before returning.
  _consentCallback = std::move(callback);
  switch (UserConsent()) {
    case ConsentStatus::Rejected:
      Log.Debug("User does not have consent.");
      SetConsent(false, true);
      return;
    case ConsentStatus::Consented:
      Log.Debug("User already has consent.");
      SetConsent(true, true);
      return;
    case ConsentStatus::Unknown:
      break;
  }
  Log.Debug("Handling the consent.");
  platform::Ref<ZorAd> self(this);
  // HandleConsent can run several times; the flag keeps a single subscription, so one failure is
  // not handled repeatedly.
  if (!gmStatusSubscribed_) {
    gmStatusSubscribed_ = true;
    gmStatusToken_ = ZorbitGM::ZorGm::StatusChanged.Subscribe([self](ZorbitGM::InitializationStatus status) {
      ZorAd* ad = self.Get();
      // If the GM client fails to start, no country will arrive to decide by, so the ads start
      // with consent set to true. The answer is not saved, which leaves UserConsent at Unknown and
      // the question open for the next launch.
      if (ad && status == ZorbitGM::InitializationStatus::Failed && !ad->_isInitialized) ad->SetConsent(true, false);
    });
  }
  // One regional decision waits for the handshake at a time.
  if (regionalDecisionPending_) return;
  // Set before the call, so that an action that runs at once can still clear it. A second
  // HandleConsent during the wait just replaces the stored callback, and the one pending decision
  // then runs the newer one.
  regionalDecisionPending_ = true;
  ZorbitGM::ZorGm::DoAfterInitialized(
      ZorbitGM::ZorGm::InitializedAction([self](const nlohmann::json& parameters, const ZorbitGM::ZorGmGameSettings&) {
        if (ZorAd* ad = self.Get()) {
          ad->regionalDecisionPending_ = false;
          ad->RegionalDecision(parameters);
        }
      }));
}

void ZorAd::RegionalDecision(const nlohmann::json& parameters) {
  Log.Debug("Internal consent handle process.");
  // Consent was settled while the handshake was under way, for example by a direct SetConsent
  // call, so there is nothing left to decide.
  if (_isInitialized) return;
  if (parameters.is_object() && parameters.contains("countryCode")) {
    const nlohmann::json& value = parameters["countryCode"];
    // A country code that is not a string becomes empty text and matches neither region check, so
    // it ends in the branch for all other countries.
    const std::string country = value.is_string() ? value.get<std::string>() : "";
    Log.Debug("Player regions is " + country);
    if (value.is_string() && country == "US") {
      Log.Debug("Player is in US");
      // Without auto consent nothing more happens for a US player: the stored callback stays
      // unused and the SDK unstarted until SetConsent is called.
      if (CCPA.AutoConsent) {
        Log.Debug("Auto consent for US triggered.");
        SetConsent(true, true);
      }
      return;
    }
    if (value.is_string() && std::find(GDPR.Locations.begin(), GDPR.Locations.end(), country) != GDPR.Locations.end()) {
      Log.Debug("Player is in Europe, triggering consent popup.");
      Log.Debug("Triggering consent popup.");
      Log.Debug("Triggering consent request event.");
      // The start pauses here. A listener has to ask the player and pass the answer to SetConsent,
      // which then runs the stored callback.
      ConsentTriggered.Raise();
      return;
    }
    Log.Debug("Player is not in US, nor in Europe, skipping consent.");
    SetConsent(true, true);
    return;
  }
  // Reached when the parameters carry no country code. GDPR auto consent is enough by itself, CCPA
  // auto consent also needs a connection; with neither, the start waits for a SetConsent call.
  if (GDPR.AutoConsent || (CCPA.AutoConsent && InternetConnectionController::HasConnection())) SetConsent(true, true);
}

void ZorAd::SetConsent(bool value, bool save) {
  Log.Debug(std::string("Set Consent: ") + BoolText(value));
  // Has to come before the callback below, which starts the SDK and loads ads, so that the first
  // requests already go out under the player's answer.
  AdsMediation::SetConsent(value);
  AdsMediation::SetMetaData("do_not_sell", "false");
  if (save) SetUserConsent(value ? ConsentStatus::Consented : ConsentStatus::Rejected);
  // Kept: every later consent answer runs it again; the start and the loads are safe to repeat.
  if (_consentCallback) {
    // The copy keeps the function alive while it runs: if it led back to HandleConsent, the member
    // would be overwritten in the middle of its own call.
    auto callback = _consentCallback;
    callback();
  }
}

void ZorAd::DoAfterInitialized(std::function<void()> action) {
  // Once the SDK has started the action runs before this method returns; otherwise it runs one
  // time, when Initialize raises the event.
  if (_isInitialized) {
    if (action) action();
    return;
  }
  // The handler must know its own token to unsubscribe, but the token exists only after Subscribe
  // returns. Shared storage lets the handler read the value assigned afterwards.
  auto token = std::make_shared<platform::EventToken>();
  platform::Ref<ZorAd> self(this);
  *token = _initialized.Subscribe([self, token, action = std::move(action)] {
    if (ZorAd* ad = self.Get()) ad->_initialized.Unsubscribe(*token);
    if (action) action();
  });
}

void ZorAd::OnAuthorizationStatusChanged(ZorbitGM::Models::IDFAAuthorizationStatus) {
  FBAdSettingsNativeAccess::SetAdvertiserTrackingEnabled(true);
  FBAdSettingsNativeAccess::SetDataProcessingOptions();
}

// ---- SDK start ----

void ZorAd::Initialize() {
  // The consent callback can run again after every answer; this check keeps a repeat from starting
  // the SDK and adding the subscriptions twice.
  if (_isInitialized) return;
  const std::string applicationId = platform::Device::ApplicationId();
  // The loop runs to the end, so of several entries for one application id the last one counts.
  const AdUnitKeysEntry* entry = nullptr;
  for (const auto& e : _adUnitKeys)
    if (e.ApplicationId == applicationId) entry = &e;
  if (!entry) {
    // The object stays uninitialized: LoadActiveAds does nothing, actions given to
    // DoAfterInitialized keep waiting, and a later call may try again.
    Log.Warning("Bundle id does NOT exist in Ad Settings! Skip Initialization...", "PopulateKeys");
    return;
  }
  const auto platformKind = platform::Device::Platform();
  if (platformKind == platform::DevicePlatform::Android || platformKind == platform::DevicePlatform::IPhone) {
    const bool android = platformKind == platform::DevicePlatform::Android;
    const AdUnit* unit = FindUnit(android ? entry->Android : entry->IOS, _adEnvironment);
    if (!unit) {
      Log.Error(std::string(EnvironmentName(_adEnvironment)) + " environment does NOT exist in " +
                (android ? "Android" : "IOS") + " for " + applicationId + " bundle! Check ZorbitAd settings.");
    } else {
      _adUnit = *unit;
    }
  } else {
    Log.Error("Undefined environment for ad keys. Please check Zorbit Ad prefab.");
  }
  _appKey = _adUnit.GameId;

  // Banners can be left out by a setting, while the two video formats are started even if they are
  // switched off, so they can be enabled later without another start.
  if (!_bannerAdSettings.DisableBannerInitialization()) AdsMediation::Init(_appKey, AdUnitKind::Banner);
  AdsMediation::Init(_appKey, AdUnitKind::RewardedVideo);
  AdsMediation::Init(_appKey, AdUnitKind::Interstitial);
  AdsMediation::SetAdaptersDebug(false);
  platform::Ref<ZorAd> self(this);
  AdsMediation::SetImpressionDataCallback([self](const platform::sdk::ImpressionRecord& record) {
    if (ZorAd* ad = self.Get()) ad->OnImpressionTracked(record);
  });
  impressionCallbackSet_ = true;

  Log.Info("ZorAd initialized with app key: " + _appKey);
  // Set before the event is raised, so a handler that calls DoAfterInitialized gets its action run
  // at once instead of subscribing to an event that has already fired. Waiting actions run here,
  // before LoadActiveAds: a StartBannerAd among them finds no banner yet and leaves its wish in
  // _showBannerOnLoad.
  _isInitialized = true;
  _initialized.Raise();

  // Being watchable depends on the connection, so a change of connection is passed on as a
  // possible change of that answer.
  connectionToken_ = InternetConnectionController::StatusChanged.Subscribe([self](bool) {
    if (ZorAd* ad = self.Get()) ad->RewardedVideoWatchableStateChanged.Raise(ad->IsRewardedVideoWatchable());
  });
  AdsMediation::SetUserId(ZorbitUtils::DeviceUtility::DeviceUniqueId());
}

void ZorAd::LoadActiveAds() {
  // Without a started SDK there is nothing to load into.
  if (!_isInitialized) return;
  platform::Ref<ZorAd> self(this);
  // Wraps a member function as an SDK callback that does nothing once this object is gone, which a
  // plain captured pointer could not detect.
  auto bind = [self](auto member) {
    return [self, member](auto&&... args) {
      if (ZorAd* ad = self.Get()) (ad->*member)(args...);
    };
  };
  // Each format has its own flag, set at the first setup. If only banners were on at first and a
  // later ToggleAds adds interstitials, the banner callbacks are not registered a second time.
  if (_isBannerEnabled && !_bannerInitialized) {
    _bannerInitialized = true;
    bannerCallbacks_.Add(AdsMediation::onBannerLoaded, bind(&ZorAd::OnBannerLoaded));
    bannerCallbacks_.Add(AdsMediation::onBannerLoadFailed, bind(&ZorAd::OnBannerFailed));
    // With banner start-up disabled nothing is requested; the callbacks stay in place in case a
    // banner arrives by another way.
    if (_bannerAdSettings.DisableBannerInitialization())
      ToggleBannerVisibility(false);
    else
      LoadBanner();
  }
  if (_isInterstitialEnabled && !_interstitialInitialized) {
    _interstitialInitialized = true;
    interstitialCallbacks_.Add(AdsMediation::onInterstitialReady, [self] {
      ZorAd* ad = self.Get();
      if (!ad) return;
      ad->Log.Info("Interstitial has been loaded");
      ad->AdRequestResult.Raise(AdFormat::Interstitial, AdNetworkResult::Fill);
    });
    interstitialCallbacks_.Add(AdsMediation::onInterstitialLoadFailed, bind(&ZorAd::OnInterstitialFailed));
    interstitialCallbacks_.Add(AdsMediation::onInterstitialShowSucceeded, [self] {
      ZorAd* ad = self.Get();
      if (!ad) return;
      ad->Log.Info("Interstitial Shown");
      // Full-screen ads are counted when they open; banners are counted in OnImpressionTracked
      // instead.
      ZorbitGM::ZorGm::Reporting().SaveAdWatched(AdFormat::Interstitial);
      ad->AdStarted.Raise(AdFormat::Interstitial);
    });
    interstitialCallbacks_.Add(AdsMediation::onInterstitialShowFailed, bind(&ZorAd::OnInterstitialShowFailed));
    interstitialCallbacks_.Add(AdsMediation::onInterstitialClosed, [self] {
      ZorAd* ad = self.Get();
      if (!ad) return;
      ad->Log.Info("Interstitial Dismissed");
      // The next ad is requested before listeners hear of the end, so a slow listener does not
      // hold up the load. Closing an interstitial counts as watched, as there is no reward to tell
      // the cases apart.
      AdsMediation::LoadInterstitial();
      ad->AdFinished.Raise(AdFormat::Interstitial, AdUserResult::Watched);
    });
    AdsMediation::LoadInterstitial();
  }
  if (_isRewardedVideoEnabled && !_rewardedInitialized) {
    _rewardedInitialized = true;
    rewardedCallbacks_.Add(AdsMediation::onRewardedOpened, [self] {
      ZorAd* ad = self.Get();
      if (!ad) return;
      ad->Log.Info("Rewarded Video Shown");
      ZorbitGM::ZorGm::Reporting().SaveAdWatched(AdFormat::RewardedVideo);
      ad->AdStarted.Raise(AdFormat::RewardedVideo);
    });
    rewardedCallbacks_.Add(AdsMediation::onRewardedAvailabilityChanged, [self](bool available) {
      ZorAd* ad = self.Get();
      if (!ad) return;
      ad->Log.Info(std::string("OnRewardedVideoAvailabilityChanged. IsAvailable: ") + BoolText(available),
                   "OnRewardedVideoLoaded");
      // Losing availability is only logged. Raising a result for it would end the subscription of
      // a request that is waiting for a video.
      if (available) ad->AdRequestResult.Raise(AdFormat::RewardedVideo, AdNetworkResult::Fill);
    });
    rewardedCallbacks_.Add(AdsMediation::onRewardedClosed, bind(&ZorAd::OnRewardedClosed));
    rewardedCallbacks_.Add(AdsMediation::onRewardedShowFailed, bind(&ZorAd::OnRewardedShowFailed));
    rewardedCallbacks_.Add(AdsMediation::onRewardedClicked, [self] {
      if (ZorAd* ad = self.Get()) ad->Log.Info("Rewarded Video Clicked");
    });
    rewardedCallbacks_.Add(AdsMediation::onRewarded, [self] {
      ZorAd* ad = self.Get();
      if (!ad) return;
      ad->Log.Info("Rewarded Video Received Reward");
      // Only remembered here; OnRewardedClosed turns it into Watched or Aborted after the video
      // closes.
      ad->_videoWatchedState = true;
    });
  }
}

void ZorAd::LoadBanner() { AdsMediation::LoadBanner(BannerSize::Standard, BannerPosition::Bottom); }

// ---- banner ----

void ZorAd::StartBannerAd() {
  platform::Ref<ZorAd> self(this);
  // A call made before the SDK has started is kept and carried out afterwards, and the enabled and
  // loaded checks use the state at that later time.
  DoAfterInitialized([self] {
    ZorAd* ad = self.Get();
    if (!ad) return;
    if (!ad->_isBannerEnabled) {
      ad->Log.Warning("Banners are DISABLED", "StartBannerAd");
    } else if (ad->_isBannerLoaded) {
      ad->Log.Debug("Show Banner");
      ad->ShowBanner();
    } else {
      ad->Log.Warning("Banner is NOT available yet!");
      // OnBannerLoaded reads this wish and leaves the banner on screen when it arrives.
      ad->_showBannerOnLoad = true;
    }
  });
}

void ZorAd::ToggleBannerVisibility(bool show) {
  Log.Debug(std::string("Toggle Banner: ") + BoolText(show));
  // Showing is refused before the wish is changed, while hiding is accepted even when banners are
  // off.
  if (show && !_isBannerEnabled) {
    Log.Warning("Banner is disabled");
    return;
  }
  // Stored before the loaded check, so the choice also holds for a banner that is still loading.
  _showBannerOnLoad = show;
  if (!_isBannerLoaded) {
    Log.Debug("Banner is NOT available yet!");
  } else if (show) {
    Log.Debug("Show Banner");
    ShowBanner();
  } else {
    Log.Debug("Hide Banner!");
    HideBanner();
  }
}

void ZorAd::ShowBanner() {
  AdsMediation::DisplayBanner();
  // Set before the event, so a listener that reads IsBannerVisible sees the new state; HideBanner
  // keeps the same order.
  IsBannerVisible = true;
  BannerVisibilityStateChanged.Raise(true);
}

void ZorAd::HideBanner() {
  AdsMediation::HideBanner();
  IsBannerVisible = false;
  BannerVisibilityStateChanged.Raise(false);
}

void ZorAd::OnBannerLoaded() {
  Log.Info("Banner has been loaded");
  // Has to be set before the hide below: ToggleBannerVisibility skips HideBanner while no banner
  // counts as loaded, and the new banner would stay on screen.
  _isBannerLoaded = true;
  // A success ends the run of failures, so the retry delay starts low again.
  _bannerFailCount = 0;
  if (_showBannerOnLoad) {
    // The SDK puts a freshly loaded banner on screen by itself.
    IsBannerVisible = true;
  } else {
    Log.Info("Hide Banner");
    ToggleBannerVisibility(false);
  }
  AdRequestResult.Raise(AdFormat::Banner, AdNetworkResult::Fill);
}

void ZorAd::OnBannerFailed(const platform::sdk::AdError& error) {
  // With banner start-up disabled a failure sets off no retry and no event, or the loads the
  // setting prevents would begin here.
  if (_bannerAdSettings.DisableBannerInitialization()) return;
  Log.Warning("Warning! Description: " + error.description + ", Code: " + platform::NumberText::Int(error.code) +
                  ", ErrorCode: " + platform::NumberText::Int(error.code),
              "OnBannerFailed");
  // The check stops the count at the largest value instead of overflowing, which would be
  // undefined for a signed integer.
  if (_bannerFailCount < INT32_MAX) ++_bannerFailCount;
  _isBannerLoaded = false;
  // The count has already been raised, so the first failure waits 10 seconds, the second 15, and
  // the fifth and later ones 30. The action uses no member and therefore needs no Ref.
  CoroutineController::DoAfterGivenTime(static_cast<float>(BannerRequestDelay()),
                                        [] { AdsMediation::LoadBanner(BannerSize::Standard, BannerPosition::Bottom); });
  AdRequestResult.Raise(AdFormat::Banner, LoadResultOf(error.code));
}

// Codes listed in _noFillErrors mean there was no ad to serve; every other code counts as a real
// failure.
AdNetworkResult ZorAd::LoadResultOf(int32_t code) const {
  return std::find(_noFillErrors.begin(), _noFillErrors.end(), code) != _noFillErrors.end() ? AdNetworkResult::NoFill
                                                                                             : AdNetworkResult::Fail;
}

// ---- interstitial ----

bool ZorAd::StartInterstitialAd() {
  // True means that a show was scheduled, not that an ad appeared. What follows arrives through
  // AdStarted or through AdFinished with Error; after false, none of this call's events are
  // raised.
  if (!_isInterstitialEnabled) {
    Log.Warning("Interstitials are DISABLED");
    return false;
  }
  if (!AdsMediation::IsInterstitialReady()) {
    Log.Warning("Interstitial is NOT available yet!");
    return false;
  }
  InterstitialStartAttempted.Raise();
  // The show is put off until after the fixed update, so handlers of InterstitialStartAttempted
  // run before the ad takes the screen.
  CoroutineController::DoAfterFixedUpdate([] { AdsMediation::ShowInterstitial(); });
  return true;
}

// Skips the enabled and ready checks of StartInterstitialAd, its attempt event and its delay.
void ZorAd::ForceShowInterstitial() { AdsMediation::ShowInterstitial(); }
void ZorAd::ValidateIntegration() { AdsMediation::ValidateIntegration(); }

void ZorAd::OnInterstitialFailed(const platform::sdk::AdError& error) {
  Log.Warning("Warning! Description: " + error.description + ", Code: " + platform::NumberText::Int(error.code) +
                  ", ErrorCode: " + platform::NumberText::Int(error.code),
              "OnInterstitialFailed");
  // Interstitials retry at a steady 5 seconds, unlike banners, whose delay grows.
  CoroutineController::DoAfterGivenTime(5.0f, [] { AdsMediation::LoadInterstitial(); });
  AdRequestResult.Raise(AdFormat::Interstitial, LoadResultOf(error.code));
}

void ZorAd::OnInterstitialShowFailed(const platform::sdk::AdError& error) {
  Log.Warning("Description: " + error.description + ", ErrorCode: " + platform::NumberText::Int(error.code) +
                  ", Code: " + platform::NumberText::Int(error.code),
              "InterstitialAdShowFailedEvent");
  // A failed show brings no close callback to load the next ad, so the load is requested here, and
  // AdFinished releases whoever waits for the end.
  AdsMediation::LoadInterstitial();
  AdFinished.Raise(AdFormat::Interstitial, AdUserResult::Error);
}

// ---- rewarded ----

void ZorAd::StartRewardedVideo(const std::string& reason, const RewardedParameters* parameters) {
  if (!_isRewardedVideoEnabled) {
    Log.Warning("Rewarded Video is disabled");
    return;
  }
  RewardedAttempted.Raise();
  // Reason and parameters are kept for RewardedVideoFinished, which is raised after the video
  // closes; a newer request overwrites them. The parameters are copied, so the caller's object may
  // go away, and null gives default ones.
  _rewardedVideoReason = reason;
  _rewardedVideoParameters = parameters ? *parameters : RewardedParameters{};
  if (AdsMediation::IsRewardedVideoAvailable()) {
    RewardedVideoStartRequestReceivedLocally.Raise();
    AdsMediation::ShowRewardedVideo();
    return;
  }
  // No video is ready, so the request stays open until one fills or the timeout ends it.
  StartRewardedWait();
  Log.Debug("Rewarded Video is NOT available yet!");
}

void ZorAd::StartRewardedWait() {
  Log.Debug("Waiting for rewarded video to fill");
  _isWaitingForRewardedVideo = true;
  StartedToWaitForRewardedVideo.Raise();
  platform::Ref<ZorAd> self(this);
  // The timer is not cancelled when a video arrives in time; OnRewardedWaitTimeout looks at the
  // waiting flag instead.
  CoroutineController::DoAfterGivenTime(static_cast<float>(_rewardedVideoWaitTimeout), [self] {
    if (ZorAd* ad = self.Get()) ad->OnRewardedWaitTimeout();
  });
  // Drops the handler of an earlier wait, since two live handlers would both show a video on the
  // same fill.
  AdRequestResult.Unsubscribe(rewardedWaitToken_);
  rewardedWaitToken_ = AdRequestResult.Subscribe([self](AdFormat format, AdNetworkResult result) {
    ZorAd* ad = self.Get();
    // Banner and interstitial results use the same event; they are ignored and leave the wait
    // untouched.
    if (!ad || format != AdFormat::RewardedVideo) return;
    // Unsubscribing first makes this a single use, so the next fill, perhaps minutes later, does
    // not open a video unasked.
    ad->AdRequestResult.Unsubscribe(ad->rewardedWaitToken_);
    ad->rewardedWaitToken_ = {};
    // The waiting flag stays set on a result without a video, so the timeout still reports the end
    // of the request.
    if (result != AdNetworkResult::Fill) return;
    ad->Log.Debug("Rewarded result is fill.");
    // Cleared before the show, so the timer that is still running finds nothing to end.
    ad->_isWaitingForRewardedVideo = false;
    ad->StoppedToWaitForRewardedVideo.Raise();
    ad->Log.Debug("Showing rewarded video");
    // The awaited video is shown for the request that waited: the same start notice as a ready one.
    ad->RewardedVideoStartRequestReceivedLocally.Raise();
    AdsMediation::ShowRewardedVideo();
  });
}

void ZorAd::OnRewardedWaitTimeout() {
  if (!_isWaitingForRewardedVideo) return;
  // Cleared before the events, so a listener that starts a new request from one of them has its
  // own waiting flag left standing.
  _isWaitingForRewardedVideo = false;
  const std::string message =
      "Rewarded Video Timeout with " + platform::NumberText::Int(_rewardedVideoWaitTimeout) + " seconds";
  Log.Debug("Dismiss fail error: " + message);
  // This also reaches the handler left by StartRewardedWait, which then unsubscribes; a video that
  // fills after the timeout is not shown by itself.
  AdRequestResult.Raise(AdFormat::RewardedVideo, AdNetworkResult::NoFill);
  RewardedVideoWatchableStateChanged.Raise(IsRewardedVideoWatchable());
  AdFinished.Raise(AdFormat::RewardedVideo, AdUserResult::NotAvailable);
}

void ZorAd::OnRewardedClosed() {
  Log.Info("Rewarded Video Closed");
  platform::Ref<ZorAd> self(this);
  // The SDK may deliver the reward shortly after the close. The 0.2 seconds let that callback set
  // the flag before the result is read.
  CoroutineController::DoAfterGivenTime(0.2f, [self] {
    ZorAd* ad = self.Get();
    if (!ad) return;
    const AdUserResult result = ad->_videoWatchedState ? AdUserResult::Watched : AdUserResult::Aborted;
    ad->Log.Debug(std::string("Rewarded Video Watch State ") + Models::ToString(result));
    ad->AdFinished.Raise(AdFormat::RewardedVideo, result);
    ad->RewardedVideoFinished.Raise(ad->_rewardedVideoReason, result, ad->_rewardedVideoParameters);
    // Reset after use, so a reward from this video does not make the next one count as watched.
    ad->_videoWatchedState = false;
  });
}

void ZorAd::OnRewardedShowFailed(const platform::sdk::AdError& error) {
  Log.Warning("Warning! " + ErrorText(error), "OnRewardedVideoFailedToPlay");
  // The failed attempt ends without a reward, so no earlier flag may carry over to the next video.
  _videoWatchedState = false;
  Log.Debug("Enqueue rewarded video");
  AdFinished.Raise(AdFormat::RewardedVideo, AdUserResult::Error);
}

// ---- impressions ----

void ZorAd::OnImpressionTracked(const platform::sdk::ImpressionRecord& record) {
  // A record without revenue counts as 0 and is still passed on.
  double revenue = 0;
  if (record.revenue) {
    Log.Debug("Setting Revenue!");
    revenue = *record.revenue;
  }
  // Raised before the checks below, so listeners also get records with no ad unit or network;
  // those checks only hold back the GM totals.
  ImpressionTracked.Raise(ZorImpressionData(record.adUnit, record.adNetwork, revenue, "USD", record.instanceName,
                                            record.country, record.placement, record.encryptedCPM));
  Log.Debug("Impression Data: " + record.ToString());
  if (record.adUnit.empty()) {
    Log.Warning("AdUnit is NULL or EMPTY!", "OnImpressionTracked");
    return;
  }
  auto& reporting = ZorbitGM::ZorGm::Reporting();
  // Stands before the network check, so a banner impression without a network name is still
  // counted as watched.
  if (record.adUnit == "banner") reporting.SaveAdWatched(AdFormat::Banner);
  if (record.adNetwork.empty()) {
    Log.Warning("AdNetwork is NULL or EMPTY!", "OnImpressionTracked");
    return;
  }
  std::string network = record.adNetwork;
  // The search ignores case: network "abc" with instance "Bidding_1" is reported as
  // "abcadvancedbidding", which keeps bidding revenue apart from the network's other revenue.
  if (platform::NumberText::ToLowerInvariant(record.instanceName).find("bidding") != std::string::npos)
    network += "advancedbidding";
  ZorbitGM::Models::UpdateSession::ImpressionData data;
  data.AdGroupType = "";
  data.AdNetwork = network;
  data.AdUnitFormat = record.adUnit;
  data.WatchCount = 1;
  // Revenue is scaled by 10000 for both GM totals, so 0.0025 is saved as 25; the ImpressionTracked
  // event carries the unscaled amount. The two calls have to use the same factor to stay
  // comparable.
  data.AdRevenue = revenue * 10000;
  reporting.SaveAdWatched(data);
  reporting.UpdateEstimatedAdRevenue(revenue * 10000,
                                     ZorbitUtils::Extensions::AdFormatExtensions::ToAdFormat(record.adUnit));
}

}  // namespace ZorbitAd
