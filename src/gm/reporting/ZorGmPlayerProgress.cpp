/*
 * Moves progress steps through three collections: open_ holds steps being timed, closed_ the batch
 * to post, and waiting_ the steps closed while a post is running. StopProgress finalises an open
 * step and passes it to Deliver, which stores it in the preferences before SendProgress starts the
 * routine. The answer either clears closed_ or schedules a retry, and waiting_ is then merged in
 * for the next post. Pause and focus events stop and restart the open stopwatches. Delayed
 * callbacks check a life watch first, since the object may be destroyed in the meantime.
 */
#include "gm/reporting/ZorGmPlayerProgress.h"

#include <algorithm>
#include <cstdint>

#include "framework/timers/CoroutineController.h"
#include "gm/client/ZorGm.h"
#include "gm/client/ZorGmControllerBase.h"
#include "gm/client/ZorGmHelper.h"
#include "gm/reporting/GmPost.h"
#include "platform/core/NumberText.h"
#include "platform/prefs/Prefs.h"

namespace ZorbitGM {
namespace {

using platform::NumberText;
using ZorbitCoroutine::CoroutineController;

constexpr const char* kGameStart = "GameStart";

// Sums in 64 bits and clamps, so a total near the limit stops there instead of wrapping:
// 2147483600 + 100 gives 2147483647.
int32_t SaturatingAdd(int32_t a, int64_t b) {
  return static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(a) + b, INT32_MIN, INT32_MAX));
}

// An absent field is 0, while a fraction, a text or 3000000000 gives nullopt, which makes FromJson
// reject the record.
std::optional<int32_t> IntField(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end()) return 0;
  if (!it->is_number_integer()) return std::nullopt;
  const int64_t v = it->get<int64_t>();
  if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(v);
}

}  // namespace

// ---------------- PlayerProgress ----------------

PlayerProgress::PlayerProgress(std::string name, float startingDuration)
    : stepName(std::move(name)), startingDuration_(startingDuration) {
  stopwatch_.Start();
}

std::string PlayerProgress::Key() const { return stepName + NumberText::Int(status); }

void PlayerProgress::Pause() {
  if (stopwatch_.IsRunning()) stopwatch_.Stop();
}

void PlayerProgress::Resume() {
  if (!stopwatch_.IsRunning()) stopwatch_.Start();
}

// Resets the stopwatch after adding its time, so the next save counts only new time. A step
// credited with 12.4 seconds and saved after 3500 ms gets 4 + 12 = 16; another 2000 ms of running
// makes it 18, because the starting credit is added once. Timing goes on only after a Resume.
void PlayerProgress::SaveDuration() {
  stopwatch_.Stop();
  int64_t add = GmPost::RoundedSeconds(stopwatch_.ElapsedMilliseconds());
  if (!startingDurationSaved_) {
    startingDurationSaved_ = true;
    add += static_cast<int64_t>(NumberText::RoundHalfToEven(static_cast<double>(startingDuration_)));
  }
  stepDuration = SaturatingAdd(stepDuration, add);
  stopwatch_.Reset();
}

void PlayerProgress::Finalize(int32_t finalStatus) {
  status = finalStatus;
  stepCount = 1;
  SaveDuration();
}

nlohmann::ordered_json PlayerProgress::ToJson() const {
  nlohmann::ordered_json value;
  value["stepName"] = stepName;
  value["stepCount"] = stepCount;
  value["stepDuration"] = stepDuration;
  value["status"] = status;
  return value;
}

std::optional<PlayerProgress> PlayerProgress::FromJson(const nlohmann::json& value) {
  if (!value.is_object()) return std::nullopt;
  PlayerProgress step;
  auto name = value.find("stepName");
  if (name != value.end() && name->is_string()) step.stepName = name->get<std::string>();
  auto count = IntField(value, "stepCount");
  auto duration = IntField(value, "stepDuration");
  auto status = IntField(value, "status");
  if (!count || !duration || !status) return std::nullopt;
  step.stepCount = *count;
  step.stepDuration = *duration;
  step.status = *status;
  // A record read back has had its starting duration credited already.
  step.startingDurationSaved_ = true;
  return step;
}

// ---------------- ProgressMap ----------------

PlayerProgress* ProgressMap::Find(std::string_view key) {
  // The pointer refers into the vector, so it may dangle after an Add or Remove.
  for (auto& [k, v] : items_)
    if (k == key) return &v;
  return nullptr;
}

const PlayerProgress* ProgressMap::Find(std::string_view key) const {
  for (const auto& [k, v] : items_)
    if (k == key) return &v;
  return nullptr;
}

bool ProgressMap::Remove(std::string_view key) {
  for (auto it = items_.begin(); it != items_.end(); ++it)
    if (it->first == key) {
      items_.erase(it);
      return true;
    }
  return false;
}

// Two closings of L001 with status 1, lasting 30 and 45 seconds, become one record under L0011
// with count 2 and duration 75. The key is computed from the step's own fields.
void ProgressMap::Merge(const PlayerProgress& step) {
  const std::string key = step.Key();
  if (PlayerProgress* existing = Find(key)) {
    existing->stepCount = SaturatingAdd(existing->stepCount, step.stepCount);
    existing->stepDuration = SaturatingAdd(existing->stepDuration, step.stepDuration);
    return;
  }
  Add(key, step);
}

std::string ProgressMap::ToText() const {
  nlohmann::ordered_json keys = nlohmann::ordered_json::array();
  nlohmann::ordered_json values = nlohmann::ordered_json::array();
  for (const auto& [k, v] : items_) {
    keys.push_back(k);
    values.push_back(v.ToJson());
  }
  nlohmann::ordered_json root;
  root["m_keys"] = std::move(keys);
  root["m_values"] = std::move(values);
  return root.dump();
}

std::optional<ProgressMap> ProgressMap::FromText(std::string_view text) {
  nlohmann::json root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (!root.is_object()) return std::nullopt;
  auto keys = root.find("m_keys");
  auto values = root.find("m_values");
  ProgressMap map;
  if (keys == root.end() && values == root.end()) return map;
  if (keys == root.end() || values == root.end() || !keys->is_array() || !values->is_array() ||
      keys->size() != values->size())
    return std::nullopt;
  for (size_t i = 0; i < keys->size(); ++i) {
    if (!(*keys)[i].is_string()) return std::nullopt;
    auto step = PlayerProgress::FromJson((*values)[i]);
    if (!step) return std::nullopt;
    const std::string key = (*keys)[i].get<std::string>();
    if (map.Find(key)) continue;  // a key appears once
    map.Add(key, std::move(*step));
  }
  return map;
}

// ---------------- ZorGmPlayerProgress ----------------

ZorGmPlayerProgress::ZorGmPlayerProgress(bool persistent) : persistent_(persistent) {
  // Callbacks registered here may run after the object is gone, so each tests this watch before
  // touching a member.
  const LifeToken::Watch life = life_.watch();
  ZorGm::DoAfterInitialized([this, life] {
    if (LifeToken::Alive(life)) trackProgress_ = ZorGm::GameSettings().TrackProgress();
  });
  pauseToken_ = ZorGmControllerBase::PauseStateChanged.Subscribe([this, life](bool paused) {
    if (!LifeToken::Alive(life)) return;
    if (paused)
      PauseAll();
    else
      ResumeAll();
  });
  focusToken_ = ZorGmControllerBase::FocusStateChanged.Subscribe([this, life](bool hasFocus) {
    if (!LifeToken::Alive(life)) return;
    if (hasFocus)
      ResumeAll();
    else
      PauseAll();
  });

  auto& prefs = platform::Prefs::Instance();
  // GameStart is opened again on each launch until CloseGameStartIfOpen has set the flag to 1.
  if (prefs.GetInt(kProgressGameStartKey, 0) != 1) StartProgress(kGameStart);
  if (prefs.HasKey(kPlayerProgressKey)) {
    if (auto stored = ProgressMap::FromText(prefs.GetString(kPlayerProgressKey))) {
      for (const auto& [key, step] : stored->Items()) closed_.Merge(step);
    } else {
      log_.Warning("The stored progress steps cannot be read; they are dropped.");
    }
    SendProgress();
  }
  // Restored steps have a stopped stopwatch. They run again on the next ResumeAll, or when a start
  // with the same name reaches AddOpenStep.
  if (persistent_ && prefs.HasKey(kNonFinalizedPlayerProgressKey)) {
    if (auto stored = ProgressMap::FromText(prefs.GetString(kNonFinalizedPlayerProgressKey)))
      open_ = std::move(*stored);
    else
      log_.Warning("The stored open progress steps cannot be read; they are dropped.");
  }
}

ZorGmPlayerProgress::~ZorGmPlayerProgress() {
  ZorGmControllerBase::PauseStateChanged.Unsubscribe(pauseToken_);
  ZorGmControllerBase::FocusStateChanged.Unsubscribe(focusToken_);
}

// 7 gives L007, 45 gives L045 and 1234 gives L1234.
std::string ZorGmPlayerProgress::StepName(int32_t level) {
  std::string digits = NumberText::Int(level);
  while (digits.size() < 3) digits.insert(digits.begin(), '0');
  return "L" + digits;
}

std::string ZorGmPlayerProgress::CurrentStepName() const {
  return StepName(platform::Prefs::Instance().GetInt(kProgressLevelKey, 1));
}

// On false, name is left as it was and the callers do nothing further; warn changes just the log
// severity.
bool ZorGmPlayerProgress::LevelStep(int32_t level, std::string& name, bool warn) const {
  if (level < 1) {
    if (warn)
      log_.Warning("Level can NOT be lower than 1!");
    else
      log_.Error("Level can NOT be lower than 1!");
    return false;
  }
  name = StepName(level);
  return true;
}

void ZorGmPlayerProgress::PauseAll() {
  // Saving comes first and already stops each stopwatch while folding its time into stepDuration,
  // so the stored text is up to date if the application is killed while paused. Without
  // persistence, Pause just stops the stopwatch and its reading is kept for a later save.
  if (persistent_) SaveNonFinalizedProgress();
  for (auto& [name, step] : open_.Items()) step.Pause();
}

void ZorGmPlayerProgress::ResumeAll() {
  for (auto& [name, step] : open_.Items()) step.Resume();
}

void ZorGmPlayerProgress::CloseGameStartIfOpen() {
  if (platform::Prefs::Instance().GetInt(kProgressGameStartKey, 0) == 1) return;
  // The flag is set even if GameStart is not open and StopProgress only warns, so closing it is
  // attempted once.
  GmPost::StoreInt(kProgressGameStartKey, 1);
  StopProgress(kGameStart, 1);
}

// ---- opening ----

void ZorGmPlayerProgress::StartProgress(const std::string& stepName) {
  if (stepName.empty()) {
    log_.Error("Progress can not be started, name is empty or null");
    return;
  }
  if (stepName != kGameStart) CloseGameStartIfOpen();
  PlayerProgress step(stepName, 0);
  log_.Debug("Progress Started: " + stepName);
  AddOpenStep(std::move(step));
}

void ZorGmPlayerProgress::StartProgress() { StartProgress(CurrentStepName()); }

void ZorGmPlayerProgress::StartProgress(int32_t level) {
  std::string name;
  if (LevelStep(level, name)) StartProgress(name);
}

void ZorGmPlayerProgress::StartProgressWithDuration(const std::string& stepName, float seconds) {
  PlayerProgress step(stepName, seconds);
  log_.Debug("Progress Started: " + stepName);
  AddOpenStep(std::move(step));
}

void ZorGmPlayerProgress::StartProgressWithDuration(float seconds) { StartProgressWithDuration(CurrentStepName(), seconds); }

void ZorGmPlayerProgress::StartProgressWithDuration(int32_t level, float seconds) {
  std::string name;
  if (!LevelStep(level, name)) return;
  CloseGameStartIfOpen();
  StartProgressWithDuration(name, seconds);
}

void ZorGmPlayerProgress::AddOpenStep(PlayerProgress step) {
  // A name can be open only once. In persistent mode the step may have been restored from an
  // earlier launch, so it runs on. In either mode the new step and its starting credit are
  // discarded.
  if (PlayerProgress* existing = open_.Find(step.stepName)) {
    if (persistent_)
      existing->Resume();
    else
      log_.Warning("Same progress with key: " + step.stepName + "is ALREADY being tracked!");
    return;
  }
  // Copied first, because the order in which arguments are evaluated is unspecified and step could
  // be moved from before its name is read.
  const std::string name = step.stepName;
  open_.Add(name, std::move(step));
}

// Logs a miss twice, once under this function's name and once under the calling operation. The
// returned pointer refers into open_ and must not be used after a step is added or removed.
PlayerProgress* ZorGmPlayerProgress::GetNonFinalizedProgress(const std::string& name, const char* operation) {
  if (PlayerProgress* step = open_.Find(name)) return step;
  const std::string text = "Player progress with key " + name + " does NOT exist!";
  log_.Warning(text, "GetNonFinalizedProgress");
  log_.Warning(text, operation);
  return nullptr;
}

// ---- pausing ----

void ZorGmPlayerProgress::PauseProgress(const std::string& stepName) {
  if (PlayerProgress* step = GetNonFinalizedProgress(stepName, "PauseProgress")) step->Pause();
}

void ZorGmPlayerProgress::PauseProgress() { PauseProgress(CurrentStepName()); }

void ZorGmPlayerProgress::PauseProgress(int32_t level) {
  std::string name;
  if (LevelStep(level, name, /*warn=*/true)) PauseProgress(name);
}

void ZorGmPlayerProgress::ResumeProgress(const std::string& stepName) {
  if (PlayerProgress* step = GetNonFinalizedProgress(stepName, "ResumeProgress")) step->Resume();
}

void ZorGmPlayerProgress::ResumeProgress() { ResumeProgress(CurrentStepName()); }

void ZorGmPlayerProgress::ResumeProgress(int32_t level) {
  std::string name;
  if (LevelStep(level, name)) ResumeProgress(name);
}

// ---- closing ----

void ZorGmPlayerProgress::StopProgress(const std::string& stepName, int32_t status) {
  if (status < 0 || status > 2) {
    log_.Error(
        "Stop progress could not be initiated. Please send one of the following options as status parameter:\n"
        "- 0: Player failed the level.\n- 1: Player succeeded the level.\n"
        "- 2: Player failed the level, but still increase the player's level in GM.");
    return;
  }
  PlayerProgress* open = GetNonFinalizedProgress(stepName, "StopProgress");
  if (!open) return;
  log_.Debug("Progress Stopped.Name:" + stepName + " Status:" + NumberText::Int(status));
  // Moved out before Remove, which destroys the entry that open points to.
  PlayerProgress step = std::move(*open);
  open_.Remove(stepName);
  // Status 2 is recorded as 0: L001 stopped with 2 is merged under L0010, yet the level counter
  // below still advances, say from 1 to 2.
  step.Finalize(status == 1 ? 1 : 0);
  Deliver(std::move(step));
  if ((status == 1 || status == 2) && stepName.find('L') != std::string::npos) {
    auto& prefs = platform::Prefs::Instance();
    const int32_t level = prefs.GetInt(kProgressLevelKey, 1);
    // At INT32_MAX the counter stays put, since adding 1 would overflow.
    if (level < INT32_MAX) GmPost::StoreInt(kProgressLevelKey, level + 1);
  }
}

void ZorGmPlayerProgress::StopProgress(int32_t status) { StopProgress(CurrentStepName(), status); }

void ZorGmPlayerProgress::StopProgress(int32_t level, int32_t status) {
  std::string name;
  if (LevelStep(level, name)) StopProgress(name, status);
}

void ZorGmPlayerProgress::SaveNonFinalizedProgress() {
  for (auto& [name, step] : open_.Items()) step.SaveDuration();
  GmPost::StoreText(kNonFinalizedPlayerProgressKey, open_.ToText());
}

// ---- delivery ----

void ZorGmPlayerProgress::Deliver(PlayerProgress step) {
  // closed_ is the batch a running post has already copied into its request, and an accepted
  // answer clears it whole. A step merged into it now would be erased unsent, so it is held in
  // waiting_ instead.
  if (CoroutineController::IsCoroutineRunning(kSendProgressKey)) {
    waiting_.push_back(std::move(step));
    StoreUndelivered();
    return;
  }
  closed_.Merge(step);
  StoreUndelivered();
  SendProgress();
}

// Closed and waiting steps alike stay stored until delivered, so a kill during a post loses none.
void ZorGmPlayerProgress::StoreUndelivered() {
  // Merged into a copy, so that closed_ still matches the batch being posted.
  ProgressMap undelivered = closed_;
  for (const auto& step : waiting_) undelivered.Merge(step);
  if (undelivered.Empty()) {
    GmPost::Delete(kPlayerProgressKey);
    return;
  }
  GmPost::StoreText(kPlayerProgressKey, undelivered.ToText());
}

void ZorGmPlayerProgress::DeleteStoredProgress() {
  GmPost::Delete(kPlayerProgressKey);
  if (persistent_) GmPost::Delete(kNonFinalizedPlayerProgressKey);
}

void ZorGmPlayerProgress::SendProgress() {
  if (closed_.Empty()) {
    log_.Warning("PlayerProgressCollection is EMPTY", "SendProgress");
    return;
  }
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& [key, step] : closed_.Items()) list.push_back(step.ToJson());
  nlohmann::ordered_json collection;
  collection["ProgressList"] = std::move(list);
  CoroutineController::StartCoroutine(SendProgressRoutine(life_.watch(), collection.dump()), kSendProgressKey);
}

// Parameters are taken by value, since the coroutine can outlive the call that started it and
// references could dangle.
platform::NamedRoutine<"ZorGmPlayerProgress::SendProgressRoutine"> ZorGmPlayerProgress::SendProgressRoutine(
    LifeToken::Watch life, std::string text) {
  if (!ZorGm::IsInitialized()) {
    log_.Warning("ZorGm is NOT Initialized yet!");
    // The send is put off, not lost: SendProgress builds a new batch then, which also holds steps
    // closed in the meantime.
    ZorGm::DoAfterInitialized([this, life] {
      if (LifeToken::Alive(life)) SendProgress();
    });
    StoreUndelivered();
    co_return;
  }
  // With tracking disabled, open, closed and waiting steps are all dropped, in memory and in the
  // preferences.
  if (!trackProgress_) {
    log_.Warning("Player Progress is disabled in GM. Please enable it.");
    waiting_.clear();
    open_.Clear();
    closed_.Clear();
    DeleteStoredProgress();
    co_return;
  }
  // {"ProgressList":[...]} becomes the bare list.
  const std::string marker = "\"ProgressList\":";
  // Erasing the marker leaves {[...]}, and cutting off the first and last character then leaves
  // [...].
  for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at)) text.erase(at, marker.size());
  const std::string progress = text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string();

  platform::FormFields form = ZorGm::CreateRequest();
  form.Add("playerId", NumberText::Int(ZorGm::PlayerId));
  form.Add("progress", progress);
  auto operation = ZorGm::PostToTracker("/updatePlayerProgress", form, 30);
  log_.Debug("Sending UpdatePlayerProgress request");
  platform::Wait answered = platform::WaitFor(operation);
  co_yield std::move(answered);
  // The object may have been destroyed during the wait, so this test must come before any member
  // is used.
  if (!LifeToken::Alive(life)) co_return;

  const platform::HttpResult& result = operation->Result();
  nlohmann::json answer;
  ZorGmHelper::GetServerResult(result.Completed() ? result.body : std::string(), answer, ZorGm::Redact);
  // An answer that is not a JSON object, or a ServerReturnCode of -1, means retry. An object with
  // another code or none counts as delivered, even when the HTTP status is not 200, which is then
  // only logged.
  bool retry = !answer.is_object();
  if (!retry) {
    auto code = answer.find("ServerReturnCode");
    retry = code != answer.end() && NumberText::ParseInt32(ZorGmHelper::TextOf(*code)) == -1;
  }
  const std::string rejected = "UpdatePlayerProgress REJECTED! responseCode: " + NumberText::Int(result.status) +
                               " errorCode: " + ZorGm::Redact(result.body);
  if (retry) {
    log_.Warning(rejected);
    const LifeToken::Watch retryLife = life;
    // closed_ is left as it is, so the retry sends it again together with steps merged since.
    CoroutineController::DoAfterGivenTime(
        RetryInterval,
        [this, retryLife] {
          if (LifeToken::Alive(retryLife)) SendProgress();
        },
        std::string(kRetrySendProgressKey), /*overrideIfExists=*/true);
  } else {
    if (result.status != 200) log_.Warning(rejected);
    // Clearing must come before the merge below, or steps from waiting_ would be erased unsent.
    closed_.Clear();
    if (persistent_) GmPost::Delete(kNonFinalizedPlayerProgressKey);
  }
  for (auto& step : waiting_) {
    log_.Debug("Adding Waiting Progress: " + step.Key() + " to Finalized Dictionary");
    closed_.Merge(step);
  }
  waiting_.clear();
  StoreUndelivered();
  // This routine still runs under kSendProgressKey here, so the next post is started one fixed
  // step later. When a retry is due, the timer above does the sending instead.
  if (!retry && !closed_.Empty()) {
    CoroutineController::DoAfterFixedUpdate([this, life] {
      if (LifeToken::Alive(life)) SendProgress();
    });
  }
}

}  // namespace ZorbitGM
