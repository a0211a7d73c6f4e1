#pragma once
// Live tuning: chooses a quality setting from 1 (lowest) to 10 (highest) and the application's
// target frame rate from measured frame rates. A final setting is stored and reused by later
// launches; the GM server can prescribe one in its handshake answer. Each applied setting is
// announced through QualitySettingsApplied (the GM host scales the screen resolution by it); the
// final choice is reported to the server at "/performance".

#include <cstdint>
#include <utility>
#include <vector>

#include "framework/log/ZorLog.h"
#include "gm/client/LifeToken.h"
#include "gm/live_tune/ZorGmFpsSampler.h"
#include "platform/core/Event.h"
#include "platform/routines/Routine.h"

namespace ZorbitGM {

class ZorGmLiveTune {
 public:
  enum class LiveTuneSource : int32_t { None = 0, Remote = 1, Runtime = 2 };

  static constexpr const char* kQualitySettingKey = "qualitySetting";
  static constexpr const char* kLiveTuneEnabledKey = "LiveTuneEnabled";

  platform::Event<int32_t> QualitySettingsApplied;
  bool IsTuningCompleted = false;
  // The final setting was chosen: (setting, frame rate, source).
  platform::Event<int32_t, int32_t, LiveTuneSource> TuningCompleted;

  ZorGmLiveTune();
  virtual ~ZorGmLiveTune();
  ZorGmLiveTune(const ZorGmLiveTune&) = delete;
  ZorGmLiveTune& operator=(const ZorGmLiveTune&) = delete;

  // The local switch ("LiveTuneEnabled", on when absent) and the server's.
  bool IsLiveTuneEnabled();
  void SetIsLiveTuneEnabled(bool value);

  void LoadConfig();
  void QuickTune();
  // Samples the frame rate for `durationSeconds` (10 samples a second); with applyOnCompleted
  // the result is evaluated as soon as the snapshot completes.
  void TakeSnapshot(float durationSeconds, bool applyOnCompleted);
  void ApplyResult();
  virtual void SetQualitySetting(int32_t setting);
  void SetFinalQualitySetting(int32_t setting);
  void ReportPerformance(int32_t setting, int32_t initialFps, int32_t finalFps);
  void RecordSample(int32_t setting, float averageFps);
  void SetTargetFPS(int32_t fps);

  // Clamp(nearest(averageFps × 9 / targetFps + 1), 1, 10), halves to even.
  static int32_t CalculateQualitySetting(float averageFps, int32_t targetFps);

  int32_t InitialWidth() const { return initialWidth_; }
  int32_t InitialHeight() const { return initialHeight_; }

  // For inspection.
  int32_t CurrentQualitySetting() const { return currentQualitySetting_; }
  int32_t PreviousQualitySetting() const { return previousQualitySetting_; }
  int32_t TargetFps() const { return targetFps_; }
  int32_t InitialFps() const { return initialFps_; }
  LiveTuneSource Source() const { return source_; }
  bool IsWaitingForApplyResult() const { return waitingForApplyResult_; }
  const std::vector<std::pair<int32_t, float>>& PreviousSamples() const { return previousSamples_; }
  ZorGmFpsSampler& FpsSampler() { return fpsSampler_; }

 private:
  bool CanTune();
  void ApplyConfig(int32_t setting);
  void Apply(int32_t setting);
  void OnSnapshot(float average, bool applyOnCompleted);
  platform::NamedRoutine<"ZorGmLiveTune::PerformanceReportRoutine"> PerformanceReportRoutine(
      LifeToken::Watch life, int32_t setting, int32_t initialFps, int32_t finalFps);

  int32_t isLiveTuneEnabled_ = -1;
  bool isLiveTuneEnabledFromGameSettings_ = false;
  LiveTuneSource source_ = LiveTuneSource::None;
  int32_t receivedQualitySetting_ = 0;
  int32_t targetFps_ = 60;
  // One average per setting, in recording order.
  std::vector<std::pair<int32_t, float>> previousSamples_;
  ZorGmFpsSampler fpsSampler_;
  int32_t initialWidth_ = 0;
  int32_t initialHeight_ = 0;
  int32_t initialFps_ = -1;
  float fpsOnPreviousSnapshot_ = -1;
  float fpsOnLastSnapshot_ = -1;
  bool waitingForApplyResult_ = false;
  bool isConfigApplied_ = false;
  int32_t previousQualitySetting_ = 10;
  int32_t currentQualitySetting_ = 10;
  int32_t minInitialFpsLimit_ = 20;
  ZorbitLog::ZorLog log_{"ZorGmLiveTune", ZorbitLog::DebugLevels::Debug};
  LifeToken life_;
};

}  // namespace ZorbitGM
