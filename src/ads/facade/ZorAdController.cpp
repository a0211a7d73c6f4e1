/*
 * Decides when forced ads may run and relays everything else between the game and ZorAd. OnAwake
 * attaches to the facade's events, then Start restores the stored state, picks the cooldown and
 * switches the formats on. Game calls go down through Facade(), and results come back through the
 * OnFacade handlers, which update the dates before raising the static events. Two UTC millisecond
 * dates drive the rules: NextInterstitalDate holds back StartInterstitial, and
 * AdsDisabledUntilDate keeps banners and interstitials off. Without a facade component, queries
 * answer false and commands do not reach any ad.
 */
#include "ads/facade/ZorAdController.h"

#include <algorithm>
#include <cstdio>

#include "framework/connectivity/InternetConnectionController.h"
#include "framework/timers/CoroutineController.h"
#include "gm/client/ZorGm.h"
#include "gm/reporting/ZorGmReporting.h"
#include "platform/core/NumberText.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace ZorbitAd {

COLONY_COMPONENT_NOFIELDS(ZorAdController, "ZorbitAd");

namespace {

using ZorbitCoroutine::CoroutineController;
using ZorbitUtils::InternetConnectionController;

const char* BoolText(bool value) { return value ? "True" : "False"; }
int64_t Now() { return platform::Clock::UtcNowMs(); }
// Converts seconds to milliseconds and drops what is left below one millisecond.
int64_t Seconds(double s) { return static_cast<int64_t>(s * 1000.0); }

}  // namespace

// ---- dates ----

std::string ZorAdController::FormatDate(int64_t utcMs) {
  int64_t seconds = utcMs / 1000;
  // Integer division rounds toward zero, so a negative time with a remainder needs one more step
  // down. For -1500 ms the division gives -1 and this makes it -2, the second that contains the
  // moment.
  if (utcMs % 1000 < 0) --seconds;
  const platform::Clock::Civil c = platform::Clock::ToCivil(seconds);
  char text[32];
  // Milliseconds are lost here, so a date read back by ParseDate can be up to 999 ms earlier than
  // the one formatted.
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", c.month, c.day, c.year, c.hour, c.minute, c.second);
  return text;
}

bool ZorAdController::ParseDate(const std::string& text, int64_t& utcMs) {
  // Fields of one or two digits (four for the year), separated by exactly '/', ' ' and ':'.
  size_t i = 0;
  // Takes digits up to maxDigits and reports whether there were at least minDigits. The cap of
  // four digits at most also keeps the sum from overflowing; a fifth year digit is left over and
  // fails the next separator.
  auto field = [&](int minDigits, int maxDigits, int& out) {
    int digits = 0;
    out = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < maxDigits) {
      out = out * 10 + (text[i] - '0');
      ++i;
      ++digits;
    }
    return digits >= minDigits;
  };
  auto sep = [&](char c) {
    if (i >= text.size() || text[i] != c) return false;
    ++i;
    return true;
  };
  platform::Clock::Civil c{};
  // Each call moves i forward, so the order of the tests is the date layout itself, and the last
  // test rejects trailing text. "1/5/2024 7:03:09" passes, but "1/5/2024 7:3:09" fails because
  // minutes need two digits.
  if (!field(1, 2, c.month) || !sep('/') || !field(1, 2, c.day) || !sep('/') || !field(4, 4, c.year) || !sep(' ') ||
      !field(1, 2, c.hour) || !sep(':') || !field(2, 2, c.minute) || !sep(':') || !field(2, 2, c.second) ||
      i != text.size())
    return false;
  // Digits alone cannot give a negative number, so hours, minutes and seconds need just an upper
  // bound. The month must be checked before it indexes kDays.
  if (c.month < 1 || c.month > 12 || c.day < 1 || c.hour > 23 || c.minute > 59 || c.second > 59) return false;
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (c.year % 4 == 0 && c.year % 100 != 0) || c.year % 400 == 0;
  // The table allows 29 days in February and the second test takes the last one back outside leap
  // years: 29 February passes for 2000 but not for 1900.
  if (c.day > kDays[c.month - 1] || (c.month == 2 && c.day == 29 && !leap)) return false;
  // Written on success only, so after a failure the caller's variable still has its old value.
  utcMs = platform::Clock::FromCivil(c) * 1000;
  return true;
}

// ---- lifecycle ----

ZorAd* ZorAdController::Facade() {
  // Looked up on first use and then kept. A lookup that found nothing is repeated on the next
  // call, so callers must handle null each time.
  if (!_zorAd) _zorAd = platform::Ref<ZorAd>(gameObject().GetComponent<ZorAd>());
  return _zorAd.Get();
}

// Subscribing here, before Start switches the formats on, keeps results raised during that first
// ToggleAds from being missed.
void ZorAdController::OnAwake() {
  ZorAd* ad = Facade();
  if (!ad) return;
  // The handlers resolve this reference when they run and do nothing if the controller is gone.
  // Those that merely forward to a static event do not need it.
  platform::Ref<ZorAdController> self(this);
  facadeEvents_.Add(ad->AdRequestResult, [](AdFormat f, AdNetworkResult r) { AdRequestResult.Raise(f, r); });
  facadeEvents_.Add(ad->AdStarted, [self](AdFormat f) {
    if (auto* c = self.Get()) c->OnFacadeAdStarted(f);
  });
  facadeEvents_.Add(ad->AdFinished, [self](AdFormat f, AdUserResult r) {
    if (auto* c = self.Get()) c->OnFacadeAdFinished(f, r);
  });
  facadeEvents_.Add(ad->RewardedVideoFinished, [self](std::string reason, AdUserResult r, RewardedParameters p) {
    if (auto* c = self.Get()) c->OnFacadeRewardedFinished(reason, r, p);
  });
  facadeEvents_.Add(ad->BannerVisibilityStateChanged, [](bool v) { BannerVisibilityStateChanged.Raise(v); });
  facadeEvents_.Add(ad->RewardedVideoWatchableStateChanged, [](bool v) { RewardedVideoWatchableStateChanged.Raise(v); });
  facadeEvents_.Add(ad->RewardedVideoStartRequestReceivedLocally, [self] {
    if (auto* c = self.Get()) c->OnFacadeRewardedStartRequest();
  });
  facadeEvents_.Add(ad->InterstitialStartAttempted, [] { InterstitialStartAttempted.Raise(); });
  facadeEvents_.Add(ad->StartedToWaitForRewardedVideo, [] { StartedToWaitForRewardedVideo.Raise(); });
  facadeEvents_.Add(ad->StoppedToWaitForRewardedVideo, [] { StoppedToWaitForRewardedVideo.Raise(); });
  facadeEvents_.Add(ad->RewardedAttempted, [] { RewardedStartAttempted.Raise(); });
}

void ZorAdController::OnDestroy() {
  facadeEvents_.Clear();
  // awaitedVariable_ is non-null just while cooldownToken_ belongs to a live subscription, so it
  // tells whether there is something to undo.
  if (awaitedVariable_) awaitedVariable_->ValueUpdated.Unsubscribe(cooldownToken_);
  awaitedVariable_ = nullptr;
}

void ZorAdController::Start() {
  platform::Scene::DontDestroyOnLoad(&gameObject());
  Log.Debug("ZorAdController Start");
  auto& prefs = platform::Prefs::Instance();
  // The presence of the key is what counts, not its value. It is written at once, so the next
  // launch is no longer a first session.
  _isFirstSession = !prefs.HasKey(IsFirstSessionKey);
  if (_isFirstSession) prefs.SetInt(IsFirstSessionKey, 0);

  InterstitialCooldown = std::make_unique<ZorbitGM::RemoteSettings::RemoteInt>("interstitialCooldown", 30);
  InterstitialCooldownForFirstSession =
      std::make_unique<ZorbitGM::RemoteSettings::RemoteInt>("postponeInterstitialsOnFirstSession", 120);

  // Both variables are created in either case, because the regular cooldown takes over after the
  // first watched interstitial even in a first session.
  ZorbitGM::RemoteSettings::RemoteInt& chosen = _isFirstSession ? *InterstitialCooldownForFirstSession : *InterstitialCooldown;
  _initialInterstitialCooldown = chosen.Value;
  if (!chosen.IsUpdated) {
    Log.Debug(_isFirstSession ? "InterstitialCooldownForFirstSession not updated yet. Wait for update"
                              : "InterstitialCooldown not updated yet. Wait for update",
              "Start");
    // Until the update arrives the value at hand serves as a provisional cooldown, and
    // OnCooldownValueArrived corrects it.
    awaitedVariable_ = &chosen;
    platform::Ref<ZorAdController> self(this);
    cooldownToken_ = chosen.ValueUpdated.Subscribe([self] {
      auto* c = self.Get();
      if (c && c->awaitedVariable_) c->OnCooldownValueArrived(*c->awaitedVariable_);
    });
  }
  CurrentInterstitialCooldown = _initialInterstitialCooldown;
  NextInterstitalDate = Now() + Seconds(_initialInterstitialCooldown);

  ZorAd* ad = Facade();
  if (ad && ad->RewardedVideoSettings().ExtendNextInterstitialDateByRewardedDuration()) {
    Log.Debug("Allocating stopwatch to adjust next interstitial date...");
    // The pointer doubles as the switch: the rewarded handlers adjust the date only when it is
    // set.
    _rewardedVideoStopwatch = std::make_unique<platform::Stopwatch>();
  }
  Log.Debug("InterstitialInitialCooldown: " + platform::NumberText::Int(_initialInterstitialCooldown) +
            ", NextInterstitalDate: " + FormatDate(NextInterstitalDate));

  if (prefs.HasKey(AdsDisabledUntilDateKey)) {
    int64_t until = 0;
    // Unreadable text leaves AdsDisabledUntilDate at MinDate(), which counts as no ad-free window.
    if (ParseDate(prefs.GetString(AdsDisabledUntilDateKey), until)) AdsDisabledUntilDate = until;
  }
  if (AdsDisabledUntilDate > Now())
    StartDisableTimer();
  else
    InitializeAds();
}

void ZorAdController::OnCooldownValueArrived(ZorbitGM::RemoteSettings::RemoteInt& variable) {
  // Unsubscribing first makes this a one-time correction; further updates would otherwise shift
  // the date again.
  variable.ValueUpdated.Unsubscribe(cooldownToken_);
  awaitedVariable_ = nullptr;
  // The date is shifted, not restarted, so time already waited still counts. With a provisional 30
  // and an arriving 45 the difference is 15, and the next interstitial moves 15000 ms later. The
  // 64-bit type keeps the subtraction from overflowing.
  const int64_t diff = int64_t{variable.Value} - _initialInterstitialCooldown;
  CurrentInterstitialCooldown = static_cast<int32_t>(std::clamp<int64_t>(int64_t{CurrentInterstitialCooldown} + diff,
                                                                         INT32_MIN, INT32_MAX));
  NextInterstitalDate += diff * 1000;
  Log.Debug("Cooldown Dif: " + platform::NumberText::Int(diff) + ", NextInterstitalDate: " + FormatDate(NextInterstitalDate));
}

// ---- queries ----

bool ZorAdController::IsBannerReady() {
  ZorAd* ad = Facade();
  return ad && ad->IsBannerReady();
}
bool ZorAdController::IsInterstitialReady() {
  ZorAd* ad = Facade();
  return ad && ad->IsInterstitialReady();
}
bool ZorAdController::IsRewardedVideoReady() {
  ZorAd* ad = Facade();
  return ad && ad->IsRewardedVideoReady();
}
bool ZorAdController::IsRewardedVideoCaching() {
  ZorAd* ad = Facade();
  return ad && ad->IsRewardedVideoWatchable();
}
bool ZorAdController::IsRewardedVideoWatchable() {
  // Even a video that is ready does not count as watchable without a connection.
  return InternetConnectionController::HasConnection() && (IsRewardedVideoReady() || IsRewardedVideoCaching());
}
bool ZorAdController::IsBannerVisible() {
  ZorAd* ad = Facade();
  return ad && ad->IsBannerVisible;
}

bool ZorAdController::IsForcedAdsActive() const {
  // A missing flag reads as 1, so forced ads are on until switched off. The window ends exactly at
  // its date, since an equal time is no longer greater.
  return platform::Prefs::Instance().GetInt(IsAdsActiveKey, 1) == 1 && !(AdsDisabledUntilDate > Now());
}

int32_t ZorAdController::ShownInterstitialCount() {
  return platform::Prefs::Instance().GetInt(ShownInterstitialCountKey, 0);
}
void ZorAdController::SetShownInterstitialCount(int32_t value) {
  platform::Prefs::Instance().SetInt(ShownInterstitialCountKey, value);
}

// The strict comparison lets RemoveInterstitialCooldown work at once: a date equal to the current
// time is already over.
bool ZorAdController::IsInterstitialInCooldown() const { return NextInterstitalDate > Now(); }
double ZorAdController::RemainingInterstitialCooldown() const {
  // Negative once the cooldown has passed.
  return static_cast<double>(NextInterstitalDate - Now()) / 1000.0;
}

// ---- commands ----

void ZorAdController::InitializeAds() {
  if (ZorAd* ad = Facade()) ad->ToggleAds(IsForcedAdsActive(), IsForcedAdsActive(), true);
}

void ZorAdController::StartBanner() {
  Log.Debug("Starting Banner", "StartBanner");
  if (ZorAd* ad = Facade()) ad->StartBannerAd();
}

std::string ZorAdController::StartInterstitial() {
  std::string result;
  // Starting does not move the date; that happens in OnFacadeAdFinished once the ad was watched. A
  // failed start can therefore be retried without a new cooldown.
  if (IsInterstitialInCooldown()) {
    Log.Warning("Interstitial can't be watched now. Wait " + platform::NumberText::General(RemainingInterstitialCooldown()) +
                    " seconds.",
                "StartInterstitial");
    InterstitialCantBeWatched.Raise();
    result = Models::StartInterstitialResult::OnCooldown;
  } else if (ZorAd* ad = Facade(); ad && ad->StartInterstitialAd()) {
    Log.Info("Interstitial can be watched now: " + FormatDate(NextInterstitalDate));
    result = Models::StartInterstitialResult::AdStarted;
  } else {
    result = Models::StartInterstitialResult::AdFailed;
  }
  LastStartInterstitialResult = result;
  return result;
}

void ZorAdController::StartRewarded(const std::string& reason, const RewardedParameters* parameters) {
  Log.Info("Starting rewarded video with reason: " + reason, "StartAd");
  if (ZorAd* ad = Facade()) ad->StartRewardedVideo(reason, parameters);
}

void ZorAdController::ToggleBannerVisibility(bool toggle) {
  ZorAd* ad = Facade();
  if (!ad) return;
  Log.Warning(std::string("Toggle Banner: ") + BoolText(toggle), "ToggleBannerVisibility");
  // Hiding always goes through, while a request to show without a connection is passed on as hide.
  ad->ToggleBannerVisibility(toggle && InternetConnectionController::HasConnection());
}

void ZorAdController::SetContent(bool isAllowed) {
  if (ZorAd* ad = Facade()) ad->SetConsent(isAllowed, true);
}

void ZorAdController::SetIsForcedAdsActive(bool value) {
  // The value is inverted because the arguments mean "remove": false removes banners and
  // interstitials, true removes nothing. Rewarded videos are left alone either way.
  ToggleAds(!value, !value, false);
  // Stored before the event, so a listener that asks IsForcedAdsActive already gets the new flag.
  platform::Prefs::Instance().SetInt(IsAdsActiveKey, value ? 1 : 0);
  IsForcedAdsActiveChanged.Raise(value);
}

void ZorAdController::ToggleAds(bool shouldRemoveBanner, bool shouldRemoveInterstitial, bool shouldRemoveRewarded) {
  if (ZorAd* ad = Facade()) ad->RemoveAds(shouldRemoveBanner, shouldRemoveInterstitial, shouldRemoveRewarded);
}

void ZorAdController::DisableAllAds() {
  if (ZorAd* ad = Facade()) ad->DisableAllAds();
}

void ZorAdController::DisableForcedAdsFor(int32_t minutes) {
  if (minutes <= 0) return;
  // An open window is extended and an expired one starts from now: with 30 minutes left, another
  // 15 make 45. Widening minutes before multiplying avoids 32-bit overflow.
  const int64_t end = std::max(Now(), AdsDisabledUntilDate) + int64_t{minutes} * 60000;
  const std::string text = FormatDate(end);
  // Stored so that Start can resume the window after a relaunch.
  platform::Prefs::Instance().SetString(AdsDisabledUntilDateKey, text);
  Log.Debug("Disable adds until: " + text);
  AdsDisabledUntilDate = end;
  ToggleBannerVisibility(false);
  StartDisableTimer();
}

void ZorAdController::StartDisableTimer() {
  if (AdsDisabledUntilDate == MinDate()) return;
  const double left = static_cast<double>(AdsDisabledUntilDate - Now()) / 1000.0;
  Log.Debug("Enable After:" + platform::NumberText::General(static_cast<float>(left)));
  // Rewarded videos stay enabled during the window; banners and interstitials are switched off
  // until the timer fires.
  if (ZorAd* ad = Facade()) ad->ToggleAds(false, false, true);
  platform::Ref<ZorAdController> self(this);
  CoroutineController::DoAfterGivenTime(static_cast<float>(left), [self] {
    ZorAdController* c = self.Get();
    if (!c) return;
    c->Log.Debug(std::string("Try to enable ads. IsAdsActive: ") + BoolText(c->IsForcedAdsActive()));
    // The state is read again here because the stored flag may have been switched off while the
    // timer ran.
    if (ZorAd* ad = c->Facade()) ad->ToggleAds(c->IsForcedAdsActive(), c->IsForcedAdsActive(), true);
    DisableForcedAdTimerFinished.Raise();
  });
}

void ZorAdController::DelayInterstitialAdsFor(int32_t seconds) {
  if (seconds <= 0) return;
  // Counts from the end of an open ad-free window: with 60 seconds of it left, a delay of 30
  // allows the next interstitial 90 seconds from now. The result replaces the previous date.
  NextInterstitalDate = std::max(Now(), AdsDisabledUntilDate) + int64_t{seconds} * 1000;
}

void ZorAdController::ResetInterstitialCooldown() { NextInterstitalDate = Now() + Seconds(CurrentInterstitialCooldown); }
void ZorAdController::RemoveInterstitialCooldown() { NextInterstitalDate = Now(); }

void ZorAdController::ForceShowInterstitial() {
  // Goes straight to the facade, past the cooldown check in StartInterstitial.
  if (ZorAd* ad = Facade()) ad->ForceShowInterstitial();
}

void ZorAdController::ValidateIntegration() {
  if (ZorAd* ad = Facade()) ad->ValidateIntegration();
}

// ---- facade events with extra work ----

void ZorAdController::OnFacadeAdStarted(AdFormat format) {
  AdStarted.Raise(format);
  // Banners are left out, as they do not take over the screen.
  if (format == AdFormat::Interstitial || format == AdFormat::RewardedVideo) ZorbitGM::ZorGm::Reporting().AdStarted();
}

void ZorAdController::OnFacadeAdFinished(AdFormat format, AdUserResult result) {
  if (format == AdFormat::Interstitial && result == AdUserResult::Watched) {
    // The regular cooldown from now on; a first-session value that arrives later no longer applies.
    if (_isFirstSession && awaitedVariable_ == InterstitialCooldownForFirstSession.get()) {
      // In later sessions a pending wait for InterstitialCooldown goes on, and its value will
      // still correct the date set below.
      awaitedVariable_->ValueUpdated.Unsubscribe(cooldownToken_);
      awaitedVariable_ = nullptr;
    }
    // The fallback covers an ad that finishes before Start has created the variable and equals its
    // default.
    CurrentInterstitialCooldown = InterstitialCooldown ? InterstitialCooldown->Value : 30;
    InterstitialLastShownAt = Now();
    NextInterstitalDate = Now() + Seconds(CurrentInterstitialCooldown);
    const int32_t count = ShownInterstitialCount();
    // Stays at the maximum instead of overflowing.
    SetShownInterstitialCount(count < INT32_MAX ? count + 1 : count);
    Log.Info("Next time interstitial will be watched: " + FormatDate(NextInterstitalDate), "AdFinished");
  }
  // Raised after the bookkeeping, so listeners already see the new date and count.
  AdFinished.Raise(format, result);
  if (format == AdFormat::Interstitial || format == AdFormat::RewardedVideo) ZorbitGM::ZorGm::Reporting().AdFinished();
}

void ZorAdController::OnFacadeRewardedStartRequest() {
  if (_rewardedVideoStopwatch) {
    Log.Debug("Received local rewarded video start call, starting stopwatch to adjust next interstitial date!");
    // Time runs from the start request, not from AdStarted, so any wait between the two is counted
    // as well.
    _rewardedVideoStopwatch->Restart();
  }
  RewardedVideoStartRequestReceivedLocally.Raise();
}

void ZorAdController::OnFacadeRewardedFinished(const std::string& reason, AdUserResult result,
                                               const RewardedParameters& parameters) {
  if (_rewardedVideoStopwatch) {
    Log.Debug("Next interstitial date adjust stopwatch is paused!");
    _rewardedVideoStopwatch->Stop();
    const double elapsed = static_cast<double>(_rewardedVideoStopwatch->ElapsedMilliseconds()) / 1000.0;
    Log.Debug("Duration of the rewarded ad is: " + platform::NumberText::General(elapsed));
    Log.Debug("Interstitial date before adjustment: " + FormatDate(NextInterstitalDate));
    // Applied whatever the result, so a video that was not fully watched also pushes the date
    // back: 25 seconds elapsed add 25000 ms.
    NextInterstitalDate += Seconds(elapsed);
    Log.Debug("Adjusted interstitial date is: " + FormatDate(NextInterstitalDate));
  }
  RewardedVideoFinished.Raise(reason, result, parameters);
}

}  // namespace ZorbitAd
