// The player's key table, first-run defaults, the property events and side effects, dates, a
// round trip of every key through the file-backed store, and the first-run store file against
// rows recorded from an earlier build.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/state/DefaultLevelStrings.h"
#include "game/state/PlayerData.h"
#include "game/state/PlayerStats.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "support/CommaLocale.h"
#include "support/TempDir.h"

namespace {

using namespace Game::Scripts::Models;
using namespace Plugins::TolvStats;
using namespace Plugins::TolvStats::Models;
using platform::LogCapture;
using platform::LogChannel;
using platform::Prefs;
using platform::PrefKind;
using TypeObject = CpiTemplate::Game::Scripts::Behaviours::AwardObject::AwardObjectType::TypeObject;

// Drives the player's stats from table to store and back, using a fixed set of assets for the
// level defaults. Each test begins with a fresh table and an empty store, may put entries into the
// store, then calls Start, which loads what is stored and writes defaults for the rest. After that
// the typed properties can be used: a write changes the stat and raises the property's event, and
// SaveDirtyStats carries changed stats to the store. The table, the store, the clock and the
// events are shared by the whole process, so every test must leave them as it found them.
const std::string kFixtureAssets = std::string(COLONY_SOURCE_DIR) + "/tests/game/state/fixtures";

// Gives each test its own starting state. Start is not part of SetUp, because some tests fill the
// store, swap it or check the table before the stats are initialised.
class PlayerDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The table takes its level defaults from the assets folder, so the folder is chosen before
    // the table is reset.
    platform::SetAssetsDir(kFixtureAssets);
    // A reset Prefs gives an in-memory store, so a test touches no file unless it installs a
    // file-backed store itself.
    Prefs::Reset();
    PlayerData::ResetForTests();
  }
  void TearDown() override {
    PlayerData::ResetForTests();
    Prefs::Reset();
    platform::SetAssetsDir("");
  }
  static void Start() { PlayerStats::Initialize(PlayerData::Stats()); }
};

// The kind of a stat and its bound or default, as the key table gives it.
std::string Describe(BaseStat& stat) {
  // The casts find the number and bool stats first. An integer with minimum and default 10 becomes
  // "int min 10 max 2147483647 = 10".
  if (auto* i = dynamic_cast<IntStat*>(&stat)) return "int min " + std::to_string(i->Min) + " max " + std::to_string(i->Max) + " = " + std::to_string(i->Current);
  if (auto* f = dynamic_cast<FloatStat*>(&stat)) return "float [" + std::to_string(f->Min) + ", " + std::to_string(f->Max) + "] = " + std::to_string(f->Current);
  if (auto* b = dynamic_cast<BoolStat*>(&stat)) return std::string("bool = ") + (b->Current ? "true" : "false");
  // List stats are told apart by the type they report, because their values are all held as text.
  std::string kind = stat.GetStatType() == typeid(ObservableList<int32_t>)            ? "ints"
                     : stat.GetStatType() == typeid(ObservableList<std::string>)      ? "texts"
                     : stat.GetStatType() == typeid(ObservableList<TypeObject>)  ? "awards"
                                                                                       : "text";
  // Both plain texts and lists are read through StringStat here. A new kind of stat that is not a
  // StringStat would make this cast throw, so it needs its own branch above.
  return kind + " = " + dynamic_cast<StringStat&>(stat).Current;
}

TEST_F(PlayerDataTest, TheTableHoldsTheFiftyEightKeysInOrderWithTheirKindsAndDefaults) {
  const std::string I = "int min ", M = " max 2147483647 = ";
  // One argument serves as both minimum and default, which holds for every integer key in the
  // table: integer(10) means the value starts at 10 and cannot go below it.
  auto integer = [&](int v) { return I + std::to_string(v) + M + std::to_string(v); };
  const std::string no = "bool = false", empty = " = {\"_list\":[]}";
  // An empty description means that only the key and its place are checked. It is used for the
  // level texts, which depend on the assets, and for the enemy time, which depends on the clock.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"CurrencyAmount", integer(0)}, {"PlayerLevel", integer(1)}, {"FirstLevelCompleted", no},
      {"Vibration", "bool = true"}, {"LevelDataCopied", no}, {"DefaultLevelData", ""}, {"DefaultLevelObjectData", ""},
      {"LevelData", ""}, {"LevelObjectData", ""}, {"DefaultLevelData15", ""}, {"DefaultLevelObjectData15", ""},
      {"LevelData15", ""}, {"LevelObjectData15", ""}, {"LevelData18", ""}, {"DefaultLevelData18", ""},
      {"LevelData18Loaded", no}, {"WorkerCount", integer(0)}, {"WorkerSpeedUpgrade", integer(0)},
      {"WorkerStrengthUpgrade", integer(0)}, {"WorkerCapacityUpgrade", integer(0)}, {"WorkerIncomeUpgrade", integer(0)},
      {"QueenSpeedUpgrade", integer(0)}, {"QueenRallyWorkersUpgrade", integer(0)}, {"QueenStrengthUpgrade", integer(0)},
      {"QueenCapacityUpgrade", integer(0)}, {"QueenIncomeUpgrade", integer(0)}, {"SpikeAmount", integer(0)},
      {"SpikeSize", integer(0)}, {"BladeRotationSpeed", integer(0)}, {"BladeEnlarge", integer(0)},
      {"TraveledMapIds", "ints = {\"_list\":[0]}"}, {"OpenedMapIds", "ints" + empty}, {"CurrentMapId", integer(1)},
      {"OpenedMapOpenedStarIndexes", "texts" + empty}, {"MapTutorialShown", no}, {"LastOpenedLevelId", integer(1)},
      {"PlayerProgressLevel", integer(1)}, {"FirstPlayerProgressInitialize", no},
      {"PlayerProgressThreshold", integer(10)}, {"CollectedAwards", "awards" + empty}, {"StartWithNextLevel", no},
      {"UpgradeTutorialShown", no}, {"MapTravelDurationMinutes", "ints" + empty},
      {"MapTravelDurationSeconds", "ints" + empty}, {"EnemyLastDeathTime", ""}, {"IsKnivesPowerUpTaken", no},
      {"IsBasketPowerUpTaken", no}, {"IsSpecialSellTaken", no}, {"IsUpgradePopupTutorialShown", no},
      {"IsMapHandTutorialShown", no}, {"CapacityNavigationDisplayCount", integer(1)},
      {"OnPauseCollectedMoney", integer(0)}, {"SoundEnabled", no}, {"BrokenFenceIds", "ints" + empty},
      {"CheckGameOverPanelCoin", integer(0)}, {"FirstYellowGrassTutorial", no},
      {"SellQualityRemainingDuration", "float [0.000000, 2147483648.000000] = 0.000000"},
      {"RewardedWatchCount", integer(0)}};
  // Both sizes are asserted because the loop walks the table and indexes the expected rows with
  // the same counter.
  ASSERT_EQ(expected.size(), 58u);
  ASSERT_EQ(PlayerData::Stats().size(), 58u);
  size_t i = 0;
  for (const auto& entry : PlayerData::Stats()) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(entry.key, expected[i].first);
    if (!expected[i].second.empty()) {
      EXPECT_EQ(Describe(*entry.stat), expected[i].second);
    }
    ++i;
  }
  EXPECT_EQ(StatKeys::CheckGameOverPanelCoin, "CheckGameOverPanelCoin");
}

TEST_F(PlayerDataTest, TheLevelDefaultsComeFromTheAssetsFile) {
  // The file is loaded a second time, apart from the table, so the expected values do not come
  // from the code under test.
  DefaultLevelStrings shipped = DefaultLevelStrings::Load(DefaultLevelStrings::FilePath());
  // Without this an unreadable file would give empty lists on both sides, and the comparisons
  // would pass.
  ASSERT_EQ(shipped.DefaultLevelData.size(), 8u);
  Start();
  // The working copies LevelData and LevelData15 start with the same items as their defaults, and
  // so do the object lists.
  const std::pair<const char*, const std::vector<std::string>*> lists[] = {
      {"DefaultLevelData", &shipped.DefaultLevelData}, {"LevelData", &shipped.DefaultLevelData},
      {"DefaultLevelObjectData", &shipped.DefaultLevelObjectData}, {"LevelObjectData", &shipped.DefaultLevelObjectData},
      {"DefaultLevelData15", &shipped.DefaultLevelData15}, {"LevelData15", &shipped.DefaultLevelData15},
      {"DefaultLevelObjectData15", &shipped.DefaultLevelObjectData15},
      {"LevelObjectData15", &shipped.DefaultLevelObjectData15}};
  for (const auto& [key, strings] : lists)
    EXPECT_EQ(PlayerStats::Get<ObservableList<std::string>>(key).Items(), *strings) << key;
  EXPECT_EQ(PlayerData::LevelData15()[11], shipped.DefaultLevelData15[11]);
  EXPECT_EQ(PlayerData::LevelData18(), shipped.DefaultLevelData18);
  EXPECT_EQ(PlayerData::DefaultLevelData18(), shipped.DefaultLevelData18);
  // Guards the two comparisons above, which would also hold if both texts were empty.
  EXPECT_FALSE(shipped.DefaultLevelData18.empty());
}

TEST_F(PlayerDataTest, TheFirstRunWritesEveryKeyWithItsDefault) {
  Start();
  // The cast to a reference throws if the installed store is not the in-memory one, so a wrong
  // setup fails here.
  const auto& store = dynamic_cast<platform::MemoryPrefsStore&>(Prefs::Instance());
  EXPECT_EQ(store.AllEntries().size(), 58u);
  // The fallback of -1 is not a default of any key checked here, so a key that was not written
  // cannot pass for one holding 0.
  EXPECT_EQ(store.GetInt("PlayerLevel", -1), 1);
  EXPECT_EQ(store.GetInt("CurrencyAmount", -1), 0);
  // A bool is stored as an integer, 1 for true.
  EXPECT_EQ(store.GetInt("Vibration", -1), 1);
  EXPECT_EQ(store.GetInt("PlayerProgressThreshold", -1), 10);
  EXPECT_EQ(store.GetString("TraveledMapIds"), "{\"_list\":[0]}");
  EXPECT_EQ(store.GetString("OpenedMapIds"), "{\"_list\":[]}");
  EXPECT_EQ(store.KindOf("SellQualityRemainingDuration"), PrefKind::Float);
  EXPECT_EQ(store.GetString("LevelData18"), PlayerData::DefaultLevelData18());
  // rfind with position 0 can only match at the start, so this checks the beginning of the text: a
  // list whose first level has number 1.
  EXPECT_EQ(store.GetString("DefaultLevelData").rfind("{\"_list\":[\"1,", 0), 0u);
  int64_t stored = 0;
  ASSERT_TRUE(platform::Clock::ParseIsoUtc(store.GetString("EnemyLastDeathTime"), stored));
  EXPECT_EQ(store.GetString("EnemyLastDeathTime").size(), 20u);  // whole seconds, "Z"
  // The default time lies 30 days back, 30 * 86400 = 2592000 seconds. The two seconds of room
  // cover the time that passes between Start and this line.
  EXPECT_NEAR(static_cast<double>(platform::Clock::UnixSeconds() - stored), 30 * 86400.0, 2.0);

  EXPECT_EQ(PlayerData::TraveledMapIds().Items(), std::vector<int32_t>{0});
  EXPECT_EQ(PlayerData::OpenedMapIds().Count(), 0);
  EXPECT_EQ(PlayerData::CurrentMapId(), 1);
  EXPECT_EQ(PlayerData::PlayerLevel(), 1);
}

// Start is left out on purpose. The key is in the table, yet reading and writing both throw until
// Initialize has run.
TEST_F(PlayerDataTest, PropertiesFailAsMissingKeysUntilTheStoreIsInitialised) {
  LogCapture log;
  EXPECT_THROW(PlayerData::CurrencyAmount(), std::out_of_range);
  EXPECT_THROW(PlayerData::SetCurrencyAmount(1), std::out_of_range);
  EXPECT_TRUE(log.Contains("CurrencyAmount does NOT exist in DefaultPlayerStats."));
}

// Counts every static event of PlayerData by name.
struct EventCounts {
  std::map<std::string, int> counts;
  std::vector<bool> soundValues;
  std::vector<int32_t> awards;
  platform::Subscriptions subscriptions;  // declared last: gone first
  // The handlers hold a pointer to this object while the events are static and outlive it, so the
  // subscriptions must end with the object.
  EventCounts() {
    const std::pair<const char*, platform::Event<>*> plain[] = {
        {"CurrencyAmountChanged", &PlayerData::CurrencyAmountChanged},
        {"PlayerLevelChanged", &PlayerData::PlayerLevelChanged},
        {"QueenSpeedChanged", &PlayerData::QueenSpeedChanged},
        {"QueenRallyChanged", &PlayerData::QueenRallyChanged},
        {"QueenStrengthChanged", &PlayerData::QueenStrengthChanged},
        {"QueenCapacityChanged", &PlayerData::QueenCapacityChanged},
        {"WiderKnivesTakenFirstTime", &PlayerData::WiderKnivesTakenFirstTime},
        {"InfiniteCapacityTakenFirstTime", &PlayerData::InfiniteCapacityTakenFirstTime},
        {"SellIncreasedTakenFirstTime", &PlayerData::SellIncreasedTakenFirstTime}};
    // Each handler owns a copy of its name. The first raise creates the map entry, so an event
    // that was never raised has no entry at all.
    for (const auto& [name, event] : plain) subscriptions.Add(*event, [this, n = std::string(name)] { ++counts[n]; });
    subscriptions.Add(PlayerData::SoundStatusChanged, [this](bool on) {
      ++counts["SoundStatusChanged"];
      soundValues.push_back(on);
    });
    subscriptions.Add(PlayerData::AwardTaken, [this](int32_t i) {
      ++counts["AwardTaken"];
      awards.push_back(i);
    });
  }
};

TEST_F(PlayerDataTest, EachWriteRaisesItsEventEvenWhenTheValueIsUnchanged) {
  Start();
  struct Case {
    const char* name;
    std::function<void()> write;
    std::vector<std::string> events;
  };
  // Several rows write the value already held, such as currency 0 or level 1, and still expect the
  // event. PlayerProgressLevel shares its event with PlayerLevel, and the spike and blade speed
  // writes share the strength event. The last three rows raise none of the counted events.
  const Case cases[] = {
      {"CurrencyAmount", [] { PlayerData::SetCurrencyAmount(0); }, {"CurrencyAmountChanged"}},
      {"PlayerLevel", [] { PlayerData::SetPlayerLevel(1); }, {"PlayerLevelChanged"}},
      {"PlayerProgressLevel", [] { PlayerData::SetPlayerProgressLevel(2); }, {"PlayerLevelChanged"}},
      {"QueenSpeedUpgrade", [] { PlayerData::SetQueenSpeedUpgrade(1); }, {"QueenSpeedChanged"}},
      {"QueenRallyWorkersUpgrade", [] { PlayerData::SetQueenRallyWorkersUpgrade(0); }, {"QueenRallyChanged"}},
      {"QueenStrengthUpgrade", [] { PlayerData::SetQueenStrengthUpgrade(1); }, {"QueenStrengthChanged"}},
      {"SpikeAmount", [] { PlayerData::SetSpikeAmount(1); }, {"QueenStrengthChanged"}},
      {"SpikeSize", [] { PlayerData::SetSpikeSize(0); }, {"QueenStrengthChanged"}},
      {"BladeRotationSpeed", [] { PlayerData::SetBladeRotationSpeed(3); }, {"QueenStrengthChanged"}},
      {"QueenCapacityUpgrade", [] { PlayerData::SetQueenCapacityUpgrade(2); }, {"QueenCapacityChanged"}},
      {"SoundEnabled", [] { PlayerData::SetSoundEnabled(true); }, {"SoundStatusChanged"}},
      {"IsKnivesPowerUpTaken", [] { PlayerData::SetIsKnivesPowerUpTaken(true); }, {"WiderKnivesTakenFirstTime"}},
      {"IsBasketPowerUpTaken", [] { PlayerData::SetIsBasketPowerUpTaken(false); }, {"InfiniteCapacityTakenFirstTime"}},
      {"IsSpecialSellTaken", [] { PlayerData::SetIsSpecialSellTaken(true); }, {"SellIncreasedTakenFirstTime"}},
      {"FireAwardTaken", [] { PlayerData::FireAwardTaken(2); }, {"AwardTaken"}},
      {"BladeEnlarge", [] { PlayerData::SetBladeEnlarge(1); }, {}},
      {"QueenIncomeUpgrade", [] { PlayerData::SetQueenIncomeUpgrade(1); }, {}},
      {"WorkerCount", [] { PlayerData::SetWorkerCount(4); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new counter for each row starts from nothing, and the one before has already unsubscribed.
    EventCounts seen;
    c.write();
    std::map<std::string, int> expected;
    for (const std::string& e : c.events) expected[e] = 1;
    // Whole maps are compared, so an extra event fails the row just as a missing one does.
    EXPECT_EQ(seen.counts, expected);
  }
}

TEST_F(PlayerDataTest, AnUnchangedWriteRaisesTheEventButNotTheStatChange) {
  Start();
  EventCounts seen;
  int statChanged = 0;
  // The stat's own Changed is watched next to the property's event, because the two follow
  // different rules: the event comes with every write, Changed only with a new value.
  PlayerData::Stats()["CurrencyAmount"].Changed.Subscribe([&] { ++statChanged; });
  PlayerData::SetCurrencyAmount(0);
  EXPECT_EQ(seen.counts["CurrencyAmountChanged"], 1);
  EXPECT_EQ(statChanged, 0);
  EXPECT_FALSE(PlayerData::Stats()["CurrencyAmount"].IsDirty());
  PlayerData::SetCurrencyAmount(-40);  // clamped to 0: still unchanged
  EXPECT_EQ(PlayerData::CurrencyAmount(), 0);
  EXPECT_EQ(statChanged, 0);
  PlayerData::SetCurrencyAmount(25);
  EXPECT_EQ(statChanged, 1);
  // One for each of the three writes: 0, -40 and 25.
  EXPECT_EQ(seen.counts["CurrencyAmountChanged"], 3);
}

TEST_F(PlayerDataTest, BladeEnlargeIsWatchedThroughItsStat) {
  Start();
  int statChanged = 0;
  // BladeEnlarge has no event of its own, so a listener has to subscribe to the stat itself.
  PlayerData::Stats()["BladeEnlarge"].Changed.Subscribe([&] { ++statChanged; });
  PlayerData::SetBladeEnlarge(2);
  EXPECT_EQ(statChanged, 1);
  EXPECT_EQ(PlayerData::BladeEnlarge(), 2);
}

TEST_F(PlayerDataTest, EventsCarryTheirValues) {
  Start();
  EventCounts seen;
  PlayerData::SetSoundEnabled(true);
  PlayerData::SetSoundEnabled(false);
  PlayerData::FireAwardTaken(0);
  PlayerData::FireAwardTaken(1);
  // Both values must arrive in order, which a plain count of events would not show.
  EXPECT_EQ(seen.soundValues, (std::vector<bool>{true, false}));
  EXPECT_EQ(seen.awards, (std::vector<int32_t>{0, 1}));
}

TEST_F(PlayerDataTest, SpeedAndStrengthUpgradesMarkTheirTutorialsAfterTheirEvents) {
  Start();
  // Both flags start as true, so the checks below also fail if a handler is never called.
  bool tutorialMarkedAtEvent = true, hintMarkedAtEvent = true;
  PlayerData::QueenSpeedChanged.Subscribe([&] { tutorialMarkedAtEvent = PlayerData::IsUpgradePopupTutorialShown(); });
  PlayerData::QueenStrengthChanged.Subscribe([&] { hintMarkedAtEvent = PlayerData::FirstYellowGrassTutorial(); });
  PlayerData::SetQueenSpeedUpgrade(1);
  PlayerData::SetQueenStrengthUpgrade(1);
  EXPECT_FALSE(tutorialMarkedAtEvent);
  EXPECT_FALSE(hintMarkedAtEvent);
  EXPECT_TRUE(PlayerData::IsUpgradePopupTutorialShown());
  EXPECT_TRUE(PlayerData::FirstYellowGrassTutorial());

  PlayerData::SetSpikeAmount(1);  // other strength writes do not touch the hint
  // The strength upgrade above has set the hint, so it is cleared here to let the next write show
  // that it does not set it again.
  PlayerData::SetFirstYellowGrassTutorial(false);
  PlayerData::SetSpikeSize(2);
  EXPECT_FALSE(PlayerData::FirstYellowGrassTutorial());
}

TEST_F(PlayerDataTest, BoundsOfTheTable) {
  Start();
  PlayerData::SetSellQualityRemainingDuration(-3.0f);
  EXPECT_EQ(PlayerData::SellQualityRemainingDuration(), 0.0f);
  PlayerData::SetSellQualityRemainingDuration(5e9f);
  // The upper bound is 2147483648 because the largest int32_t, 2147483647, has no exact float and
  // rounds up to it.
  EXPECT_EQ(PlayerData::SellQualityRemainingDuration(), 2147483648.0f);
  PlayerData::SetPlayerProgressThreshold(3);
  // The default of 10 is also the minimum, so 3 is raised to 10.
  EXPECT_EQ(PlayerData::PlayerProgressThreshold(), 10);
  PlayerData::SetCurrencyAmount(std::numeric_limits<int32_t>::max());
  EXPECT_EQ(PlayerData::CurrencyAmount(), std::numeric_limits<int32_t>::max());
}

TEST_F(PlayerDataTest, EnemyLastDeathTimeIsStoredAsUtcTextWithSecondsUnderAnyLocaleAndZone) {
  Start();
  // A locale with a decimal comma shows up any formatting that follows the user's settings.
  testsupport::CommaLocale commas;
  const char* previousTz = std::getenv("TZ");
  // The old value is copied, because the pointer from getenv may no longer be good once setenv has
  // changed the variable.
  std::string savedTz = previousTz ? previousTz : "";
  // In this notation the sign is reversed, so the zone lies 5:45 east of UTC. Local time would
  // read 17:26:28 and not 11:41:28, which would show at once in the stored text.
  setenv("TZ", "XYZ-5:45", 1);
  tzset();

  using namespace std::chrono;
  const sys_seconds when = sys_days(year(2026) / December / 26) + hours(11) + minutes(41) + seconds(28);
  // The 750 milliseconds must be cut off; rounding would give second 29.
  PlayerData::SetEnemyLastDeathTime(when + milliseconds(750));
  EXPECT_NE(Prefs::Instance().GetString("EnemyLastDeathTime"), "2026-12-26T11:41:28Z");  // not saved yet
  PlayerStats::SaveDirtyStats();
  EXPECT_EQ(Prefs::Instance().GetString("EnemyLastDeathTime"), "2026-12-26T11:41:28Z");
  EXPECT_EQ(PlayerData::EnemyLastDeathTime(), when);

  // The zone belongs to the whole process, so it is put back for the tests that follow. A variable
  // that was not set before is removed, not left empty.
  if (previousTz)
    setenv("TZ", savedTz.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

TEST_F(PlayerDataTest, AnEnemyDeathTimeThatIsNoUsableDateReadsAsTheDefaultWithAWarning) {
  // The first text has the wrong form. The other two are well formed, but they are the first and
  // last moments the range can name, and they too count as no usable date.
  for (const char* stored : {"26.12.2026 11:41", "0001-01-01T00:00:00Z", "9999-12-31T23:59:59Z"}) {
    SCOPED_TRACE(stored);
    PlayerData::ResetForTests();
    Prefs::Reset();
    // The entry has to be in the store before Start, because that is when stored values are
    // loaded.
    Prefs::Instance().SetString("EnemyLastDeathTime", stored);
    Start();
    // The capture begins after Start, so the one warning counted below comes from reading the
    // property.
    LogCapture log;
    // The time is cut to whole seconds so that it can be compared with the clock's count of
    // seconds.
    auto readBack = std::chrono::floor<std::chrono::seconds>(PlayerData::EnemyLastDeathTime());
    EXPECT_NEAR(static_cast<double>(platform::Clock::UnixSeconds() - readBack.time_since_epoch().count()), 30 * 86400.0, 2.0);
    EXPECT_EQ(log.Count(LogChannel::Warning), 1u);
    EXPECT_TRUE(log.Contains(stored));
  }
}

TEST_F(PlayerDataTest, BadStoredEntriesKeepTheirDefaultsWhileTheOtherKeysLoad) {
  platform::PrefsStore& store = Prefs::Instance();
  // Three entries are bad: a text under an integer key, a list text that breaks off, and an
  // integer under a list key. Each costs one warning, and the two good entries after them must
  // still load.
  store.SetString("PlayerLevel", "3");
  store.SetString("TraveledMapIds", "{\"_list\":[0,");
  store.SetInt("LevelData", 5);
  store.SetInt("CurrencyAmount", 50);
  store.SetString("OpenedMapIds", "{\"_list\":[1,2]}");
  LogCapture log;
  Start();
  EXPECT_EQ(log.Count(LogChannel::Warning), 3u);
  EXPECT_TRUE(log.Contains("[PlayerStats] : TraveledMapIds can not be represented as string"));
  EXPECT_EQ(PlayerData::PlayerLevel(), 1);
  EXPECT_EQ(PlayerData::TraveledMapIds().Items(), std::vector<int32_t>{0});
  // The eight levels are the defaults from the assets, not the stored 5.
  EXPECT_EQ(PlayerData::LevelData().Count(), 8);
  EXPECT_EQ(PlayerData::CurrencyAmount(), 50);
  EXPECT_EQ(PlayerData::OpenedMapIds().Items(), (std::vector<int32_t>{1, 2}));
  // The stats that fell back to their defaults are not dirty, so this save must leave the bad
  // entries alone.
  PlayerStats::SaveDirtyStats();
  EXPECT_EQ(store.GetString("PlayerLevel"), "3");  // left as found until the stat changes
  EXPECT_EQ(store.GetInt("LevelData"), 5);
  // 2 differs from the default 1, so the stat becomes dirty and the next save replaces the text
  // entry with an integer.
  PlayerData::SetPlayerLevel(2);
  PlayerStats::SaveDirtyStats();
  EXPECT_EQ(store.GetInt("PlayerLevel"), 2);
}

TEST_F(PlayerDataTest, EveryKeyRoundTripsThroughTheFileBackedStore) {
  testing_support::TempDir dir;
  Prefs::Install(platform::SqlitePrefsStore::Open(dir.Path()));
  Start();
  for (const auto& entry : PlayerData::Stats()) {
    BaseStat& stat = *entry.stat;
    // Adding 7 stays above each minimum, since every integer starts at its minimum or higher. The
    // other branches also pick values that differ from the default, and 1.1 has no exact binary
    // form, so lost precision would show.
    if (auto* i = dynamic_cast<IntStat*>(&stat)) i->SetValue(i->Current + 7);
    else if (auto* f = dynamic_cast<FloatStat*>(&stat)) f->SetValue(1.1f);
    else if (auto* b = dynamic_cast<BoolStat*>(&stat)) b->SetValue(!b->Current);
    else if (stat.GetStatType() == typeid(ObservableList<int32_t>)) stat.Get<ObservableList<int32_t>>().Add(-3);
    else if (stat.GetStatType() == typeid(ObservableList<std::string>)) stat.Get<ObservableList<std::string>>().Add("x,\"y\"");
    else if (stat.GetStatType() == typeid(ObservableList<TypeObject>)) stat.Get<ObservableList<TypeObject>>().Add(TypeObject::WideKnives);
    else dynamic_cast<StringStat&>(stat).SetValue("text of " + entry.key);
    // A stat that is not dirty would not be saved, and the comparison after reloading would then
    // prove nothing for it.
    EXPECT_TRUE(stat.IsDirty()) << entry.key;
  }
  // The loop has put a plain text under this key, which is no date, so a real one is written
  // before the snapshot is taken.
  PlayerData::SetEnemyLastDeathTime(std::chrono::sys_days(std::chrono::year(2030) / 1 / 2));
  std::map<std::string, std::string> before;
  // The snapshot holds text, not references, because the table it describes is thrown away below.
  for (const auto& entry : PlayerData::Stats()) before[entry.key] = Describe(*entry.stat);
  PlayerStats::SaveDirtyStats();

  // The table is reset before the file is opened again, so the values compared can only have come
  // from the file.
  PlayerData::ResetForTests();
  Prefs::Install(platform::SqlitePrefsStore::Open(dir.Path()));
  LogCapture log;
  Start();
  // Reading back what was saved must not log anything, not even a warning.
  EXPECT_EQ(log.Lines().size(), 0u);
  for (const auto& entry : PlayerData::Stats()) EXPECT_EQ(Describe(*entry.stat), before[entry.key]) << entry.key;
  EXPECT_EQ(PlayerData::CollectedAwards().Items(), std::vector<TypeObject>{TypeObject::WideKnives});
  EXPECT_EQ(PlayerData::SellQualityRemainingDuration(), 1.1f);
  EXPECT_EQ(PlayerData::EnemyLastDeathTime(), std::chrono::sys_days(std::chrono::year(2030) / 1 / 2));
  // The level starts at 1 and the loop added 7.
  EXPECT_EQ(Prefs::Instance().GetInt("PlayerProgressLevel"), 8);  // a plain int entry, read directly elsewhere
}

TEST_F(PlayerDataTest, MissingLevelDefaultsAreAnErrorAndEmptyLists) {
  testing_support::TempDir empty;
  // The folder exists but holds no strings file, so only the missing file is tested.
  platform::SetAssetsDir(empty.Path().string());
  LogCapture log;
  // SetUp prepared the table with the test assets, so it has to be reset again to take its
  // defaults from the empty folder.
  PlayerData::ResetForTests();
  Start();
  // The missing file is reported once, not once for each key that depends on it.
  EXPECT_EQ(log.Count(LogChannel::Error), 1u);
  EXPECT_TRUE(log.Contains("default_strings.json"));
  EXPECT_EQ(PlayerData::LevelData().Count(), 0);
  EXPECT_EQ(PlayerData::DefaultLevelData18(), "");
  EXPECT_EQ(PlayerData::PlayerLevel(), 1);
}

// Every row of a store file (key, entry type, SQLite storage class, value), ordered by key.
// Reals are written with 17 significant digits, so a changed bit shows.
nlohmann::json StoredRows(const std::filesystem::path& file) {
  // Reads the file with plain SQLite calls and not through the store class, so a mistake in the
  // store's own reading cannot hide one in its writing.
  sqlite3* db = nullptr;
  nlohmann::json rows = nlohmann::json::array();
  // Opening read-only keeps this check from creating or changing the file.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "cannot open " << file;
    // SQLite may hand out a handle even when opening fails, so it is closed on this path too;
    // closing a null handle does nothing.
    sqlite3_close(db);
    return rows;
  }
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT key, type, typeof(value), value FROM preferences ORDER BY key", -1, &statement, nullptr);
  // If the query could not be prepared, the statement is null and the result stays an empty array,
  // which the caller's row count then turns down.
  while (statement && sqlite3_step(statement) == SQLITE_ROW) {
    auto text = [&](int column) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, column))); };
    std::string value;
    // The type is asked before the value is read as text, because after such a conversion SQLite
    // no longer defines what the type call returns.
    if (sqlite3_column_type(statement, 3) == SQLITE_FLOAT) {
      char buffer[40];
      std::snprintf(buffer, sizeof buffer, "%.17g", sqlite3_column_double(statement, 3));
      value = buffer;
    } else {
      value = text(3);
    }
    rows.push_back({text(0), text(1), text(2), value});
  }
  // The statement is finalised first, because SQLite refuses to close a connection that still has
  // one open.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

// The first-run file must stay exactly what earlier builds wrote, so a player's saved file reads
// the same after any change to how the key table is written down. The rows were recorded on a
// first run at 2026-01-01T00:00:00Z with the level defaults of the test assets; set
// COLONY_RECORD_STORE_ROWS=1 to record them again after a deliberate change to the table.
TEST_F(PlayerDataTest, TheFirstRunStoreFileHoldsTheRecordedRows) {
  const std::string recorded = kFixtureAssets + "/first_run_store.json";
  // The default enemy time is counted back from the clock, so the clock is fixed before Start.
  // Thirty days before this moment is 2025-12-02T00:00:00Z, the same on every run.
  platform::Clock::Set(1767225600000);  // 2026-01-01T00:00:00Z
  testing_support::TempDir dir;
  Prefs::Install(platform::SqlitePrefsStore::Open(dir.Path()));
  Start();
  ASSERT_TRUE(Prefs::Instance().Save());
  // Dropping the installed store comes before the file is read through a second connection, and
  // the clock is returned to real time for later tests.
  Prefs::Reset();
  platform::Clock::Reset();
  nlohmann::json rows = StoredRows(dir / platform::SqlitePrefsStore::FileName);

  // A recording run writes the file and ends as skipped, so it cannot be taken for a passed
  // comparison.
  if (std::getenv("COLONY_RECORD_STORE_ROWS")) {
    std::ofstream out(recorded, std::ios::binary);
    out << "[\n";
    // One row goes on each line, so a change to one key shows as a one-line difference. The last
    // row has no comma, because JSON does not allow one there.
    for (size_t i = 0; i < rows.size(); ++i) out << "  " << rows[i].dump() << (i + 1 < rows.size() ? ",\n" : "\n");
    out << "]\n";
    GTEST_SKIP() << "rows recorded in " << recorded;
  }
  std::ifstream in(recorded, std::ios::binary);
  ASSERT_TRUE(in) << recorded;
  const nlohmann::json expected = nlohmann::json::parse(in);
  ASSERT_EQ(rows.size(), 58u);
  // The sizes are asserted before the loop, which indexes both arrays. Rows are compared whole, so
  // a change of entry type or storage class fails even when the value reads the same.
  ASSERT_EQ(rows.size(), expected.size());
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], expected[i]) << "row " << i;
}

}  // namespace
