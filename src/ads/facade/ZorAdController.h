#pragma once
// The ad API the game calls: it re-raises every event of the facade ZorAd (on the same scene
// object) as a static event, keeps the interstitial cooldown (longer in the first session), the
// stored forced-ads flag and a timed ad-free window, counts watched interstitials and tells the
// GM client when a full-screen ad starts and ends.

#include <cstdint>
#include <memory>
#include <string>

#include "ads/facade/AdModels.h"
#include "ads/facade/ZorAd.h"
#include "framework/log/SingletonBehaviour.h"
#include "framework/log/ZorLog.h"
#include "gm/remote_settings/RemoteVariable.h"
#include "platform/core/Event.h"
#include "platform/core/Time.h"

namespace ZorbitAd {

class ZorAdController : public ZorbitUtils::SingletonBehaviour<ZorAdController> {
 public:
  // --- static events ---
  static inline platform::Event<AdFormat, AdNetworkResult> AdRequestResult;
  static inline platform::Event<AdFormat> AdStarted;
  static inline platform::Event<AdFormat, AdUserResult> AdFinished;
  static inline platform::Event<std::string, AdUserResult, RewardedParameters> RewardedVideoFinished;
  static inline platform::Event<bool> BannerVisibilityStateChanged;
  static inline platform::Event<bool> RewardedVideoWatchableStateChanged;
  static inline platform::Event<> RewardedVideoStartRequestReceivedLocally;
  static inline platform::Event<> InterstitialStartAttempted;
  static inline platform::Event<> StartedToWaitForRewardedVideo;
  static inline platform::Event<> StoppedToWaitForRewardedVideo;
  static inline platform::Event<> RewardedStartAttempted;
  static inline platform::Event<> InterstitialCantBeWatched;
  static inline platform::Event<> DisableForcedAdTimerFinished;
  static inline platform::Event<bool> IsForcedAdsActiveChanged;

  static constexpr const char* IsFirstSessionKey = "gmAdIsFirstTime";
  static constexpr const char* IsAdsActiveKey = "gmIsAdsActive";
  static constexpr const char* ShownInterstitialCountKey = "gmShownInterstitialCount";
  static constexpr const char* AdsDisabledUntilDateKey = "gmAdsDisabledUntil";

  // Dates are UTC milliseconds since the Unix epoch; MinDate() is "no date".
  static constexpr int64_t MinDate() { return -62135596800000; }

  std::string LastStartInterstitialResult;
  int64_t AdsDisabledUntilDate = MinDate();
  std::unique_ptr<ZorbitGM::RemoteSettings::RemoteInt> InterstitialCooldown;
  std::unique_ptr<ZorbitGM::RemoteSettings::RemoteInt> InterstitialCooldownForFirstSession;
  int64_t InterstitialLastShownAt = MinDate();
  int32_t CurrentInterstitialCooldown = -1;
  int64_t NextInterstitalDate = MinDate();

  ZorbitLog::ZorLog Log{"ZorAdController", ZorbitLog::DebugLevels::Debug};

  // --- queries ---
  bool IsBannerReady();
  bool IsInterstitialReady();
  bool IsRewardedVideoReady();
  bool IsRewardedVideoCaching();
  bool IsRewardedVideoWatchable();
  bool IsBannerVisible();
  bool IsForcedAdsActive() const;
  static int32_t ShownInterstitialCount();
  static void SetShownInterstitialCount(int32_t value);
  bool IsInterstitialInCooldown() const;
  double RemainingInterstitialCooldown() const;
  bool IsFirstSession() const { return _isFirstSession; }

  // --- commands ---
  virtual void InitializeAds();
  virtual void StartBanner();
  virtual std::string StartInterstitial();
  virtual void StartRewarded(const std::string& reason, const RewardedParameters* parameters = nullptr);
  void ToggleBannerVisibility(bool toggle);
  void SetContent(bool isAllowed);
  void SetIsForcedAdsActive(bool value);
  void ToggleAds(bool shouldRemoveBanner, bool shouldRemoveInterstitial, bool shouldRemoveRewarded);
  void DisableAllAds();
  void DisableForcedAdsFor(int32_t minutes);
  void DelayInterstitialAdsFor(int32_t seconds);
  void ResetInterstitialCooldown();
  void RemoveInterstitialCooldown();
  void ForceShowInterstitial();
  void ValidateIntegration();

  // "MM/dd/yyyy HH:mm:ss" of a UTC date, whatever the locale.
  static std::string FormatDate(int64_t utcMs);
  // Reads month/day/four-digit year and 24-hour time with seconds; false for anything else.
  static bool ParseDate(const std::string& text, int64_t& utcMs);

  void Start() override;
  void OnDestroy() override;

 protected:
  void OnAwake() override;

 private:
  ZorAd* Facade();
  void OnCooldownValueArrived(ZorbitGM::RemoteSettings::RemoteInt& variable);
  void StartDisableTimer();
  void OnFacadeAdStarted(AdFormat format);
  void OnFacadeAdFinished(AdFormat format, AdUserResult result);
  void OnFacadeRewardedStartRequest();
  void OnFacadeRewardedFinished(const std::string& reason, AdUserResult result, const RewardedParameters& parameters);

  platform::Ref<ZorAd> _zorAd;
  std::unique_ptr<platform::Stopwatch> _rewardedVideoStopwatch;
  bool _isFirstSession = false;
  int32_t _initialInterstitialCooldown = 0;
  platform::EventToken cooldownToken_;
  ZorbitGM::RemoteSettings::RemoteInt* awaitedVariable_ = nullptr;
  platform::Subscriptions facadeEvents_;
};

}  // namespace ZorbitAd
