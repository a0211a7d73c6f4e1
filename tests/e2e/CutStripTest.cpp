// The game played headless with the scripted finger of scripts/cut-strip.json: press, drag up,
// hold, drag right, release. The queen cuts a strip through level 1 that bends right; what she
// leaves is saved in "LevelData" entry 0. (The level's worker ant bites and sells on its own once
// workers walk the field; its cells and coins are then told apart from hers here.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "game/level_codec/LevelData.h"
#include "support/ColonyRun.h"
#include "support/TempDir.h"

namespace {

using CpiTemplate::Game::Scripts::Models::CellStatus;
using CpiTemplate::Game::Scripts::Models::LevelData;
using testing_support::RunColony;
using testing_support::Stored;

std::string SourceDir() {
  const char* dir = std::getenv("COLONY_SOURCE_DIR");
  return dir ? dir : ".";
}

std::map<std::pair<int32_t, int32_t>, CellStatus> CellsOfEntry0(const std::string& db, const std::string& key) {
  auto json = nlohmann::json::parse(Stored(db, key).second, nullptr, false);
  std::map<std::pair<int32_t, int32_t>, CellStatus> cells;
  if (json.is_discarded() || !json.contains("_list")) return cells;
  LevelData data;
  EXPECT_TRUE(data.ParseLevelData(json["_list"][0].get<std::string>()));
  data.CellStatus.ForEachColumnMajor([&](const CellStatus& c) { cells[{c.X, c.Y}] = c; });
  return cells;
}

// The healths a cell passes through at strength 0 (bites of 1.5): 2, 0.5, 0 and 8, 6.5, ..., 0.
bool OnStrengthZeroSteps(const CellStatus& c) {
  for (float h = c.MaxHealth; h > 0; h -= 1.5f)
    if (c.CurrentHealth == h) return true;
  return c.CurrentHealth == 0;
}

class CutStrip : public ::testing::Test {
 protected:
  testing_support::RunResult Run(bool scripted) {
    std::vector<std::string> args = {"--headless", "--seconds", "40", "--data-dir", dir_.Path().string()};
    if (scripted) {
      args.push_back("--pointer-script");
      args.push_back(SourceDir() + "/tests/e2e/scripts/cut-strip.json");
    }
    return RunColony(args);
  }
  std::string Db() const { return (dir_.Path() / "prefs.sqlite3").string(); }
  testing_support::TempDir dir_;
};

TEST_F(CutStrip, TheQueenCutsAStripThatBendsRight) {
  auto run = Run(true);
  ASSERT_EQ(run.status, 0) << run.output;
  const auto saved = CellsOfEntry0(Db(), "LevelData");
  const auto defaults = CellsOfEntry0(Db(), "DefaultLevelData");
  ASSERT_FALSE(saved.empty());
  ASSERT_EQ(saved.size(), defaults.size());
  std::vector<CellStatus> harvested;
  for (const auto& [at, c] : saved) {
    EXPECT_TRUE(OnStrengthZeroSteps(c)) << c.X << "," << c.Y << ": " << c.CurrentHealth;
    if (c.Harvested) harvested.push_back(c);
  }
  ASSERT_GE(harvested.size(), 20u);
  // The first stretch runs straight up from where she entered the field; after the turn each row
  // holds cells further right than the straight stretch.
  const int32_t lowestRow = std::min_element(harvested.begin(), harvested.end(), [](auto& a, auto& b) { return a.Y < b.Y; })->Y;
  const int32_t highestRow = std::max_element(harvested.begin(), harvested.end(), [](auto& a, auto& b) { return a.Y < b.Y; })->Y;
  std::set<int32_t> startColumns, endColumns;
  for (const CellStatus& c : harvested) {
    if (c.Y <= lowestRow + 2) startColumns.insert(c.X);
    if (c.Y >= highestRow - 2) endColumns.insert(c.X);
  }
  EXPECT_LE(*startColumns.rbegin() - *startColumns.begin(), 2) << "a strip, not a field";
  EXPECT_GE(*endColumns.begin(), *startColumns.rbegin() + 3) << "bent to the right";
  EXPECT_GE(highestRow - lowestRow, 10);
  for (const CellStatus& c : harvested) EXPECT_EQ(c.CurrentHealth, 0);
}

// Without a press the queen cuts nothing: the only cells that change are the few the level's
// worker eats (bites of 1 on its first trip, so whole-number steps below the maximum, or 0).
TEST_F(CutStrip, WithNoPressOnlyTheWorkerChangesTheField) {
  auto run = Run(false);
  ASSERT_EQ(run.status, 0) << run.output;
  const auto saved = CellsOfEntry0(Db(), "LevelData");
  const auto defaults = CellsOfEntry0(Db(), "DefaultLevelData");
  ASSERT_FALSE(saved.empty());
  ASSERT_EQ(saved.size(), defaults.size());
  size_t eaten = 0;
  for (const auto& [at, cell] : saved) {
    const CellStatus& shipped = defaults.at(at);
    if (cell.CurrentHealth == shipped.CurrentHealth) continue;
    ++eaten;
    const float bitten = cell.MaxHealth - cell.CurrentHealth;
    EXPECT_TRUE(cell.CurrentHealth == 0 || bitten == std::floor(bitten)) << at.first << "," << at.second;
  }
  EXPECT_LE(eaten, 4u) << "a worker's few cells, not a strip";
}

}  // namespace
