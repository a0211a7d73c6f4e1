#pragma once
// The player's progress reported to the GM server as timed steps: "GameStart" from the first
// launch to the first level start, and one step per level ("L" + the level in at least three
// digits). A step is opened when a level starts, paused and resumed with the application, and
// closed with a status. Closed steps are merged by name and status, kept in the preferences
// store until delivered, and posted to "/updatePlayerProgress"; open steps can be kept across
// launches too (persistent mode).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/log/ZorLog.h"
#include "gm/client/LifeToken.h"
#include "platform/core/Event.h"
#include "platform/core/Time.h"
#include "platform/routines/Routine.h"

namespace ZorbitGM {

// One progress step.
class PlayerProgress {
 public:
  std::string stepName;
  int32_t stepCount = 0;
  int32_t stepDuration = 0;  // whole seconds
  int32_t status = 0;        // 1 success, 0 failure

  // A record read back from JSON: the stopwatch is not running.
  PlayerProgress() = default;
  // A step opened now, credited with `startingDuration` seconds at its first save.
  PlayerProgress(std::string name, float startingDuration);

  // stepName followed by the status ("L0011").
  std::string Key() const;
  void Pause();
  void Resume();
  // Folds the running time into stepDuration (and, the first time, the starting duration); the
  // stopwatch stays stopped.
  void SaveDuration();
  void Finalize(int32_t finalStatus);
  bool IsRunning() const { return stopwatch_.IsRunning(); }

  nlohmann::ordered_json ToJson() const;
  static std::optional<PlayerProgress> FromJson(const nlohmann::json& value);

 private:
  float startingDuration_ = 0;
  bool startingDurationSaved_ = false;
  platform::Stopwatch stopwatch_;
};

// A map of steps kept in insertion order, stored as {"m_keys":[...],"m_values":[...]}.
class ProgressMap {
 public:
  PlayerProgress* Find(std::string_view key);
  const PlayerProgress* Find(std::string_view key) const;
  void Add(std::string key, PlayerProgress value) { items_.emplace_back(std::move(key), std::move(value)); }
  bool Remove(std::string_view key);
  void Clear() { items_.clear(); }
  bool Empty() const { return items_.empty(); }
  size_t Size() const { return items_.size(); }
  std::vector<std::pair<std::string, PlayerProgress>>& Items() { return items_; }
  const std::vector<std::pair<std::string, PlayerProgress>>& Items() const { return items_; }
  // Adds the step under its key, or adds its count and duration to the record there.
  void Merge(const PlayerProgress& step);

  std::string ToText() const;
  // Nothing when the text is not such a map.
  static std::optional<ProgressMap> FromText(std::string_view text);

 private:
  std::vector<std::pair<std::string, PlayerProgress>> items_;
};

class ZorGmPlayerProgress {
 public:
  static constexpr const char* kPlayerProgressKey = "gmPlayerProgress";
  static constexpr const char* kNonFinalizedPlayerProgressKey = "gmNonFinalizedPlayerProgress";
  static constexpr const char* kProgressGameStartKey = "gmProgressGameStart";
  static constexpr const char* kProgressLevelKey = "gmProgressLevel";
  static constexpr const char* kSendProgressKey = "gmSendProgress";
  static constexpr const char* kRetrySendProgressKey = "gmRetrySendProgress";
  static constexpr int32_t RetryInterval = 10;

  explicit ZorGmPlayerProgress(bool persistent);
  ~ZorGmPlayerProgress();
  ZorGmPlayerProgress(const ZorGmPlayerProgress&) = delete;
  ZorGmPlayerProgress& operator=(const ZorGmPlayerProgress&) = delete;

  void StartProgress(const std::string& stepName);
  // The current level's step ("gmProgressLevel", 1 when none) or the given level's.
  void StartProgress();
  void StartProgress(int32_t level);
  void StartProgressWithDuration(const std::string& stepName, float seconds);
  void StartProgressWithDuration(float seconds);
  void StartProgressWithDuration(int32_t level, float seconds);
  void PauseProgress(const std::string& stepName);
  void PauseProgress();
  void PauseProgress(int32_t level);
  void ResumeProgress(const std::string& stepName);
  void ResumeProgress();
  void ResumeProgress(int32_t level);
  // Status 0 the player failed the level, 1 succeeded, 2 failed but the level still counts up.
  void StopProgress(const std::string& stepName, int32_t status);
  void StopProgress(int32_t status);
  void StopProgress(int32_t level, int32_t status);
  void SaveNonFinalizedProgress();
  void SendProgress();

  // For inspection.
  const ProgressMap& OpenSteps() const { return open_; }
  const ProgressMap& ClosedSteps() const { return closed_; }
  const std::vector<PlayerProgress>& WaitingSteps() const { return waiting_; }
  bool TrackProgress() const { return trackProgress_; }

  // "L" + the level in at least three digits.
  static std::string StepName(int32_t level);

 private:
  void PauseAll();
  void ResumeAll();
  void AddOpenStep(PlayerProgress step);
  PlayerProgress* GetNonFinalizedProgress(const std::string& name, const char* operation);
  void CloseGameStartIfOpen();
  void Deliver(PlayerProgress step);
  void StoreUndelivered();
  void DeleteStoredProgress();
  std::string CurrentStepName() const;
  // Level forms: false (with the error) for a level below 1.
  bool LevelStep(int32_t level, std::string& name, bool warn = false) const;
  platform::NamedRoutine<"ZorGmPlayerProgress::SendProgressRoutine"> SendProgressRoutine(LifeToken::Watch life,
                                                                                        std::string text);

  ZorbitLog::ZorLog log_{"ZorGm", ZorbitLog::DebugLevels::Debug};
  ProgressMap open_;
  ProgressMap closed_;
  std::vector<PlayerProgress> waiting_;
  bool trackProgress_ = false;
  bool persistent_ = false;
  platform::EventToken pauseToken_, focusToken_;
  LifeToken life_;
};

}  // namespace ZorbitGM
