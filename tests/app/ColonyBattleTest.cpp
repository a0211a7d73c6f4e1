// The real program's enemy spawning on a seeded data folder: which player levels get an enemy of
// which level, and the respawn wait after the last enemy died.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "support/ColonyRun.h"
#include "support/TempDir.h"

namespace {

using testing_support::RunColony;
using testing_support::RunResult;

constexpr const char* kSpawnLine = "enemyLevel : ";

void Write(const std::string& db, const std::string& key, const std::string& type, const std::string& value) {
  sqlite3* h = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(h, "INSERT OR REPLACE INTO preferences (key, type, value) VALUES (?, ?, ?)", -1, &st, nullptr);
  sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 2, type.c_str(), -1, SQLITE_TRANSIENT);
  if (type == "int")
    sqlite3_bind_int(st, 3, std::stoi(value));
  else
    sqlite3_bind_text(st, 3, value.c_str(), -1, SQLITE_TRANSIENT);
  EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
  sqlite3_finalize(st);
  sqlite3_close(h);
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

class ColonyBattle : public ::testing::Test {
 protected:
  void SetUp() override {
    // A first run makes the store; the seeds go into it.
    ASSERT_EQ(Run(0.1).status, 0);
  }
  RunResult Run(double seconds) {
    return RunColony({"--headless", "--seconds", std::to_string(seconds), "--data-dir", dir.Path().string()},
                     {"COLONY_GM_BASE_URL="});
  }
  std::string Db() const { return (dir.Path() / "prefs.sqlite3").string(); }
  testing_support::TempDir dir;
};

TEST_F(ColonyBattle, EnemiesComeOnEveryOtherLevelAndGrowWithIt) {
  struct Case {
    int level;
    size_t spawns;
    const char* line;
  };
  const Case cases[] = {
      {4, 1, "enemyLevel : 1 GameConfig.Instance.EnemySpawnByLevel: 2 SNC : "},
      {3, 0, kSpawnLine},
      {8, 1, "enemyLevel : 2 GameConfig.Instance.EnemySpawnByLevel: 2 SNC : "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Write(Db(), "PlayerLevel", "int", std::to_string(c.level));
    const RunResult r = Run(5);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(Count(r.output, c.line), c.spawns) << r.output;
    EXPECT_EQ(Count(r.output, kSpawnLine), c.spawns) << r.output;
    EXPECT_EQ(Count(r.output, "error: "), 0u) << r.output;
    EXPECT_EQ(Count(r.output, "warning: "), 0u) << r.output;
  }
}

// The wait is measured on the calendar, which starts at the program's real start: the store is
// seeded right before each run in whole seconds, and the program's own start-up already counts
// (seconds on a loaded machine), so the quiet run stops five seconds short of the due time.
TEST_F(ColonyBattle, AnEnemyDeadTenSecondsAgoComesBackAfterTheRespawnTime) {
  Write(Db(), "PlayerLevel", "int", "4");
  const auto seedDeath = [&] {
    const int64_t now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    Write(Db(), "EnemyLastDeathTime", "string", platform::Clock::FormatIsoUtc(now - 10));
  };
  seedDeath();
  RunResult r = Run(15);
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(Count(r.output, kSpawnLine), 0u) << r.output;
  seedDeath();
  r = Run(25);
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(Count(r.output, kSpawnLine), 1u) << r.output;
}

}  // namespace
