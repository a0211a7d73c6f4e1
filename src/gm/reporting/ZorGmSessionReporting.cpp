#include "gm/reporting/ZorGmSessionReporting.h"

#include <algorithm>
#include <cmath>

#include "framework/timers/CoroutineController.h"
#include "gm/client/ZorGm.h"
#include "gm/client/ZorGmControllerBase.h"
#include "gm/client/ZorGmIDFAController.h"
#include "gm/reporting/GmPost.h"
#include "platform/core/NumberText.h"
#include "platform/prefs/Prefs.h"
#include "platform/routines/Scheduler.h"

namespace ZorbitGM {
namespace {

using Models::UpdateSession::ImpressionDataContainer;
using Models::UpdateSession::SentSessionData;
using Models::UpdateSession::SentSessionDataContainer;
using platform::NumberText;
using ZorbitCoroutine::CoroutineController;
using ZorbitUtils::Models::AdFormat;

constexpr const char* kIntervalKey = "ZorGmSessionReporting::IntervalRoutine";

std::string FormatName(AdFormat format) {
  switch (format) {
    case AdFormat::None: return "None";
    case AdFormat::Banner: return "Banner";
    case AdFormat::Interstitial: return "Interstitial";
    case AdFormat::RewardedVideo: return "RewardedVideo";
    case AdFormat::Native: return "Native";
  }
  return NumberText::Int(static_cast<int32_t>(format));
}

// The server-corrected now once the server's clock is known, else the device's UTC now.
int64_t NowUnixSeconds() {
  const int64_t ms =
      ZorGm::FetchServerTimeStatus() == ServerTimeStatus::Initialized ? ZorGm::ServerTimeNow() : platform::Clock::UtcNowMs();
  return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

SentSessionDataContainer ReadPending(const ZorbitLog::ZorLog& log) {
  const std::string text = platform::Prefs::Instance().GetString(ZorGmSessionReporting::kSentImpressionDataKey, "{}");
  auto pending = SentSessionDataContainer::FromText(text);
  if (!pending) {
    log.Warning("The stored session entries cannot be read; they are dropped.");
    return {};
  }
  return std::move(*pending);
}

std::vector<std::string> SplitKeys(std::string_view text) {
  std::vector<std::string> keys;
  if (text.empty()) return keys;
  for (std::string_view key : NumberText::Split(text, ',')) keys.emplace_back(key);
  return keys;
}

std::string JoinKeys(const std::vector<std::string>& keys) {
  std::string text;
  for (const auto& key : keys) {
    if (!text.empty()) text += ",";
    text += key;
  }
  return text;
}

}  // namespace

ZorGmSessionReporting::ZorGmSessionReporting() {
  // The aggregate of the last run, so that this run's first impression adds to it.
  const std::string raw = platform::Prefs::Instance().GetString(kRawImpressionDataKey, "{}");
  if (auto stored = ImpressionDataContainer::FromText(raw)) {
    for (const auto& item : stored->impressionDataList) aggregate_.emplace_back(item.AdNetwork + "_" + item.AdUnitFormat, item);
  } else {
    log_.Warning("The stored impression data cannot be read; it starts empty.");
  }

  const LifeToken::Watch life = life_.watch();
  nativeUiToken_ = ZorGmIDFAController::IDFANativeUiAuthorizationInitiated.Subscribe([this, life](bool atStart, bool, int32_t) {
    if (LifeToken::Alive(life) && atStart) stopwatch_.Stop();
  });
  statusToken_ = ZorGmIDFAController::AuthorizationStatusChanged.Subscribe([this, life](Models::IDFAAuthorizationStatus) {
    if (LifeToken::Alive(life) && !stopwatch_.IsRunning()) stopwatch_.Restart();
  });

  ZorGmControllerBase::DoAfterInitialized([this, life] {
    if (!LifeToken::Alive(life) || subscribedToHost_) return;
    subscribedToHost_ = true;
    pauseToken_ = ZorGmControllerBase::PauseStateChanged.Subscribe([this, life](bool paused) {
      if (LifeToken::Alive(life) && !adPlaying_) HandleTimerAndReportSession(paused);
    });
    focusToken_ = ZorGmControllerBase::FocusStateChanged.Subscribe([this, life](bool hasFocus) {
      if (LifeToken::Alive(life) && !adPlaying_) HandleTimerAndReportSession(!hasFocus);
    });
    stopwatch_.Restart();
  });

  ZorGm::DoAfterInitialized([this, life] {
    if (!LifeToken::Alive(life) || ZorGm::GameSettings().LegacyMarketingEnabled()) return;
    if (!platform::Prefs::Instance().GetString(kSentImpressionDataKey, "{}").empty())
      ReportSession(0, false);
    else if (!platform::Prefs::Instance().GetString(kUpdatedSessionDataKeysKey).empty())
      NotifyServerWithKeys();
    StartIntervalRoutine();
  });
}

ZorGmSessionReporting::~ZorGmSessionReporting() {
  ZorGmIDFAController::IDFANativeUiAuthorizationInitiated.Unsubscribe(nativeUiToken_);
  ZorGmIDFAController::AuthorizationStatusChanged.Unsubscribe(statusToken_);
  ZorGmControllerBase::PauseStateChanged.Unsubscribe(pauseToken_);
  ZorGmControllerBase::FocusStateChanged.Unsubscribe(focusToken_);
  StopIntervalRoutine();
}

// ---- ad calls ----

void ZorGmSessionReporting::OnAdStarted() {
  adPlaying_ = true;
  HandleTimerAndReportSession(true);
}

void ZorGmSessionReporting::OnAdFinished() {
  adPlaying_ = false;
  HandleTimerAndReportSession(false);
}

void ZorGmSessionReporting::SaveAdWatched(const ImpressionData& impression) {
  const std::string key = impression.AdNetwork + "_" + impression.AdUnitFormat;
  bool found = false;
  for (auto& [k, stored] : aggregate_) {
    if (k != key) continue;
    // Counts saturate rather than wrap.
    const int64_t count = static_cast<int64_t>(stored.WatchCount) + impression.WatchCount;
    stored.WatchCount = static_cast<int32_t>(std::clamp<int64_t>(count, INT32_MIN, INT32_MAX));
    stored.AdRevenue += impression.AdRevenue;
    found = true;
    break;
  }
  if (!found) aggregate_.emplace_back(key, impression);
  StoreAggregate();
}

void ZorGmSessionReporting::SaveAdWatched(AdFormat format) {
  std::string text;
  switch (format) {
    case AdFormat::Banner:
      ++bannerCount_;
      text = "banner";
      break;
    case AdFormat::Interstitial:
      ++interstitialCount_;
      text = "interstitial";
      break;
    case AdFormat::RewardedVideo:
      ++rewardedCount_;
      text = "rewarded_video";
      break;
    default:
      log_.Error("Enter a valid AdFormat! Current AdFormat: " + FormatName(format));
      return;
  }
  ImpressionData record;
  record.AdNetwork = "NaN";
  record.AdUnitFormat = text;
  record.WatchCount = 1;
  SaveAdWatched(record);
  log_.Debug("Ad Watch is count");
}

void ZorGmSessionReporting::UpdateEstimatedAdRevenue(double revenue, AdFormat format) {
  if (!ZorGm::GameSettings().LegacyMarketingEnabled()) {
    log_.Debug("Can not update estimated ad revenues because legacy marketing is not enabled!");
    return;
  }
  if (format == AdFormat::RewardedVideo) estimatedRewardedRevenue_ += revenue;
  if (format == AdFormat::Interstitial) estimatedInterstitialRevenue_ += revenue;
  if (format == AdFormat::Banner) estimatedBannerRevenue_ += revenue;
  log_.Debug("Updated estimated ad revenue for " + FormatName(format) + " by " + NumberText::Shortest(revenue));
}

// ---- time ----

int32_t ZorGmSessionReporting::ElapsedSeconds() const { return GmPost::RoundedSeconds(stopwatch_.ElapsedMilliseconds()); }

void ZorGmSessionReporting::HandleTimerAndReportSession(bool stop) {
  if (stop) {
    if (!stopwatch_.IsRunning()) return;
    stopwatch_.Stop();
    ReportSession(ElapsedSeconds(), true);
  } else if (!stopwatch_.IsRunning()) {
    stopwatch_.Restart();
  }
}

void ZorGmSessionReporting::StartIntervalRoutine() {
  CoroutineController::StartCoroutine(IntervalRoutine(life_.watch()), /*overrideIfExists=*/true);
}

void ZorGmSessionReporting::StopIntervalRoutine() {
  if (CoroutineController::Coroutines.count(kIntervalKey)) CoroutineController::StopCoroutine(kIntervalKey);
}

platform::NamedRoutine<"ZorGmSessionReporting::IntervalRoutine"> ZorGmSessionReporting::IntervalRoutine(LifeToken::Watch life) {
  while (true) {
    co_yield platform::WaitForSeconds(SendInterval);
    if (!LifeToken::Alive(life)) co_return;
    log_.Debug("Interval arrived. Send Session Data!");
    // A stopped stopwatch (paused, an ad on screen) was already reported when it stopped.
    if (!stopwatch_.IsRunning()) continue;
    stopwatch_.Stop();
    ReportSession(ElapsedSeconds(), true);
    stopwatch_.Restart();
  }
}

// ---- reports ----

void ZorGmSessionReporting::ReportSession(int32_t duration, bool addDuration) {
  if (addDuration) {
    const int32_t stored = platform::Prefs::Instance().GetInt(kSessionDurationKey, 0);
    const int64_t sum = static_cast<int64_t>(stored) + duration;
    GmPost::StoreInt(kSessionDurationKey, static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX)));
  }
  if (!ZorGm::IsInitialized()) return;
  if (ZorGm::GameSettings().LegacyMarketingEnabled()) {
    ReportSessionForLegacyMarketing();
    return;
  }
  if (reportInFlight_) {
    log_.Warning("Task Is Already Running!");
    return;
  }
  reportInFlight_ = true;
  platform::Scheduler::Start(ReportSessionForNewMarketing(life_.watch(), addDuration),
                             ZorbitCoroutine::CoroutineWorker::Instance());
}

platform::Routine ZorGmSessionReporting::ReportSessionForNewMarketing(LifeToken::Watch life, bool addDuration) {
  // Every end of the report clears the in-flight flag, or no later report could start.
  struct InFlight {
    ZorGmSessionReporting* self;
    LifeToken::Watch life;
    ~InFlight() {
      if (LifeToken::Alive(life)) self->reportInFlight_ = false;
    }
  } inFlight{this, life};

  if (!ZorGm::IsInitialized()) {
    log_.Warning("Zorbit GM is NOT initialized yet!");
    co_return;
  }
  auto& prefs = platform::Prefs::Instance();
  const int32_t duration = prefs.GetInt(kSessionDurationKey, 0);
  if (addDuration && duration <= 0) {
    log_.Warning("Duration can NOT be lower than 1!");
    co_return;
  }
  StopIntervalRoutine();

  SentSessionDataContainer pending = ReadPending(log_);
  const std::string aggregateText = prefs.GetString(kRawImpressionDataKey, "{}");
  if (duration > 0 || aggregateText != "{}") {
    SentSessionData entry;
    entry.Key = NumberText::Int(ZorGm::PlayerId) + "_" + NumberText::Int(NowUnixSeconds());
    entry.Duration = duration;
    entry.ImpressionData = aggregateText;
    log_.Debug("NewSessionData: Duration: " + NumberText::Int(duration) + ", ImpressionData: " + aggregateText + " ");
    pending.SentImpressionDataList.push_back(std::move(entry));
    GmPost::StoreText(kSentImpressionDataKey, pending.ToText());
    ClearImpressionData();
  }

  std::vector<std::string> keys;
  for (const auto& entry : pending.SentImpressionDataList) keys.push_back(entry.Key);
  if (keys.empty()) co_return;

  const std::string listText = pending.ToText();
  log_.Debug("Sending Session Data:\n" + listText);
  platform::FormFields form = ZorGm::CreateRequest();
  form.Add("playerId", NumberText::Int(ZorGm::PlayerId));
  form.Add("sessionData", listText);
  form.Add("mediation", "2");
  auto operation = ZorGm::PostToTracker("/updateSessionData", form, RetryInterval);
  platform::Wait answered = platform::WaitFor(operation);
  co_yield std::move(answered);
  if (!LifeToken::Alive(life)) co_return;

  const platform::HttpResult& result = operation->Result();
  if (result.Completed() && result.status == 200) {
    SentSessionDataContainer rest = ReadPending(log_);
    auto& list = rest.SentImpressionDataList;
    for (const auto& key : keys) {
      for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->Key != key) continue;
        list.erase(std::next(it).base());
        break;
      }
    }
    std::string acknowledged = prefs.GetString(kUpdatedSessionDataKeysKey);
    if (!acknowledged.empty()) acknowledged += ",";
    acknowledged += JoinKeys(keys);
    prefs.SetString(kSentImpressionDataKey, rest.ToText());
    GmPost::StoreText(kUpdatedSessionDataKeysKey, acknowledged);
    NotifyServerWithKeys();
    StartIntervalRoutine();
    co_return;
  }
  log_.Warning(GmPost::FailureText("ReportSessionForNewMarketing FAILED!", result));
  CoroutineController::DoAfterGivenTime(
      RetryInterval,
      [this, life, duration] {
        if (LifeToken::Alive(life)) ReportSession(duration, false);
      },
      std::string("RetrySessionData"), /*overrideIfExists=*/false);
}

void ZorGmSessionReporting::NotifyServerWithKeys() {
  if (platform::Prefs::Instance().GetString(kUpdatedSessionDataKeysKey).empty()) {
    log_.Warning("No keys to notify server!", "NotifyServer");
    return;
  }
  CoroutineController::StartCoroutine(NotifyServerRoutine(life_.watch()));
}

platform::NamedRoutine<"ZorGmSessionReporting::NotifyServerRoutine"> ZorGmSessionReporting::NotifyServerRoutine(
    LifeToken::Watch life) {
  if (!ZorGm::IsInitialized()) {
    log_.Warning("Zorbit GM is NOT initialized yet!");
    co_return;
  }
  auto& prefs = platform::Prefs::Instance();
  const std::string keys = prefs.GetString(kUpdatedSessionDataKeysKey);
  platform::FormFields form = ZorGm::CreateRequest();
  form.Add("keys", keys);
  auto operation = ZorGm::PostToTracker("/updateSessionDataSuccess", form, RetryInterval);
  log_.Debug("Sending UpdateSessionDataSuccess with: " + keys);
  platform::Wait answered = platform::WaitFor(operation);
  co_yield std::move(answered);
  if (!LifeToken::Alive(life)) co_return;

  const platform::HttpResult& result = operation->Result();
  if (result.Completed() && result.status == 200) {
    log_.Debug("UpdateSessionDataSuccess successful");
    // Only the keys this post carried: keys accepted meanwhile wait for the next one.
    std::vector<std::string> left = SplitKeys(prefs.GetString(kUpdatedSessionDataKeysKey));
    for (const auto& sent : SplitKeys(keys)) {
      auto it = std::find(left.begin(), left.end(), sent);
      if (it != left.end()) left.erase(it);
    }
    GmPost::StoreText(kUpdatedSessionDataKeysKey, JoinKeys(left));
    co_return;
  }
  log_.Warning(GmPost::FailureText("NotifyServer FAILED!", result));
  CoroutineController::DoAfterGivenTime(
      RetryInterval,
      [this, life] {
        if (LifeToken::Alive(life)) NotifyServerWithKeys();
      },
      std::string("RetrySessionSuccess"));
}

void ZorGmSessionReporting::ReportSessionForLegacyMarketing() {
  if (!ZorGm::IsInitialized()) {
    log_.Warning("Zorbit GM is NOT initialized yet!");
    return;
  }
  const int32_t duration = platform::Prefs::Instance().GetInt(kSessionDurationKey, 0);
  if (duration <= 0) {
    log_.Error("Duration can NOT be lower than 1!");
    return;
  }
  auto whole = [](double value) {
    const double t = std::trunc(value);
    if (!(t == t)) return std::string("0");
    if (t >= 9.2e18) return NumberText::Int(INT64_MAX);
    if (t <= -9.2e18) return NumberText::Int(INT64_MIN);
    return NumberText::Int(static_cast<int64_t>(t));
  };
  platform::FormFields form = ZorGm::CreateRequest();
  form.Add("playerId", NumberText::Int(ZorGm::PlayerId));
  form.Add("duration", NumberText::Int(duration));
  form.Add("rewardedWatched", NumberText::Int(rewardedCount_));
  form.Add("interstitialWatched", NumberText::Int(interstitialCount_));
  form.Add("bannerWatched", NumberText::Int(bannerCount_));
  form.Add("estBannerRevenue", whole(estimatedBannerRevenue_));
  form.Add("estInterstitialRevenue", whole(estimatedInterstitialRevenue_));
  form.Add("estRewardedRevenue", whole(estimatedRewardedRevenue_));
  // Fire and forget: the answer is not read, and a post still open at quit is abandoned.
  ZorGm::PostToTracker("/updateSession", form, std::nullopt);
  rewardedCount_ = interstitialCount_ = bannerCount_ = 0;
  estimatedBannerRevenue_ = estimatedInterstitialRevenue_ = estimatedRewardedRevenue_ = 0;
  ClearImpressionData();
}

void ZorGmSessionReporting::StoreAggregate() {
  ImpressionDataContainer container;
  for (const auto& [key, item] : aggregate_) container.impressionDataList.push_back(item);
  GmPost::StoreText(kRawImpressionDataKey, container.ToText());
}

void ZorGmSessionReporting::ClearImpressionData() {
  aggregate_.clear();
  auto& prefs = platform::Prefs::Instance();
  prefs.SetString(kRawImpressionDataKey, "{}");
  prefs.SetInt(kSessionDurationKey, 0);
  prefs.Save();
}

}  // namespace ZorbitGM
