/*
 * Gives each stored key its typed static property by expanding PlayerKeyList.h three times: into
 * rows of the key table, into enum values and into the property definitions. Properties hold no
 * values themselves; they read and write the stat store by key. A generated setter stores first,
 * then raises the key's event, then runs any follow-up write. The single instance owns the table
 * and the fallback date, and both are built on first use.
 */
#include "game/state/PlayerData.h"

#include <limits>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/state/BaseStat.h"
#include "game/state/DefaultLevelStrings.h"
#include "game/state/PlayerStats.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace Game::Scripts::Models {

namespace {

using Plugins::TolvStats::PlayerStats;
using Plugins::TolvStats::StatTable;
using namespace Plugins::TolvStats::Models;

constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int64_t kEnemyDeathDefaultAgeSeconds = 30 * 24 * 3600;

using std::chrono::system_clock;

// The calendar's time as a clock time; nothing when the clock cannot hold it (outside about
// 1678 to 2262).
std::optional<system_clock::time_point> ToTimePoint(int64_t unixSeconds) {
  using std::chrono::seconds;
  // The bounds are rounded inwards, the lowest up and the highest down, so a whole second that
  // passes the check converts to the clock's finer unit without overflow.
  const int64_t lowest = std::chrono::ceil<seconds>(system_clock::time_point::min()).time_since_epoch().count();
  const int64_t highest = std::chrono::floor<seconds>(system_clock::time_point::max()).time_since_epoch().count();
  if (unixSeconds < lowest || unixSeconds > highest) return std::nullopt;
  return system_clock::time_point(seconds(unixSeconds));
}

// Floors, so half a second before 1970 gives -1 and not 0.
int64_t ToUnixSeconds(system_clock::time_point time) {
  return std::chrono::floor<std::chrono::seconds>(time).time_since_epoch().count();
}

// The static inside the function is made on the first call, whatever the order of static
// initialisation elsewhere. Returning the pointer by reference lets ResetForTests empty it, after
// which Instance builds anew.
std::unique_ptr<PlayerData>& Slot() {
  static std::unique_ptr<PlayerData> instance;
  return instance;
}

template <class T>
T Read(std::string_view key) {
  return PlayerStats::Get<T>(key);
}
template <class T>
void Write(std::string_view key, T value) {
  PlayerStats::Set<T>(key, std::move(value));
}
template <class T>
ObservableList<T>& List(std::string_view key) {
  // Returns a reference into the store, so changes made through it reach the stored list.
  return PlayerStats::Get<ObservableList<T>>(key);
}

// ListStat takes its default as text, so the items are written as a JSON array here and parsed
// back there. No items give "[]".
std::string ArrayText(const std::vector<std::string>& items) {
  return nlohmann::json(items).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The stat of each kind of the key list, holding its default.
std::shared_ptr<BaseStat> MakeInt(int32_t min, int32_t max) { return std::make_shared<IntStat>(min, max); }
std::shared_ptr<BaseStat> MakeFloat(float min, float max) { return std::make_shared<FloatStat>(min, max); }
std::shared_ptr<BaseStat> MakeBool(bool value) { return std::make_shared<BoolStat>(value); }
std::shared_ptr<BaseStat> MakeText(const std::string& value) { return std::make_shared<StringStat>(value); }
std::shared_ptr<BaseStat> MakeDate(const std::string& text) { return MakeText(text); }
std::shared_ptr<BaseStat> MakeTextList(const std::vector<std::string>& items) {
  return std::make_shared<ListStat<std::string>>(ArrayText(items));
}
// A default of ["0"] is accepted as the integer 0, and the stat normalises its text to
// {"_list":[0]}.
std::shared_ptr<BaseStat> MakeIntList(const char* json) { return std::make_shared<ListStat<int32_t>>(json); }
std::shared_ptr<BaseStat> MakeAwardList(const char* json) { return std::make_shared<ListStat<::CpiTemplate::Game::Scripts::Behaviours::AwardObject::AwardObjectType::TypeObject>>(json); }

StatTable BuildTable(const DefaultLevelStrings& levels, const std::string& enemyLastDeathDefault) {
  StatTable t;
// The row's bracketed defaults become the call's arguments: CurrencyAmount expands to MakeInt (0,
// kIntMax). Rows name levels and enemyLastDeathDefault directly, so these parameters cannot be
// renamed here alone. The key list undefines PLAYER_STAT at its end, which is why each include
// defines it again.
#define PLAYER_STAT(Name, Kind, Default, Event) t.Add(std::string(StatKeys::Name), Make##Kind Default);
#include "game/state/PlayerKeyList.h"
  return t;
}

// Every key of the list, for the steps that follow a write.
enum class PlayerKey {
#define PLAYER_STAT(Name, ...) Name,
#include "game/state/PlayerKeyList.h"
};

// What a write does after its event: nothing, but for the two keys below.
template <PlayerKey>
void AfterWrite() {}
// These specialisations must come before the property definitions below, which use them. The flag
// is written only while it is still false, and its own setter has an empty follow-up, so the chain
// ends there.
template <>
void AfterWrite<PlayerKey::QueenSpeedUpgrade>() {
  if (!PlayerData::IsUpgradePopupTutorialShown()) PlayerData::SetIsUpgradePopupTutorialShown(true);
}
template <>
void AfterWrite<PlayerKey::QueenStrengthUpgrade>() {
  if (!PlayerData::FirstYellowGrassTutorial()) PlayerData::SetFirstYellowGrassTutorial(true);
}

// The change event of a key: none, one without arguments, or one carrying the stored value.
struct NoChangeEvent {};
constexpr NoChangeEvent NoEvent;
template <class Read>
void Announce(NoChangeEvent, Read) {}
template <class Read>
void Announce(platform::Event<>& event, Read) {
  event.Raise();
}
// Reads the value back after the store instead of passing on the setter's argument, so listeners
// get what was actually kept.
template <class T, class Read>
void Announce(platform::Event<T>& event, Read read) {
  event.Raise(read());
}
// NoEvent is a const object, so its decltype carries const, which must be stripped before the
// types can match.
template <class Event>
constexpr bool IsNoEvent = std::is_same_v<std::remove_cvref_t<Event>, NoChangeEvent>;

}  // namespace

// The date is set in the initialiser list because the table built in the body needs its text as a
// default. Milliseconds are cut to seconds and 2,592,000 seconds, 30 days, are taken off.
PlayerData::PlayerData()
    : defaultEnemyLastDeathTime_(
          *ToTimePoint(platform::Clock::UtcNowMs() / 1000 - kEnemyDeathDefaultAgeSeconds)) {
  stats_ = BuildTable(DefaultLevelStrings::Load(DefaultLevelStrings::FilePath()),
                      platform::Clock::FormatIsoUtc(ToUnixSeconds(defaultEnemyLastDeathTime_)));
}

PlayerData& PlayerData::Instance() {
  std::unique_ptr<PlayerData>& slot = Slot();
  // The constructor is private, so std::make_unique could not call it.
  if (!slot) slot.reset(new PlayerData());
  return *slot;
}

StatTable& PlayerData::Stats() { return Instance().stats_; }

void PlayerData::FireAwardTaken(int32_t index) { AwardTaken.Raise(index); }

// The store is reset before the instance that owns the key table is destroyed. Clearing the events
// drops their listeners, so a test must subscribe again afterwards. An event added to the class
// must be added here too.
void PlayerData::ResetForTests() {
  PlayerStats::Reset();
  Slot().reset();
  for (platform::Event<>* e : {&CurrencyAmountChanged, &PlayerLevelChanged, &QueenSpeedChanged, &QueenRallyChanged,
                               &QueenStrengthChanged, &QueenCapacityChanged, &WiderKnivesTakenFirstTime,
                               &InfiniteCapacityTakenFirstTime, &SellIncreasedTakenFirstTime})
    e->Clear();
  // These two carry an argument, so their types do not fit the pointer array above.
  SoundStatusChanged.Clear();
  AwardTaken.Clear();
}

std::chrono::system_clock::time_point PlayerData::EnemyLastDeathTime() {
  std::string text = Read<std::string>(StatKeys::EnemyLastDeathTime);
  int64_t unixSeconds = 0;
  // Two failures lead to the fallback: text that does not parse, and a date that parses but lies
  // beyond the clock's range, such as year 9999. The stored text is left alone, so the warning
  // repeats on each read until a usable date is written. The fallback is fixed when the instance
  // is made, so repeated reads agree.
  if (platform::Clock::ParseIsoUtc(text, unixSeconds))
    if (std::optional<system_clock::time_point> time = ToTimePoint(unixSeconds)) return *time;
  system_clock::time_point fallback = Instance().defaultEnemyLastDeathTime_;
  platform::Log::Warning("[PlayerData] : EnemyLastDeathTime holds \"" + text + "\", which is not a usable date; using " +
                         platform::Clock::FormatIsoUtc(ToUnixSeconds(fallback)) + ".");
  return fallback;
}

void PlayerData::SetEnemyLastDeathTime(std::chrono::system_clock::time_point value) {
  // Fractions of a second are lost: 11:41:28.9 reads back as 11:41:28.
  Write<std::string>(StatKeys::EnemyLastDeathTime, platform::Clock::FormatIsoUtc(ToUnixSeconds(value)));
}

// The order matters: listeners run after the store and so see the new value, and the follow-up
// comes after them. The getter is handed over as a function, called only for events that carry a
// value.
#define PLAYER_DEFINE_VALUE(Type, Name, Event)                    \
  Type PlayerData::Name() { return Read<Type>(StatKeys::Name); } \
  void PlayerData::Set##Name(Type value) {                       \
    Write<Type>(StatKeys::Name, std::move(value));               \
    Announce(Event, &PlayerData::Name);                          \
    AfterWrite<PlayerKey::Name>();                               \
  }
// Dates are written out above.
#define PLAYER_DEFINE_DATE(Type, Name, Event) static_assert(IsNoEvent<decltype(Event)>, #Name ": a date raises no event");
// Lists get no setter. A row that names an event for a list stops the build, since no code here
// would raise it.
#define PLAYER_DEFINE_LIST(Type, Name, Event)                                   \
  static_assert(IsNoEvent<decltype(Event)>, #Name ": a list raises no event"); \
  ObservableList<Type>& PlayerData::Name() { return List<Type>(StatKeys::Name); }
// The default is dropped here because only the table uses it; Kind selects which of the three
// macros above defines the property.
#define PLAYER_STAT(Name, Kind, Default, Event) PLAYER_STAT_KIND(Kind, PLAYER_DEFINE, Name, Event)
#include "game/state/PlayerKeyList.h"
#undef PLAYER_DEFINE_VALUE
#undef PLAYER_DEFINE_DATE
#undef PLAYER_DEFINE_LIST

}  // namespace Game::Scripts::Models
