#include "game/state/PlayerStats.h"

#include <cstdlib>

#include "framework/timers/CoroutineController.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/routines/Routine.h"

namespace Plugins::TolvStats {

namespace {

platform::NamedRoutine<"PlayerStats::SaveTimerCoroutine"> SaveTimerCoroutine(float intervalSeconds,
                                                                             std::function<void()> save) {
  for (;;) {
    save();
    co_yield platform::WaitForSecondsRealtime(intervalSeconds);
  }
}

// A routine of the timer host, registered under its generated key (no override, no finish
// callback), so a second Initialize does not start a second autosave.
void StartAutosaveRoutine(float intervalSeconds, std::function<void()> save) {
  ZorbitCoroutine::CoroutineController::StartCoroutine(SaveTimerCoroutine(intervalSeconds, std::move(save)));
}

struct State {
  StatTable table;
  bool dropped = false;  // the stored data was deleted: no stat is written back
  PlayerStats::AutosaveStarter autosaveStarter = StartAutosaveRoutine;
};

State& Current() {
  static State state;
  return state;
}

// The text every line of the store begins with: its component name.
constexpr std::string_view kLinePrefix = "[PlayerStats] : ";

std::string Line(std::string_view text) {
  std::string line(kLinePrefix);
  line += text;
  return line;
}

// The culture the environment asks for, as a culture name ("de-DE"); empty for the invariant
// C/POSIX locale.
std::string CurrentCultureName() {
  const char* value = nullptr;
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    value = std::getenv(variable);
    if (value && *value) break;
  }
  std::string name = value ? value : "";
  name = name.substr(0, name.find_first_of(".@"));
  if (name == "C" || name == "POSIX") return {};
  for (char& c : name)
    if (c == '_') c = '-';
  return name;
}

}  // namespace

void PlayerStats::SetAutosaveStarter(AutosaveStarter starter) {
  Current().autosaveStarter = starter ? std::move(starter) : StartAutosaveRoutine;
}

void PlayerStats::Initialize(const StatTable& table) {
  State& state = Current();
  state.table = table;
  state.dropped = false;
  platform::PrefsStore& store = platform::Prefs::Instance();
  for (const StatTable::Entry& entry : state.table) {
    if (!store.HasKey(entry.key)) {
      entry.stat->Write(store, entry.key);  // first run: the default, not through the dirty flag
    } else if (!entry.stat->Load(store, entry.key)) {
      // The stored entry stays as it is; the stat keeps its default until it changes.
      platform::Log::Warning(Line(entry.key + " can not be represented as string with current language info. Culture: " +
                                  CurrentCultureName()));
    }
  }
  store.Save();
  if (state.autosaveStarter) state.autosaveStarter(AutosaveIntervalSeconds, [] { SaveDirtyStats(); });
}

bool PlayerStats::HasStat(std::string_view key) { return Current().table.Contains(key); }

void PlayerStats::SaveDirtyStats() {
  platform::PrefsStore& store = platform::Prefs::Instance();
  const bool dropped = Current().dropped;
  for (const StatTable::Entry& entry : Current().table) {
    if (!entry.stat->IsDirty()) continue;
    if (!dropped) entry.stat->Write(store, entry.key);
    entry.stat->SetIsDirty(false);
  }
  store.Save();
}

void PlayerStats::DropUnsavedChanges() {
  Current().dropped = true;
  for (const StatTable::Entry& entry : Current().table) entry.stat->SetIsDirty(false);
}

void PlayerStats::OnAppQuit() { SaveDirtyStats(); }

void PlayerStats::OnPauseStateChanged(bool paused) {
  if (paused) SaveDirtyStats();
}

const StatTable& PlayerStats::Table() { return Current().table; }

void PlayerStats::Reset() { Current() = State{}; }

namespace {
std::string MissingText(std::string_view key) {
  std::string text(key);
  text += " does NOT exist in DefaultPlayerStats.";
  return text;
}
}  // namespace

void PlayerStats::LogMissing(std::string_view key) { platform::Log::Error(Line(MissingText(key))); }

Models::BaseStat& PlayerStats::StatOf(std::string_view key) {
  Models::BaseStat* stat = Current().table.Find(key);
  if (!stat) {
    LogMissing(key);
    throw std::out_of_range(MissingText(key));
  }
  return *stat;
}

bool PlayerStats::BoundOf(std::string_view key, bool max, double* bound) {
  Models::BaseStat& stat = StatOf(key);
  if (auto* i = dynamic_cast<Models::IntStat*>(&stat)) {
    *bound = max ? i->Max : i->Min;
    return true;
  }
  if (auto* f = dynamic_cast<Models::FloatStat*>(&stat)) {
    *bound = max ? f->Max : f->Min;
    return true;
  }
  return false;
}

void PlayerStats::ThrowNotNumerical(const char* typeName) {
  throw CustomStatException(std::string("Given Type: ") + typeName + " is NOT numerical");
}

}  // namespace Plugins::TolvStats
