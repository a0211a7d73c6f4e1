/*
 * Start-up and snapshots feed one tuning state. Once the GM client is initialized and both
 * switches are on, LoadConfig applies a stored setting, or a server one, or falls back to
 * QuickTune's short measurement. Later snapshots go through OnSnapshot into ApplyResult, which
 * compares the last two averages and either tries another setting through SetQualitySetting or
 * ends the search in SetFinalQualitySetting. IsTuningCompleted and waitingForApplyResult_ decide
 * whether a new measurement may start, and previousSamples_ stops the search from circling.
 * Callbacks that outlive a call carry a life token and check it before they touch members.
 */
#include "gm/live_tune/ZorGmLiveTune.h"

#include <algorithm>
#include <cmath>

#include "framework/connectivity/InternetConnectionController.h"
#include "framework/timers/CoroutineController.h"
#include "gm/client/ZorGm.h"
#include "gm/client/ZorGmHelper.h"
#include "gm/reporting/GmPost.h"
#include "platform/core/NumberText.h"
#include "platform/input/Screen.h"
#include "platform/loop/Loop.h"
#include "platform/prefs/Prefs.h"

namespace ZorbitGM {
namespace {

using platform::NumberText;

// The clamp comes before the cast because converting a double outside the int32 range is
// undefined. Halves go to the even neighbour: 2.5 gives 2 and 5.5 gives 6.
int32_t Nearest(double value) {
  const double rounded = NumberText::RoundHalfToEven(value);
  return static_cast<int32_t>(std::clamp(rounded, -2147483648.0, 2147483647.0));
}

// A frame rate as a whole number (truncated toward zero).
int32_t WholeFps(float fps) {
  // Only NaN differs from itself. It has to be caught here because std::clamp would hand it on to
  // the cast.
  if (!(fps == fps)) return 0;
  return static_cast<int32_t>(std::clamp(static_cast<double>(fps), -2147483648.0, 2147483647.0));
}

std::string Text(float value) { return NumberText::Shortest(value); }

}  // namespace

ZorGmLiveTune::ZorGmLiveTune() {
  const LifeToken::Watch life = life_.watch();
  ZorGm::DoAfterInitialized(ZorGm::InitializedAction([this, life](const nlohmann::json&, const ZorGmGameSettings& settings) {
    if (!LifeToken::Alive(life)) return;
    // The server's flag must be stored before IsLiveTuneEnabled is asked, since that answer
    // combines it with the local switch.
    isLiveTuneEnabledFromGameSettings_ = settings.LiveTuneEnabled();
    if (!IsLiveTuneEnabled()) return;
    initialWidth_ = platform::Screen::width();
    initialHeight_ = platform::Screen::height();
    source_ = LiveTuneSource::None;
    // The token is checked again inside because the object may be destroyed between this request
    // and the deferred call.
    ZorbitCoroutine::CoroutineController::DoAfterFixedUpdate([this, life] {
      if (LifeToken::Alive(life)) LoadConfig();
    });
  }));
}

ZorGmLiveTune::~ZorGmLiveTune() = default;

bool ZorGmLiveTune::IsLiveTuneEnabled() {
  // -1 means the preference has not been read yet; after the first read the cached value answers.
  if (isLiveTuneEnabled_ == -1) {
    auto& prefs = platform::Prefs::Instance();
    if (!prefs.HasKey(kLiveTuneEnabledKey)) {
      // Without a stored preference the local switch counts as on, so the server's flag alone
      // decides.
      isLiveTuneEnabled_ = 1;
      return isLiveTuneEnabledFromGameSettings_;
    }
    isLiveTuneEnabled_ = prefs.GetInt(kLiveTuneEnabledKey, 1);
  }
  return isLiveTuneEnabled_ == 1 && isLiveTuneEnabledFromGameSettings_;
}

void ZorGmLiveTune::SetIsLiveTuneEnabled(bool value) {
  // Updating the cache along with the store makes the change visible to the next CanTune without
  // another read. Switching on locally still has no effect while the server's flag is off.
  isLiveTuneEnabled_ = value ? 1 : 0;
  GmPost::StoreInt(kLiveTuneEnabledKey, isLiveTuneEnabled_);
}

// Maps the share of the target reached onto 1 to 10. At a target of 60, an average of 30 gives 30
// × 9 / 60 + 1 = 5.5, rounded to 6, while 10 gives 2.5, rounded to 2. A target of 0 returns 10
// before the division.
int32_t ZorGmLiveTune::CalculateQualitySetting(float averageFps, int32_t targetFps) {
  if (targetFps == 0) return 10;
  return std::clamp(Nearest(static_cast<double>(averageFps) * 9.0 / targetFps + 1.0), 1, 10);
}

void ZorGmLiveTune::SetTargetFPS(int32_t fps) {
  targetFps_ = fps;
  log_.Warning("WARNING: Target FPS is set to " + NumberText::Int(fps));
}

// ---- start-up ----

void ZorGmLiveTune::LoadConfig() {
  auto& prefs = platform::Prefs::Instance();
  // A negative stored value counts as absent. A stored 0 is accepted here and raised to 1 by the
  // clamp in SetQualitySetting.
  const int32_t stored = prefs.HasKey(kQualitySettingKey) ? prefs.GetInt(kQualitySettingKey, -1) : -1;
  if (stored >= 0) {
    receivedQualitySetting_ = stored;
    // A stored setting is final: CanTune refuses further measurements from here on, and source_
    // stays None.
    IsTuningCompleted = true;
    isConfigApplied_ = true;
    log_.Debug("Local Config will be applied. QualitySetting: " + NumberText::Int(stored));
    ApplyConfig(stored);
    return;
  }
  if (!ZorbitUtils::InternetConnectionController::HasConnection()) {
    QuickTune();
    return;
  }
  const LifeToken::Watch life = life_.watch();
  ZorGm::DoAfterInitialized(ZorGm::InitializedAction([this, life](const nlohmann::json& parameters, const ZorGmGameSettings&) {
    if (!LifeToken::Alive(life)) return;
    auto it = parameters.is_object() ? parameters.find("qualitySetting") : parameters.end();
    // The null test must come last, because an end iterator may not be dereferenced.
    if (!parameters.is_object() || it == parameters.end() || it->is_null()) {
      log_.Debug("Server did NOT return any QualitySetting");
      QuickTune();
      return;
    }
    const std::optional<int32_t> value = NumberText::ParseInt32(ZorGmHelper::TextOf(*it));
    if (!value) {
      log_.Error("Server returned MALFORMED QualitySetting");
      QuickTune();
      return;
    }
    source_ = LiveTuneSource::Remote;
    receivedQualitySetting_ = *value;
    // Unlike a stored setting, a server setting leaves IsTuningCompleted false, so snapshots can
    // still refine it. This flag makes ApplyResult wait for a second slow snapshot before it
    // judges the setting.
    isConfigApplied_ = true;
    log_.Debug("Received QualitySetting from Server. QualitySetting: " + NumberText::Int(*value));
    ApplyConfig(*value);
  }));
}

void ZorGmLiveTune::ApplyConfig(int32_t setting) {
  log_.Info("Config will be applied. QualitySetting: " + NumberText::Int(setting));
  SetQualitySetting(setting);
}

bool ZorGmLiveTune::CanTune() {
  if (!IsLiveTuneEnabled()) {
    log_.Debug("LiveTune is DISABLED");
    return false;
  }
  if (IsTuningCompleted) {
    log_.Debug("Tuning is already completed");
    return false;
  }
  // An unapplied average blocks new measurements, so it cannot be overwritten before ApplyResult
  // has used it.
  if (waitingForApplyResult_) {
    log_.Warning("There is unapplied results. Snapshot will NOT be taken");
    return false;
  }
  return true;
}

void ZorGmLiveTune::QuickTune() {
  if (!CanTune()) return;
  log_.Debug("QuickTune is started. Taking sample");
  const LifeToken::Watch life = life_.watch();
  fpsSampler_.TakeSample(30, 15, [this, life](float average) {
    if (!LifeToken::Alive(life)) return;
    // Recorded before the setting changes, so that the average is filed under the setting it was
    // measured at and a later return to that setting is recognised.
    RecordSample(currentQualitySetting_, average);
    // Above three quarters of the target nothing changes and tuning stays open for later
    // snapshots. At a target of 60, 46 stops here, while exactly 45 goes on.
    if (average / static_cast<float>(targetFps_) > 0.75f) {
      log_.Debug("Average FPS: " + Text(average) + ", No need to QuickTune!");
      return;
    }
    initialFps_ = WholeFps(average);
    const int32_t setting = CalculateQualitySetting(average, targetFps_);
    log_.Debug("QuickTune is finished. Average FPS: " + Text(average) + ", QualitySetting: " + NumberText::Int(setting));
    SetQualitySetting(setting);
  });
}

// ---- snapshots ----

void ZorGmLiveTune::TakeSnapshot(float durationSeconds, bool applyOnCompleted) {
  if (!CanTune()) return;
  log_.Debug("Taking Snapshot");
  // Limited as a double before the cast, so a negative or huge duration cannot leave the int32
  // range: 3.5 seconds give 35 samples, and a negative duration gives 0.
  const double count = std::clamp(static_cast<double>(durationSeconds) * 10.0, 0.0, 1e6);
  const LifeToken::Watch life = life_.watch();
  fpsSampler_.TakeSample(static_cast<int32_t>(count), 10, [this, life, applyOnCompleted](float average) {
    if (LifeToken::Alive(life)) OnSnapshot(average, applyOnCompleted);
  });
}

void ZorGmLiveTune::OnSnapshot(float average, bool applyOnCompleted) {
  log_.Debug("## Average FPS: " + Text(average));
  RecordSample(currentQualitySetting_, average);
  // A fast enough average leaves the snapshot fields and the waiting flag alone, so a following
  // ApplyResult finds nothing to evaluate.
  if (average / static_cast<float>(targetFps_) > 0.75f) {
    log_.Debug("Average FPS: " + Text(average) + ", No need to Apply Result!");
    return;
  }
  // The first slow snapshot supplies the initial frame rate for the report, unless QuickTune has
  // already set it.
  if (fpsOnLastSnapshot_ <= 0 && initialFps_ == -1) {
    initialFps_ = WholeFps(average);
    log_.Debug("Initial FPS: " + NumberText::Int(initialFps_));
  }
  // The old average must be moved before it is overwritten, because ApplyResult measures progress
  // as the difference of the two.
  fpsOnPreviousSnapshot_ = fpsOnLastSnapshot_;
  fpsOnLastSnapshot_ = average;
  waitingForApplyResult_ = true;
  if (applyOnCompleted) ApplyResult();
}

void ZorGmLiveTune::ApplyResult() {
  if (IsTuningCompleted) {
    log_.Debug("Tuning is already completed");
    return;
  }
  if (!waitingForApplyResult_) {
    log_.Debug("No Snapshot to Apply");
    return;
  }
  // A prescribed setting is not judged on one slow snapshot. Only the waiting flag is dropped;
  // fpsOnLastSnapshot_ is kept and becomes the previous value at the next slow snapshot.
  if (isConfigApplied_ && fpsOnPreviousSnapshot_ < 0) {
    log_.Debug("Config applied but previous snapshot is NOT available. Wait for next capture.");
    waitingForApplyResult_ = false;
    return;
  }
  // Cleared before any setting is applied, so that CanTune does not refuse a snapshot requested
  // while the change is announced.
  waitingForApplyResult_ = false;
  // The limit is compared with the measured average, not with the target. With a limit of 20,
  // setting 5 and an average of 38, the second test holds (38 <= 40) and a target of 60 becomes
  // 30. The lower target stays in force for later checks.
  const float last = fpsOnLastSnapshot_;
  const float limit = static_cast<float>(minInitialFpsLimit_);
  // A slow device aims at half the frame rate (never below 1).
  if ((last <= limit || (currentQualitySetting_ <= 5 && last <= 2 * limit)) && targetFps_ > 1) targetFps_ /= 2;

  const float target = static_cast<float>(targetFps_);
  const float ratio = last / target;
  // Progress as a share of the target: going from 24 to 36 at a target of 60 is a gain of 0.2.
  // Without an earlier snapshot the -1 enters the difference, so a first average of 30 gives 31 /
  // 60, about 0.52.
  const float gain = (last - fpsOnPreviousSnapshot_) / target;
  log_.Debug("FpsToTarget: " + Text(ratio) + ",\nIncreaseInLastTry: " + Text(gain) +
             ",\nFpsOnPreviousSnapshot: " + Text(fpsOnPreviousSnapshot_) +
             ",\nCurrentQualitySetting: " + NumberText::Int(currentQualitySetting_));

  const int32_t current = currentQualitySetting_;
  // Halfway between the last two settings: 10 and 5 give 7.5, rounded to 8. Neighbours can round
  // back to the current setting, which is why the branches below then move by one step.
  const int32_t middle = Nearest((previousQualitySetting_ + current) * 0.5);
  // Needs a ratio above 0.95 and a real earlier snapshot. Going from 30 to 58 at a target of 60
  // gives a ratio of 0.97 and a gain of 0.47, so the last step down was larger than needed. A
  // ratio of 0.92 falls through to the next branch and is final.
  if (ratio > 0.9f && ratio > 0.95f && gain > 0.3f && fpsOnPreviousSnapshot_ >= 0) {
    log_.Debug("Target FPS is reached. But There was too big difference try higher value");
    SetQualitySetting(middle == current ? current + 1 : middle);
  } else if (ratio > 0.9f) {
    log_.Debug("Target FPS is reached");
    SetFinalQualitySetting(current);
  } else if (std::abs(gain) < 0.05f) {
    log_.Debug("Nothing changed on last try, stay! targetFrameRate:" + Text(last));
    SetFinalQualitySetting(current);
  } else if (gain < -0.2f) {
    log_.Debug("Gone too bad, try lower value");
    SetQualitySetting(middle == current ? current - 1 : middle);
  } else if (gain < -0.05f) {
    log_.Debug("Gone a little bad, go back and stay");
    SetQualitySetting(previousQualitySetting_);
    // Going back to a setting already measured finalises inside SetQualitySetting; the test avoids
    // storing and reporting the result twice.
    if (!IsTuningCompleted) SetFinalQualitySetting(currentQualitySetting_);
  } else {
    log_.Debug("Got better");
    const int32_t calculated = CalculateQualitySetting(last, targetFps_);
    // The estimate is taken only if it lowers the setting. An average of 42 at a target of 60
    // gives 7: from 10 the setting goes to 7, from 6 it goes to 5.
    SetQualitySetting(calculated < current ? calculated : current - 1);
  }
}

// ---- settings ----

void ZorGmLiveTune::SetQualitySetting(int32_t setting) {
  // Clamped first, so that the comparison and the search in the samples see the setting that would
  // really be applied.
  setting = std::clamp(setting, 1, 10);
  if (setting == currentQualitySetting_) {
    // Applied again even when unchanged, because ApplyResult may have halved targetFps_. The
    // previous setting is left as it was.
    Apply(setting);
    return;
  }
  bool finalize = false;
  const bool tried = std::any_of(previousSamples_.begin(), previousSamples_.end(),
                                 [setting](const auto& sample) { return sample.first == setting; });
  if (tried) {
    log_.Debug("We are in a loop, choose best sample and continue");
    // Picks the highest positive average; on a tie the earlier sample wins. With (10, 24), (6, 41)
    // and (5, 36), a request for 10 ends at 6. If no average is positive, the requested setting is
    // kept and still made final.
    const std::pair<int32_t, float>* best = nullptr;
    for (const auto& sample : previousSamples_)
      if (sample.second > 0 && (!best || sample.second > best->second)) best = &sample;
    if (best) {
      log_.Debug("## BEST SAMPLE: QualitySetting: " + NumberText::Int(best->first) + ", FPS: " + Text(best->second));
      setting = best->first;
      // The final step takes its frame rate from this field, so it must belong to the chosen
      // sample and not to the latest snapshot.
      fpsOnLastSnapshot_ = best->second;
    }
    finalize = true;
  }
  log_.Debug("Set QualitySetting: " + NumberText::Int(setting));
  previousQualitySetting_ = currentQualitySetting_;
  currentQualitySetting_ = setting;
  Apply(setting);
  // Must follow Apply, which sets the frame rate to targetFps_; the final step replaces that with
  // the measured rate.
  if (finalize) SetFinalQualitySetting(setting);
}

void ZorGmLiveTune::Apply(int32_t setting) {
  platform::Application::SetTargetFrameRate(targetFps_);
  platform::Application::SetVSyncCount(0);
  QualitySettingsApplied.Raise(setting);
}

// The first average for a setting stands; later ones are only logged, so the choice of the best
// sample rests on first measurements.
void ZorGmLiveTune::RecordSample(int32_t setting, float averageFps) {
  for (const auto& sample : previousSamples_)
    if (sample.first == setting) {
      log_.Warning("Sample is ALREADY recorded");
      return;
    }
  previousSamples_.emplace_back(setting, averageFps);
}

void ZorGmLiveTune::SetFinalQualitySetting(int32_t setting) {
  IsTuningCompleted = true;
  log_.Info("Best value for Quality Setting is: " + NumberText::Int(setting) +
            ", best FPS available: " + Text(fpsOnLastSnapshot_));
  // The stored value makes LoadConfig skip tuning at the next launch.
  GmPost::StoreInt(kQualitySettingKey, setting);
  // The measured rate, truncated, becomes the application's target: 41.7 gives 41. targetFps_
  // itself is not changed.
  const int32_t finalFps = WholeFps(fpsOnLastSnapshot_);
  platform::Application::SetTargetFrameRate(finalFps);
  // A final setting equal to the received one keeps its source. With nothing received the field is
  // 0, which no setting from 1 to 10 matches, so the source becomes Runtime.
  if (setting != receivedQualitySetting_) source_ = LiveTuneSource::Runtime;
  ReportPerformance(setting, initialFps_, finalFps);
  TuningCompleted.Raise(setting, finalFps, source_);
}

// ---- the performance report ----

void ZorGmLiveTune::ReportPerformance(int32_t setting, int32_t initialFps, int32_t finalFps) {
  ZorbitCoroutine::CoroutineController::StartCoroutine(
      PerformanceReportRoutine(life_.watch(), setting, initialFps, finalFps));
}

platform::NamedRoutine<"ZorGmLiveTune::PerformanceReportRoutine"> ZorGmLiveTune::PerformanceReportRoutine(
    LifeToken::Watch life, int32_t setting, int32_t initialFps, int32_t finalFps) {
  auto config = ZorGm::Config();
  if (!ZorGm::IsInitialized() || !config) {
    log_.Warning("ZorGm is NOT Initialized yet!");
    co_return;
  }
  log_.Debug("PerformanceReport:\nplayerId:" + NumberText::Int(ZorGm::PlayerId) + "\ngameId: " +
             NumberText::Int(config->GameId) + "\nqualitySetting: " + NumberText::Int(setting) +
             "\ninitialFps: " + NumberText::Int(initialFps) + "\nfinalFps: " + NumberText::Int(finalFps));
  platform::FormFields form = ZorGm::CreateRequest();
  form.Add("deviceModel", config->DeviceModel);
  form.Add("deviceOs", config->DeviceOs);
  form.Add("qualitySetting", NumberText::Int(setting));
  form.Add("initialFps", NumberText::Int(initialFps));
  form.Add("finalFps", NumberText::Int(finalFps));
  // No time-out of its own: a report still open at quit is abandoned.
  auto operation = ZorGm::PostToTracker("/performance", form, std::nullopt);
  platform::Wait answered = platform::WaitFor(operation);
  co_yield std::move(answered);
  // The object may be gone by the time the answer arrives; log_ is a member, so this check must
  // come before any logging.
  if (!LifeToken::Alive(life)) co_return;

  const platform::HttpResult& result = operation->Result();
  // A request that did not complete is described by its transport error, a completed one with
  // another status by its body; both pass through Redact before logging.
  if (!result.Completed() || result.status != 200) {
    log_.Error("Performance report REJECTED! responseCode: " + NumberText::Int(result.status) +
               " errorCode: " + ZorGm::Redact(result.Completed() ? result.body : result.error));
    co_return;
  }
  nlohmann::json answer;
  if (ZorGmHelper::GetServerResult(result.body, answer, ZorGm::Redact)) log_.Info("Performance report is sent!");
}

}  // namespace ZorbitGM
