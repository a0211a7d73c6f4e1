// The stat store over the preferences store: first run, loading, saving dirty stats, and the
// failures that reach the log.

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/state/ListStat.h"
#include "game/state/PlayerStats.h"
#include "platform/core/Log.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/Prefs.h"
#include "support/SceneFixture.h"

namespace {

using namespace Plugins::TolvStats;
using namespace Plugins::TolvStats::Models;
using platform::LogCapture;
using platform::LogChannel;
using platform::PrefKind;

// Records which keys were written and how often the store was saved.
class SpyStore : public platform::MemoryPrefsStore {
 public:
  // Keys in the order they were written. Values a test seeds through the store's own setters land
  // here too, so tests clear it after seeding and before the step they check.
  std::vector<std::string> writes;
  int saves = 0;
  // Only counts the commit and reports success, so a test can tell how often a save was requested
  // apart from which keys were written.
  bool Save() override {
    ++saves;
    return true;
  }

 protected:
  void Written(std::string_view key) override { writes.emplace_back(key); }
};

class PlayerStatsTest : public ::testing::Test {
 protected:
  // PlayerStats and Prefs are static state that outlives a test, so each test starts from a reset.
  // The raw pointer has to be taken before the move, because Prefs owns the spy afterwards. The
  // order of the Add calls matters: the tests expect writes in exactly this order.
  void SetUp() override {
    PlayerStats::Reset();
    auto spy = std::make_unique<SpyStore>();
    store = spy.get();
    platform::Prefs::Install(std::move(spy));
    table.Add("Coins", std::make_shared<IntStat>(0, std::numeric_limits<int32_t>::max()));
    table.Add("Level", std::make_shared<IntStat>(1, std::numeric_limits<int32_t>::max()));
    table.Add("Sound", std::make_shared<BoolStat>(true));
    table.Add("Name", std::make_shared<StringStat>("ant"));
    table.Add("Seconds", std::make_shared<FloatStat>(0.0f, 2147483648.0f));
    table.Add("Maps", std::make_shared<ListStat<int32_t>>("[\"0\"]"));
  }
  void TearDown() override {
    PlayerStats::Reset();
    platform::Prefs::Reset();
  }

  StatTable table;
  SpyStore* store = nullptr;
};

TEST_F(PlayerStatsTest, TheFirstRunWritesEveryDefaultAndCommitsIt) {
  PlayerStats::Initialize(table);
  EXPECT_EQ(store->writes, (std::vector<std::string>{"Coins", "Level", "Sound", "Name", "Seconds", "Maps"}));
  EXPECT_EQ(store->saves, 1);
  EXPECT_EQ(store->GetInt("Level"), 1);
  // A bool stat has no kind of its own in the store: it is kept as an int, 1 for true.
  EXPECT_EQ(store->KindOf("Sound"), PrefKind::Int);
  EXPECT_EQ(store->GetInt("Sound"), 1);
  EXPECT_EQ(store->GetString("Name"), "ant");
  EXPECT_EQ(store->KindOf("Seconds"), PrefKind::Float);
  // The default was given as a bare array of quoted numbers, but the saved form wraps the items in
  // an object under _list and writes them as plain numbers.
  EXPECT_EQ(store->GetString("Maps"), "{\"_list\":[0]}");
  for (const auto& entry : table) EXPECT_FALSE(entry.stat->IsDirty()) << entry.key;
}

TEST_F(PlayerStatsTest, StoredValuesLoadAsStoredWithoutEventsOrWrites) {
  store->SetInt("Coins", -5);  // outside the bounds: kept as stored
  store->SetInt("Sound", 0);
  store->SetString("Name", "queen");
  store->SetFloat("Seconds", 12.5f);
  store->SetString("Maps", "{\"_list\":[0,3]}");
  store->writes.clear();
  int changed = 0;
  // Subscribed before Initialize, so an event raised while loading would be counted.
  for (const auto& entry : table) entry.stat->Changed.Subscribe([&] { ++changed; });

  PlayerStats::Initialize(table);
  EXPECT_EQ(store->writes, std::vector<std::string>{"Level"});  // only the missing key
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(PlayerStats::Get<int32_t>("Coins"), -5);
  EXPECT_FALSE(PlayerStats::Get<bool>("Sound"));
  EXPECT_EQ(PlayerStats::Get<std::string>("Name"), "queen");
  EXPECT_EQ(PlayerStats::Get<float>("Seconds"), 12.5f);
  EXPECT_EQ(PlayerStats::Get<ObservableList<int32_t>>("Maps").Items(), (std::vector<int32_t>{0, 3}));
}

TEST_F(PlayerStatsTest, AStoredEntryOfTheWrongKindOrUnreadableTextKeepsTheDefaultAndOverwritesNothing) {
  // The expected warnings name the culture, which is taken from the environment: de_DE.UTF-8 reads
  // as de-DE. LC_ALL and LC_NUMERIC are cleared because they take precedence over LANG and could
  // change the text on another machine.
  setenv("LANG", "de_DE.UTF-8", 1);
  unsetenv("LC_ALL");
  unsetenv("LC_NUMERIC");
  store->SetString("Coins", "12");  // text where an int belongs
  // A bool loads from an int entry only, so even a float of 1.0 is refused.
  store->SetFloat("Sound", 1.0f);
  store->SetString("Maps", "{\"_list\":[1,");
  store->SetInt("Level", 4);
  store->writes.clear();
  LogCapture log;

  PlayerStats::Initialize(table);
  EXPECT_EQ(log.Texts(LogChannel::Warning),
            (std::vector<std::string>{
                "[PlayerStats] : Coins can not be represented as string with current language info. Culture: de-DE",
                "[PlayerStats] : Sound can not be represented as string with current language info. Culture: de-DE",
                "[PlayerStats] : Maps can not be represented as string with current language info. Culture: de-DE"}));
  EXPECT_EQ(PlayerStats::Get<int32_t>("Coins"), 0);
  EXPECT_TRUE(PlayerStats::Get<bool>("Sound"));
  EXPECT_EQ(PlayerStats::Get<ObservableList<int32_t>>("Maps").Items(), std::vector<int32_t>{0});
  // An unreadable entry does not stop the loading of the others: Level still gets its stored 4.
  EXPECT_EQ(PlayerStats::Get<int32_t>("Level"), 4);

  // A stat that failed to load keeps its default without becoming dirty. That is what protects the
  // stored entry: were it dirty, this save would replace the text 12 with 0.
  PlayerStats::SaveDirtyStats();
  EXPECT_EQ(store->writes, (std::vector<std::string>{"Name", "Seconds"}));  // the missing keys only
  EXPECT_EQ(store->GetString("Coins"), "12");
  EXPECT_EQ(store->GetString("Maps"), "{\"_list\":[1,");
  unsetenv("LANG");
}

TEST_F(PlayerStatsTest, SaveDirtyStatsWritesChangedStatsOnceInTableOrder) {
  PlayerStats::Initialize(table);
  store->writes.clear();
  PlayerStats::Set<std::string>("Name", "x");
  PlayerStats::Set<int32_t>("Coins", 10);
  PlayerStats::Set<int32_t>("Coins", 0);  // changed and changed back: still written
  PlayerStats::Set<int32_t>("Level", 1);  // unchanged: not written
  PlayerStats::Get<ObservableList<int32_t>>("Maps").Remove(42);  // nothing removed: clean
  // Get hands out the list held by the stat, so changing it in place is enough to make the stat
  // dirty; no Set is needed.
  PlayerStats::Get<ObservableList<int32_t>>("Maps").Add(2);
  PlayerStats::SaveDirtyStats();
  // Name was set first, yet Coins is written first: the order comes from the table and not from
  // the calls. Coins was set twice and is written once.
  EXPECT_EQ(store->writes, (std::vector<std::string>{"Coins", "Name", "Maps"}));
  EXPECT_EQ(store->GetString("Maps"), "{\"_list\":[0,2]}");
  // One commit from Initialize, which wrote the defaults, and one from SaveDirtyStats.
  EXPECT_EQ(store->saves, 2);
  for (const auto& entry : table) EXPECT_FALSE(entry.stat->IsDirty()) << entry.key;

  store->writes.clear();
  PlayerStats::SaveDirtyStats();
  EXPECT_TRUE(store->writes.empty());
}

TEST_F(PlayerStatsTest, AMissingKeyOrWrongTypeIsLoggedAndPassedOn) {
  EXPECT_THROW(PlayerStats::Get<int32_t>("Coins"), std::out_of_range);  // no table yet
  PlayerStats::Initialize(table);
  // Capturing starts after the call made without a table, so the lines compared below come from
  // the four failing calls that follow.
  LogCapture log;
  EXPECT_THROW(PlayerStats::Get<int32_t>("Nope"), std::out_of_range);
  EXPECT_THROW(PlayerStats::Set<int32_t>("Nope", 1), std::out_of_range);
  EXPECT_THROW(PlayerStats::Set<float>("Coins", 1.0f), std::bad_cast);
  EXPECT_THROW(PlayerStats::Get<std::string>("Maps"), std::bad_cast);
  // One line per failed call, in call order. A wrong type is logged with the same text as a
  // missing key; only the exception type tells the two apart.
  EXPECT_EQ(log.Texts(LogChannel::Error),
            (std::vector<std::string>{"[PlayerStats] : Nope does NOT exist in DefaultPlayerStats.",
                                      "[PlayerStats] : Nope does NOT exist in DefaultPlayerStats.",
                                      "[PlayerStats] : Coins does NOT exist in DefaultPlayerStats.",
                                      "[PlayerStats] : Maps does NOT exist in DefaultPlayerStats."}));
  // The refused Set of a float left the value as it was.
  EXPECT_EQ(PlayerStats::Get<int32_t>("Coins"), 0);
  EXPECT_TRUE(PlayerStats::HasStat("Coins"));
  EXPECT_FALSE(PlayerStats::HasStat("Nope"));
}

TEST_F(PlayerStatsTest, BoundsConvertSaturatingAndOnlyNumbersHaveThem) {
  PlayerStats::Initialize(table);
  EXPECT_EQ(PlayerStats::GetMin<int32_t>("Level"), 1);
  // The upper bound 2147483647 has no exact float form and rounds to 2147483648.
  EXPECT_EQ(PlayerStats::GetMax<float>("Coins"), 2147483648.0f);
  // The float bound is one above the largest int32_t, so the conversion stops at 2147483647
  // instead of overflowing.
  EXPECT_EQ(PlayerStats::GetMax<int32_t>("Seconds"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(PlayerStats::GetMax<double>("Seconds"), 2147483648.0);
  try {
    // Here the stat's kind is at fault, in the next block the requested type. The message names
    // the requested type in both cases, although int32_t itself is numerical.
    PlayerStats::GetMin<int32_t>("Sound");
    ADD_FAILURE() << "a bool stat has no bounds";
  } catch (const CustomStatException& e) {
    EXPECT_STREQ(e.what(), "Given Type: int32_t is NOT numerical");
  }
  try {
    PlayerStats::GetMax<std::string>("Coins");
    ADD_FAILURE() << "text is no number";
  } catch (const CustomStatException& e) {
    EXPECT_STREQ(e.what(), "Given Type: std::string is NOT numerical");
  }
}

TEST_F(PlayerStatsTest, TheAutosaveIsStartedWithItsIntervalAndSavesDirtyStats) {
  std::vector<float> intervals;
  std::function<void()> save;
  // Replaces the real timer and has to be set before Initialize, which calls it. Keeping the tick
  // lets the test fire an autosave by hand without waiting.
  PlayerStats::SetAutosaveStarter([&](float seconds, std::function<void()> tick) {
    intervals.push_back(seconds);
    save = std::move(tick);
  });
  PlayerStats::Initialize(table);
  ASSERT_EQ(intervals, std::vector<float>{15.0f});
  store->writes.clear();
  PlayerStats::Set<int32_t>("Coins", 3);
  save();
  EXPECT_EQ(store->writes, std::vector<std::string>{"Coins"});
  EXPECT_EQ(store->GetInt("Coins"), 3);
}

TEST_F(PlayerStatsTest, PauseSavesOnlyWhenPausedAndQuitSaves) {
  PlayerStats::Initialize(table);
  store->writes.clear();
  PlayerStats::Set<int32_t>("Coins", 3);
  // False means the app resumes, so the dirty value stays unsaved until the pause below.
  PlayerStats::OnPauseStateChanged(false);
  EXPECT_TRUE(store->writes.empty());
  PlayerStats::OnPauseStateChanged(true);
  EXPECT_EQ(store->writes, std::vector<std::string>{"Coins"});
  PlayerStats::Set<int32_t>("Coins", 4);
  PlayerStats::OnAppQuit();
  EXPECT_EQ(store->GetInt("Coins"), 4);
}

// Runs the real autosave on the scene fixture's frames. The statics are reset before the base
// fixture is torn down.
class PlayerStatsAutosaveTest : public testing_support::SceneTest {
 protected:
  void TearDown() override {
    PlayerStats::Reset();
    platform::Prefs::Reset();
    SceneTest::TearDown();
  }
};

TEST_F(PlayerStatsAutosaveTest, TheDefaultAutosaveSavesAtOnceAndThenEveryFifteenSecondsOfRealTime) {
  PlayerStats::Reset();
  auto spy = std::make_unique<SpyStore>();
  SpyStore* store = spy.get();
  platform::Prefs::Install(std::move(spy));
  StatTable table;
  table.Add("Coins", std::make_shared<IntStat>(0, 100));
  PlayerStats::Initialize(table);
  // Changed after Initialize but before any frame runs, so finding 5 in the store proves that the
  // autosave's first step wrote it.
  PlayerStats::Set<int32_t>("Coins", 5);
  RunFrames(2);  // its first step comes one frame after the start
  EXPECT_EQ(store->GetInt("Coins"), 5);

  PlayerStats::Set<int32_t>("Coins", 6);
  // Stays just short of the fifteen second interval, so 6 is still unsaved; the next second
  // crosses it.
  RunFor(14.5);
  EXPECT_EQ(store->GetInt("Coins"), 5);
  RunFor(1.0);
  EXPECT_EQ(store->GetInt("Coins"), 6);

  PlayerStats::Initialize(table);  // the running autosave is kept, not doubled
  // Read after the second Initialize, so commits made by that call do not count. Nothing is dirty
  // in the next fifteen seconds, yet the tick still commits once; a second running autosave would
  // add another.
  const int saves = store->saves;
  RunFor(15.0);
  EXPECT_EQ(store->saves, saves + 1);
}

}  // namespace
