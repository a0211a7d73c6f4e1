#pragma once
// Session and ad-impression reporting. A stopwatch measures play time while the app is in the
// foreground and no full-screen ad plays; ad impressions are aggregated by network and format.
// Every 30 seconds of game time (and at each pause, focus loss and ad start) the measured time
// and the aggregate become a session entry. Entries wait in the preferences store until the
// server accepts them ("/updateSessionData"); the accepted keys are then acknowledged
// ("/updateSessionDataSuccess"). Both are retried every 10 seconds of real time. With the
// server's legacy-marketing switch on, one fire-and-forget "/updateSession" replaces this.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/device/AdFormat.h"
#include "framework/log/ZorLog.h"
#include "gm/client/LifeToken.h"
#include "gm/reporting/SessionModels.h"
#include "platform/core/Event.h"
#include "platform/core/Time.h"
#include "platform/routines/Routine.h"

namespace ZorbitGM {

class ZorGmSessionReporting {
 public:
  using ImpressionData = Models::UpdateSession::ImpressionData;

  static constexpr int32_t RetryInterval = 10;
  static constexpr int32_t SendInterval = 30;

  static constexpr const char* kRawImpressionDataKey = "gmRawImpressionData";
  static constexpr const char* kSentImpressionDataKey = "gmSentImpressionData";
  static constexpr const char* kUpdatedSessionDataKeysKey = "gmUpdatedSessionDataKeys";
  static constexpr const char* kSessionDurationKey = "gmSessionDuration";

  ZorGmSessionReporting();
  ~ZorGmSessionReporting();
  ZorGmSessionReporting(const ZorGmSessionReporting&) = delete;
  ZorGmSessionReporting& operator=(const ZorGmSessionReporting&) = delete;

  void OnAdStarted();
  void OnAdFinished();
  void SaveAdWatched(const ImpressionData& impression);
  void SaveAdWatched(ZorbitUtils::Models::AdFormat format);
  void UpdateEstimatedAdRevenue(double revenue, ZorbitUtils::Models::AdFormat format);

  // Adds `duration` seconds to the stored play time (when addDuration) and reports.
  void ReportSession(int32_t duration, bool addDuration);
  // Acknowledges the accepted keys stored in "gmUpdatedSessionDataKeys".
  void NotifyServerWithKeys();

  // For inspection.
  bool IsReportInFlight() const { return reportInFlight_; }
  bool IsStopwatchRunning() const { return stopwatch_.IsRunning(); }
  const std::vector<std::pair<std::string, ImpressionData>>& Aggregate() const { return aggregate_; }
  int32_t RewardedCount() const { return rewardedCount_; }
  int32_t InterstitialCount() const { return interstitialCount_; }
  int32_t BannerCount() const { return bannerCount_; }

 private:
  void HandleTimerAndReportSession(bool stop);
  void StartIntervalRoutine();
  void StopIntervalRoutine();
  platform::NamedRoutine<"ZorGmSessionReporting::IntervalRoutine"> IntervalRoutine(LifeToken::Watch life);
  platform::Routine ReportSessionForNewMarketing(LifeToken::Watch life, bool addDuration);
  platform::NamedRoutine<"ZorGmSessionReporting::NotifyServerRoutine"> NotifyServerRoutine(LifeToken::Watch life);
  void ReportSessionForLegacyMarketing();
  void ClearImpressionData();
  void StoreAggregate();
  int32_t ElapsedSeconds() const;

  bool reportInFlight_ = false;
  int32_t rewardedCount_ = 0;
  int32_t interstitialCount_ = 0;
  int32_t bannerCount_ = 0;
  double estimatedBannerRevenue_ = 0;
  double estimatedInterstitialRevenue_ = 0;
  double estimatedRewardedRevenue_ = 0;
  platform::Stopwatch stopwatch_;
  // Key network + "_" + format, in the order first seen.
  std::vector<std::pair<std::string, ImpressionData>> aggregate_;
  ZorbitLog::ZorLog log_{"ZorGmSessionReporting", ZorbitLog::DebugLevels::Debug};
  bool adPlaying_ = false;

  platform::EventToken nativeUiToken_, statusToken_, pauseToken_, focusToken_;
  bool subscribedToHost_ = false;
  LifeToken life_;
};

}  // namespace ZorbitGM
