// The colony executable's start-up level flow on a real data folder: a first run, a resume after
// a finished level, the remote level settings, and missing or broken level assets.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "support/ColonyRun.h"
#include "support/TempDir.h"

namespace {

using testing_support::RunColony;
using testing_support::RunResult;
using testing_support::Stored;

// Plays the start-up flow by running the program repeatedly on one data folder and editing its
// preferences store between the runs. A test first lets a run create the store, then writes the
// keys that describe how an earlier game ended, and starts the program again to see what it makes
// of them. Results are read back from the store and the log. The edits rely on the previous run
// having exited, as each call waits for its status.
std::string Value(const std::string& db, const std::string& key) { return Stored(db, key).second; }

// Puts one row into the store behind the game's back. The preferences table must exist already;
// without it the statement is not prepared and the step check fails.
void Write(const std::string& db, const std::string& key, const std::string& type, const std::string& value) {
  sqlite3* h = nullptr;
  // A failed ASSERT in a helper leaves the helper alone; the calling test carries on.
  ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(h, "INSERT OR REPLACE INTO preferences (key, type, value) VALUES (?, ?, ?)", -1, &st, nullptr);
  sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 2, type.c_str(), -1, SQLITE_TRANSIENT);
  // Whole numbers are bound as integers, to agree with the type column. Text that is not a number
  // makes stoi throw.
  if (type == "int")
    sqlite3_bind_int(st, 3, std::stoi(value));
  else
    sqlite3_bind_text(st, 3, value.c_str(), -1, SQLITE_TRANSIENT);
  EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
  sqlite3_finalize(st);
  sqlite3_close(h);
}

class ColonyFlow : public ::testing::Test {
 protected:
  // 300 frames on the test's one folder, so each call continues from the last. Extra variables
  // follow the empty GM address.
  RunResult Run(const std::vector<std::string>& env = {}) {
    std::vector<std::string> all = {"COLONY_GM_BASE_URL="};
    all.insert(all.end(), env.begin(), env.end());
    return RunColony({"--headless", "--frames", "300", "--data-dir", dir.Path().string()}, all);
  }
  std::string Db() const { return (dir / "prefs.sqlite3").string(); }
  testing_support::TempDir dir;
};

TEST_F(ColonyFlow, FirstRunThenResumeAfterTheLastLevel) {
  RunResult r = Run();
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(Value(Db(), "LevelDataCopied"), "1");
  EXPECT_EQ(Value(Db(), "PlayerLevel"), "1");
  EXPECT_EQ(Value(Db(), "CurrentMapId"), "1");
  EXPECT_EQ(Value(Db(), "OpenedMapIds"), "{\"_list\":[1]}");
  // The lists hold twelve entries, one per level, with map 1 at index 0.
  EXPECT_EQ(Value(Db(), "OpenedMapOpenedStarIndexes"), "{\"_list\":[\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"]}");
  EXPECT_EQ(Value(Db(), "MapTravelDurationMinutes"), "{\"_list\":[0,0,0,0,0,0,0,0,0,0,0,0]}");
  EXPECT_EQ(Value(Db(), "MapTravelDurationSeconds"), "{\"_list\":[0,0,0,0,0,0,0,0,0,0,0,0]}");
  EXPECT_EQ(Stored(Db(), "MapElement:1").first, "");
  EXPECT_NE(r.output.find("IN GAME PANEL NOT NULL "), std::string::npos) << r.output;

  // The level-complete panel was open on the last level when the game ended.
  Write(Db(), "StartWithNextLevel", "int", "1");
  Write(Db(), "CheckGameOverPanelCoin", "int", "500");
  Write(Db(), "PlayerLevel", "int", "12");
  Write(Db(), "CurrentMapId", "int", "12");
  // Read before the next run, so the check is on the 500 added and not on a fixed balance.
  const int coins = std::stoi(Value(Db(), "CurrencyAmount"));
  r = Run();
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(std::stoi(Value(Db(), "CurrencyAmount")), coins + 500);
  // Past level 12 the game goes round to level 1.
  EXPECT_EQ(Value(Db(), "PlayerLevel"), "1");
  EXPECT_EQ(Value(Db(), "CurrentMapId"), "1");
  EXPECT_EQ(Value(Db(), "StartWithNextLevel"), "0");
  // The pending coins are cleared along with the flag, so a further start has nothing left to pay.
  EXPECT_EQ(Value(Db(), "CheckGameOverPanelCoin"), "0");
  EXPECT_EQ(Stored(Db(), "MapElement:12").first, "string");
  // Finishing map 12 sets index 11 to 15 minutes and leaves the other maps at 0.
  EXPECT_EQ(Value(Db(), "MapTravelDurationMinutes"), "{\"_list\":[0,0,0,0,0,0,0,0,0,0,0,15]}");
  EXPECT_EQ(Value(Db(), "MapTravelDurationSeconds"), "{\"_list\":[0,0,0,0,0,0,0,0,0,0,0,0]}");
}

TEST_F(ColonyFlow, StoredRemoteSettingsChooseTheLevel) {
  ASSERT_EQ(Run().status, 0);
  // The order mixes stray spaces, a letter, a repeat and an id without a level asset; the run must
  // still settle on 3, its first entry.
  Write(Db(), "settings", "string", R"({"sequentialGameEnabled":true,"sequentialGameOrder":" 3, 1,a,3,99"})");
  RunResult r = Run();
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(Value(Db(), "PlayerLevel"), "3");

  // Replaces the whole settings row, so the sequential order is gone for the next run. The level
  // is set back too, because the run above stored 3.
  Write(Db(), "settings", "string", R"({"smallLevel1Enabled":true})");
  Write(Db(), "PlayerLevel", "int", "1");
  r = Run();
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(Value(Db(), "LevelData18Loaded"), "1");
}

// Money of pieces left unsold when the last run ended is paid into the balance at start-up.
TEST_F(ColonyFlow, MoneyLeftFromTheLastRunIsPaidOutOnce) {
  ASSERT_EQ(Run().status, 0);
  const int coins = std::stoi(Value(Db(), "CurrencyAmount"));
  // Stands for 500 left over by an earlier run.
  Write(Db(), "OnPauseCollectedMoney", "int", "500");
  RunResult r = Run();
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(Value(Db(), "OnPauseCollectedMoney"), "0");
  EXPECT_EQ(std::stoi(Value(Db(), "CurrencyAmount")), coins + 500);
  EXPECT_NE(r.output.find("PLAYERDATA INSTANCE ON PAUSE MONEY: 500"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("INSIDE CHECK MONEY IF"), std::string::npos);

  r = Run();
  ASSERT_EQ(r.status, 0) << r.output;
  // Still coins + 500: paying the same money again would give coins + 1000.
  EXPECT_EQ(std::stoi(Value(Db(), "CurrencyAmount")), coins + 500);
  EXPECT_NE(r.output.find("PLAYERDATA INSTANCE ON PAUSE MONEY: 0"), std::string::npos);
}

TEST_F(ColonyFlow, MissingAndBrokenLevelAssets) {
  ASSERT_EQ(Run().status, 0);
  // One past the last level asset: the run names the missing asset, falls back to level 1 and
  // still ends with status 0.
  Write(Db(), "PlayerLevel", "int", "13");
  RunResult r = Run();
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("Levels/Level_13"), std::string::npos) << r.output;
  EXPECT_EQ(Value(Db(), "PlayerLevel"), "1");

  // An assets folder whose level 1 is broken: the run stops with status 1 and stores no change.
  namespace fs = std::filesystem;
  // Working on a full copy leaves the source assets untouched and makes level 1 the one broken
  // file.
  testing_support::TempDir assets;
  fs::copy(fs::path(COLONY_SOURCE_DIR) / "assets", assets.Path(), fs::copy_options::recursive);
  // Opening the stream truncates the copied file, so the broken text is its whole content.
  std::ofstream(assets / "levels" / "Level_1.json") << "{\"root\": broken";
  // Taken before the failing run, to show afterwards that the stored level data is the same.
  const std::string levels = Value(Db(), "LevelData");
  r = Run({"COLONY_ASSETS_DIR=" + assets.Path().string()});
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("Levels/Level_1"), std::string::npos) << r.output;
  EXPECT_EQ(Value(Db(), "LevelData"), levels);
  EXPECT_EQ(Value(Db(), "PlayerLevel"), "1");
}

}  // namespace
