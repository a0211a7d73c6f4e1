/*
 * Declares a scene component whose nested structs hold its settings, whose events report what
 * happens to ads, and whose private flags keep the state between calls. Settings structs such as
 * NetworkConfig name their members in a static Fields function. ZorAdController subscribes to the
 * instance events in its OnAwake, switches formats on with ToggleAds and then calls the start
 * methods. Outcomes come back mostly through those events, so a listener has to be attached before
 * the call whose result it wants.
 */
#pragma once
// The only class that talks to the ads-mediation SDK. It picks the app key for the running
// application and platform, obtains the player's ad consent (by region, or through the consent
// overlay), starts the SDK, loads and reloads banners and interstitials, shows banners,
// interstitials and rewarded videos, waits a few seconds for a rewarded video that has not filled
// yet, turns the SDK's callbacks into its own events and every impression into a ZorImpressionData
// record. The game reaches it only through ZorAdController on the same scene object.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/facade/AdModels.h"
#include "ads/facade/ZorImpressionData.h"
#include "framework/log/SingletonBehaviour.h"
#include "framework/log/ZorLog.h"
#include "platform/core/Event.h"
#include "platform/scene/Registry.h"
#include "platform/sdk/AdsMediation.h"

namespace ZorbitGM::Models {
// Declared with its underlying type, so OnAuthorizationStatusChanged can take the enum by value
// without its full definition. The type given here must match that definition.
enum class IDFAAuthorizationStatus : int32_t;
}

namespace ZorbitAd {

using Models::AdFormat;
using Models::AdNetworkResult;
using Models::AdUserResult;
// Parameters of a rewarded request: text to value.
using RewardedParameters = std::map<std::string, nlohmann::json>;

class ZorAd : public ZorbitUtils::SingletonBehaviour<ZorAd> {
 public:
  // Zero is Test, while the members of this type below start as Production, so a zeroed value and
  // a default-constructed entry mean different environments.
  enum class AdEnvironment : int32_t { Test = 0, Production = 1 };
  // Unknown is zero and Rejected is negative, so "no answer yet" stays distinct from a refusal; a
  // plain non-zero test would accept both answers.
  enum class ConsentStatus : int32_t { Unknown = 0, Consented = 1, Rejected = -1 };

  struct AdUnit {
    std::string GameId;
    static void Fields(platform::FieldList<AdUnit>& f) { f.Field("GameId", &AdUnit::GameId); }
  };
  // One entry of a platform's environment map.
  struct EnvironmentUnit {
    AdEnvironment Environment = AdEnvironment::Production;
    AdUnit Unit;
    // Each entry pairs a text name with a member pointer. The text does not follow a renamed
    // member, and a new member is not listed until it is added here.
    static void Fields(platform::FieldList<EnvironmentUnit>& f) {
      f.Field("Environment", &EnvironmentUnit::Environment);
      f.Field("Unit", &EnvironmentUnit::Unit);
    }
  };
  using Platforms = std::vector<EnvironmentUnit>;
  struct PlatformSettings {
    Platforms IOS;
    Platforms Android;
  };
  // One entry of the key table: an application identifier and its keys per platform.
  struct AdUnitKeysEntry {
    std::string ApplicationId;
    Platforms IOS;
    Platforms Android;
    static void Fields(platform::FieldList<AdUnitKeysEntry>& f) {
      f.Field("ApplicationId", &AdUnitKeysEntry::ApplicationId);
      f.Field("IOS", &AdUnitKeysEntry::IOS);
      f.Field("Android", &AdUnitKeysEntry::Android);
    }
  };
  using AdUnitKeys = std::vector<AdUnitKeysEntry>;
  struct NetworkConfig {
    std::string FirstNetworkKey, SecondNetworkAndroidKey, SecondNetworkIosKey;
    static void Fields(platform::FieldList<NetworkConfig>& f) {
      f.Field("FirstNetworkKey", &NetworkConfig::FirstNetworkKey);
      f.Field("SecondNetworkAndroidKey", &NetworkConfig::SecondNetworkAndroidKey);
      f.Field("SecondNetworkIosKey", &NetworkConfig::SecondNetworkIosKey);
    }
  };
  // One type serves both GDPR and CCPA below, so each has its own locations and switches. By
  // default the location list is empty and AutoConsent is off.
  struct ConsentSettings {
    bool AutoOpenPopup = true;
    std::vector<std::string> Locations;
    bool AutoConsent = false;
    static void Fields(platform::FieldList<ConsentSettings>& f) {
      f.Field("AutoOpenPopup", &ConsentSettings::AutoOpenPopup);
      f.Field("Locations", &ConsentSettings::Locations);
      f.Field("AutoConsent", &ConsentSettings::AutoConsent);
    }
  };
  struct BannerAdSettings {
    // Worded as a negative, so the default of false means banner initialization is not disabled.
    bool _disableBannerInitialization = false;
    bool DisableBannerInitialization() const { return _disableBannerInitialization; }
    static void Fields(platform::FieldList<BannerAdSettings>& f) {
      f.Field("_disableBannerInitialization", &BannerAdSettings::_disableBannerInitialization);
    }
  };
  struct RewardedVideoAdSettings {
    // ZorAdController reads this once, in its Start, to decide whether to create a stopwatch; a
    // later change has no effect there. When set, a rewarded video that took 30 seconds moves the
    // next interstitial 30 seconds later.
    bool _extendNextInterstitialDateByRewardedDuration = false;
    bool ExtendNextInterstitialDateByRewardedDuration() const { return _extendNextInterstitialDateByRewardedDuration; }
    static void Fields(platform::FieldList<RewardedVideoAdSettings>& f) {
      f.Field("_extendNextInterstitialDateByRewardedDuration",
              &RewardedVideoAdSettings::_extendNextInterstitialDateByRewardedDuration);
    }
  };

  static constexpr const char* UserConsentKey = "zorAd_userConsent";

  // --- events ---
  static inline platform::Event<> ConsentTriggered;
  platform::Event<AdFormat, AdNetworkResult> AdRequestResult;
  platform::Event<AdFormat> AdStarted;
  platform::Event<AdFormat, AdUserResult> AdFinished;
  platform::Event<std::string, AdUserResult, RewardedParameters> RewardedVideoFinished;
  platform::Event<bool> BannerVisibilityStateChanged;
  platform::Event<bool> RewardedVideoWatchableStateChanged;
  // ZorAdController restarts its stopwatch on this event and stops it on RewardedVideoFinished, so
  // this one has to come first for the measured duration to be right.
  platform::Event<> RewardedVideoStartRequestReceivedLocally;
  platform::Event<> InterstitialStartAttempted;
  platform::Event<> RewardedAttempted;
  platform::Event<> StartedToWaitForRewardedVideo;
  platform::Event<> StoppedToWaitForRewardedVideo;
  // Static, so a subscription does not end with the ZorAd instance. The record arrives by
  // reference; a listener that keeps it beyond the call should copy it.
  static inline platform::Event<const ZorImpressionData&> ImpressionTracked;

  // --- scene data ---
  AdUnitKeys _adUnitKeys;
  NetworkConfig _networkConfig;
  ConsentSettings GDPR;
  ConsentSettings CCPA;
  BannerAdSettings _bannerAdSettings;
  RewardedVideoAdSettings _rewardedVideoAdSettings;
  NetworkConfig _lastSavedConfig;

  // Separate from IsBannerReady, which reports _isBannerLoaded: a loaded banner may still be
  // hidden.
  bool IsBannerVisible = false;

  ZorbitLog::ZorLog Log{"ZorAd", ZorbitLog::DebugLevels::Debug};

  // --- queries ---
  static ConsentStatus UserConsent();
  static void SetUserConsent(ConsentStatus status);
  const RewardedVideoAdSettings& RewardedVideoSettings() const { return _rewardedVideoAdSettings; }
  bool IsBannerActive() const { return _isBannerEnabled; }
  bool IsInterstitialActive() const { return _isInterstitialEnabled; }
  bool IsRewardedVideoActive() const { return _isRewardedVideoEnabled; }
  bool IsInitialized() const { return _isInitialized; }
  const std::string& AppKey() const { return _appKey; }
  int32_t BannerRequestDelay() const;
  bool IsBannerReady() const { return _isBannerLoaded; }
  bool IsInterstitialReady() const;
  bool IsRewardedVideoReady() const;
  // ZorAdController publishes this value as IsRewardedVideoCaching. Its own
  // IsRewardedVideoWatchable is a wider test that also accepts a ready video and demands a
  // connection.
  bool IsRewardedVideoWatchable() const;
  bool IsWaitingForRewardedVideo() const { return _isWaitingForRewardedVideo; }
  std::string GenerateKeyword() const;

  // --- commands ---
  void ToggleAds(bool enableBanner, bool enableInterstitial, bool enableRewardedVideo);
  // True means remove here, the reverse of ToggleAds, where true means enable. Turning forced ads
  // off in ZorAdController therefore calls RemoveAds(true, true, false), which spares rewarded
  // videos.
  void RemoveAds(bool banner, bool interstitial, bool rewardedVideo);
  void DisableAllAds();
  void StartBannerAd();
  void ToggleBannerVisibility(bool show);
  void ShowBanner();
  void HideBanner();
  // Unlike StartBannerAd and StartRewardedVideo this reports at once: ZorAdController turns true
  // into AdStarted and false into AdFailed.
  bool StartInterstitialAd();
  // The parameters pointer may be null; ZorAdController::StartRewarded passes null when its caller
  // gives none.
  void StartRewardedVideo(const std::string& reason, const RewardedParameters* parameters);
  void HandleConsent(std::function<void()> callback);
  void SetConsent(bool value, bool save);
  void DoAfterInitialized(std::function<void()> action);
  void OnAuthorizationStatusChanged(ZorbitGM::Models::IDFAAuthorizationStatus status);
  // Shows an interstitial with no check at all.
  void ForceShowInterstitial();
  void ValidateIntegration();

  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 protected:
  void OnAwake() override;

 private:
  void RegionalDecision(const nlohmann::json& parameters);
  void Initialize();
  void LoadActiveAds();
  void LoadBanner();
  void StartRewardedWait();
  void OnRewardedWaitTimeout();
  void OnBannerLoaded();
  void OnBannerFailed(const platform::sdk::AdError& error);
  void OnInterstitialFailed(const platform::sdk::AdError& error);
  void OnInterstitialShowFailed(const platform::sdk::AdError& error);
  void OnRewardedClosed();
  void OnRewardedShowFailed(const platform::sdk::AdError& error);
  void OnImpressionTracked(const platform::sdk::ImpressionRecord& record);
  AdNetworkResult LoadResultOf(int32_t code) const;

  platform::Event<> _initialized;
  bool _isInitialized = false;
  std::string _appKey;
  AdEnvironment _adEnvironment = AdEnvironment::Production;
  AdUnit _adUnit;
  bool _isBannerEnabled = false;
  bool _isInterstitialEnabled = false;
  bool _isRewardedVideoEnabled = false;
  bool _isWaitingForRewardedVideo = false;
  bool _videoWatchedState = false;
  std::string _rewardedVideoReason;
  RewardedParameters _rewardedVideoParameters;
  int32_t _bannerFailCount = 0;
  int32_t _rewardedVideoWaitTimeout = 5;
  bool _bannerInitialized = false;
  bool _rewardedInitialized = false;
  bool _interstitialInitialized = false;
  bool _showBannerOnLoad = false;
  bool _isBannerLoaded = false;
  std::vector<int32_t> _noFillErrors{509, 606};
  // Empty until assigned. Calling an empty std::function throws, so it has to be tested first.
  std::function<void()> _consentCallback;

  bool gmStatusSubscribed_ = false;
  bool regionalDecisionPending_ = false;
  platform::EventToken gmStatusToken_;
  platform::EventToken connectionToken_;
  platform::EventToken rewardedWaitToken_;
  platform::EventToken selfResultToken_;
  // SDK callbacks registered per format, so that the destroy step removes exactly these.
  platform::Subscriptions bannerCallbacks_, interstitialCallbacks_, rewardedCallbacks_;
  bool impressionCallbackSet_ = false;
};

}  // namespace ZorbitAd
