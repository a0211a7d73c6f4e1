// A battle on level 2 played headless with the scripted finger of scripts/battle-level2.json.
// The enemy wanders at random, so the script is fitted to the run the shared random numbers (fixed
// seed) and the headless clock (fixed 0.02 s step) make the same every time: the queen walks up
// the field and stops beside the enemy (about 6.6 s), the rewarded video is offered; when it is
// watched she fights in the arena with strength upgrade 10, waits until the 30 pickups have
// landed, walks up through them and right into the escape portal (about 33 s). A change to what
// draws from the shared random numbers before the encounter may need a new script.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "support/ColonyRun.h"
#include "support/TempDir.h"

namespace {

using testing_support::RunColony;
using testing_support::RunResult;
using testing_support::Stored;
using testing_support::StoreInt;

std::string SourceDir() {
  const char* dir = std::getenv("COLONY_SOURCE_DIR");
  return dir ? dir : ".";
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

int64_t UnixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

constexpr const char* kSpawnLine = "enemyLevel : 1 GameConfig.Instance.EnemySpawnByLevel: 2 SNC : ";
constexpr const char* kPickupLine = " Level : 1Money Amount : 185.83333";
constexpr int64_t kPickupCoins = 185;

// One data folder seeded for level 2 with the queen's strength upgrade, and its own settings file.
class BattleRun {
 public:
  struct Played {
    RunResult run;
    int64_t startedAt = 0;
    int64_t endedAt = 0;
  };

  void Seed(const std::string& adsSettings) {
    ASSERT_EQ(Run(0.1).run.status, 0);
    ASSERT_TRUE(StoreInt(Db(), "PlayerLevel", 2));
    ASSERT_TRUE(StoreInt(Db(), "QueenStrengthUpgrade", 10));
    std::ofstream(Settings()) << adsSettings;
  }
  Played Run(double seconds) {
    Played p;
    p.startedAt = UnixNow();
    p.run = RunColony({"--headless", "--seconds", std::to_string(seconds), "--data-dir", dir.Path().string(),
                       "--settings", Settings(), "--pointer-script",
                       SourceDir() + "/tests/e2e/scripts/battle-level2.json"},
                      {"COLONY_GM_BASE_URL="});
    p.endedAt = UnixNow();
    return p;
  }
  int64_t Coins() const { return std::stoll(Stored(Db(), "CurrencyAmount").second); }
  std::string Db() const { return (dir.Path() / "prefs.sqlite3").string(); }
  std::string Settings() const { return (dir.Path() / "settings.json").string(); }
  // Game times of the ads stand-in's rewarded shows.
  std::vector<double> RewardedShows() const {
    std::vector<double> at;
    std::ifstream in(dir.Path() / "ads.jsonl");
    for (std::string line; std::getline(in, line);) {
      auto j = nlohmann::json::parse(line, nullptr, false);
      if (!j.is_discarded() && j.value("name", "") == "showRewardedVideo") at.push_back(j.value("t", 0.0));
    }
    return at;
  }
  testing_support::TempDir dir;
};

TEST(BattleLevelTwo, ClosedEarlyNothingChangesWatchedTheQueenWinsCollectsAndEscapes) {
  // The video closed early: the same walk, without the arena; the offer comes again while the
  // queen stays beside the enemy.
  BattleRun closed;
  closed.Seed(R"({"ads": {"rewarded": {"closeAfter": 1}}})");
  const std::string deathBefore = Stored(closed.Db(), "EnemyLastDeathTime").second;
  const auto c = closed.Run(61);
  ASSERT_EQ(c.run.status, 0) << c.run.output;
  EXPECT_GE(Count(c.run.output, "Rewarded could not be watched"), 2u) << c.run.output;
  EXPECT_EQ(Count(c.run.output, "Battle Started"), Count(c.run.output, "Rewarded could not be watched"));
  EXPECT_EQ(Count(c.run.output, "QueenStrengthUpgrade : "), 0u) << "no fight";
  EXPECT_EQ(Count(c.run.output, kPickupLine), 0u);
  EXPECT_EQ(Count(c.run.output, kSpawnLine), 1u);
  EXPECT_EQ(Stored(closed.Db(), "EnemyLastDeathTime").second, deathBefore);
  const std::vector<double> shows = closed.RewardedShows();
  ASSERT_GE(shows.size(), 2u);
  for (size_t i = 1; i < shows.size(); ++i) EXPECT_GE(shows[i] - shows[i - 1], 5.0) << "offer " << i;

  // Watched: the fight is won, all 30 pickups are collected, and the escape is stored.
  BattleRun won;
  won.Seed("{}");
  const auto w = won.Run(61);
  ASSERT_EQ(w.run.status, 0) << w.run.output;
  EXPECT_EQ(Count(w.run.output, "Battle Started"), 1u) << w.run.output;
  EXPECT_EQ(Count(w.run.output, "QueenStrengthUpgrade : 10"), 1u);
  EXPECT_GT(Count(w.run.output, "Mindamage : 4 -> maxdamage :5.5"), 0u) << "strength 10: 4 .. 5.5";
  EXPECT_EQ(Count(w.run.output, "Dead . EnemyBeetle"), 1u) << w.run.output;
  EXPECT_EQ(Count(w.run.output, "Dead . QueenAnt"), 0u);
  EXPECT_EQ(Count(w.run.output, kPickupLine), 30u);
  EXPECT_EQ(won.Coins() - closed.Coins(), 30 * kPickupCoins) << "185 for each of the 30 pickups";
  // Stored at the escape, about 33 s into the run (the death, about 26 s in, was stored earlier).
  int64_t stored = 0;
  ASSERT_TRUE(platform::Clock::ParseIsoUtc(Stored(won.Db(), "EnemyLastDeathTime").second, stored));
  EXPECT_GE(stored, w.startedAt + 31);
  EXPECT_LE(stored, w.endedAt + 35);
  EXPECT_EQ(Count(w.run.output, kSpawnLine), 1u) << "no enemy within 30 s of the escape";
  EXPECT_EQ(Count(w.run.output, "error: "), 0u) << w.run.output;

  // Some 32 s after the escape the next enemy comes.
  BattleRun later;
  later.Seed("{}");
  const auto l = later.Run(66);
  ASSERT_EQ(l.run.status, 0) << l.run.output;
  EXPECT_EQ(Count(l.run.output, kSpawnLine), 2u) << l.run.output;
}

}  // namespace
