// SaveDirtyStats with all 58 keys dirty, the 12-level strings included (the longest about
// 31 KB), into the in-memory store and into the SQLite store with its commit, beside a plain
// copy of the same bytes.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/state/DefaultLevelStrings.h"
#include "game/state/PlayerData.h"
#include "game/state/PlayerStats.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/SqlitePrefsStore.h"

namespace {

using namespace Game::Scripts::Models;
using Plugins::TolvStats::PlayerStats;

// cells caps how many cells are written, so it may be below width * height: level 1 has 30 * 55 =
// 1650 positions but 1053 cells.
struct Level {
  int id, width, height, cells;
  int health;
};

// A level string of the shipped form and size: cells column by column, healths of that level.
std::string LevelString(const Level& l) {
  // The header is id, width and height, closed by a slash; the cells follow, separated by bars.
  std::string s = std::to_string(l.id) + "," + std::to_string(l.width) + "," + std::to_string(l.height) + "/";
  int made = 0;
  // Both loops test made, so filling stops mid-column once the count is reached. Level 1 gets 19
  // full columns of 55 (1045 cells) and 8 more in column 19.
  for (int x = 0; x < l.width && made < l.cells; ++x)
    for (int y = 0; y < l.height && made < l.cells; ++y, ++made) {
      if (made) s += '|';
      // Adds 0, 5 or 10 to the base health. With health 8, cell (2,3) has 5 % 3 * 5 = 10, giving
      // 18 and the entry "2,3,1,0,18,18".
      std::string h = std::to_string(l.health + (x + y) % 3 * 5);
      s += std::to_string(x) + "," + std::to_string(y) + "," + (x < 5 ? "1" : "0") + ",0," + h + "," + h;
    }
  return s;
}

// Fills the level lists with strings of realistic size when the generated file is not there.
void EnsureLevelStrings() {
  // Add appends, so lists that already hold their 12 levels must be left alone.
  if (PlayerData::DefaultLevelData15().Count() == 12) return;
  const Level levels[] = {{1, 30, 55, 1053, 8},  {2, 30, 32, 444, 1},   {3, 55, 55, 1289, 30}, {4, 32, 32, 607, 1},
                          {5, 60, 62, 1853, 40}, {6, 33, 33, 735, 1},   {7, 56, 62, 1990, 50}, {8, 32, 32, 935, 1},
                          {9, 43, 35, 848, 1},   {10, 33, 35, 691, 1},  {11, 43, 32, 1010, 1}, {12, 31, 45, 847, 1}};
  const int pieces[] = {107, 0, 204, 0, 250, 0, 204, 0};
  for (int i = 0; i < 12; ++i) {
    // Only eight piece counts exist, so the i < 8 test also keeps the index in range; levels 9 to
    // 12 get an empty object string.
    std::string level = LevelString(levels[i]), objects = i < 8 ? std::string(static_cast<size_t>(pieces[i]), '0') : "";
    PlayerData::DefaultLevelData15().Add(level);
    PlayerData::LevelData15().Add(level);
    PlayerData::DefaultLevelObjectData15().Add(objects);
    PlayerData::LevelObjectData15().Add(objects);
    // These lists take just the first eight levels, while the ones above take all twelve.
    if (i < 8) {
      PlayerData::DefaultLevelData().Add(level);
      PlayerData::LevelData().Add(level);
      PlayerData::DefaultLevelObjectData().Add(objects);
      PlayerData::LevelObjectData().Add(objects);
    }
  }
  std::string small = LevelString({1, 24, 39, 550, 8});
  PlayerData::SetLevelData18(small);
  PlayerData::SetDefaultLevelData18(small);
}

// Sums payload only, without key names: a string stat counts its current length, and a stat that
// fails the cast counts a flat 4 bytes.
size_t StoredBytes() {
  size_t bytes = 0;
  for (const auto& entry : PlayerData::Stats())
    if (auto* text = dynamic_cast<Plugins::TolvStats::Models::StringStat*>(entry.stat.get())) bytes += text->Current.size();
    else bytes += 4;
  return bytes;
}

// Called inside the timed loops before each save, so its own small cost is part of the measured
// time.
void MarkAllDirty() {
  for (const auto& entry : PlayerData::Stats()) entry.stat->SetIsDirty(true);
}

// Takes ownership of the store. It is installed before Initialize and the save, so both run
// against it, and the closing save stays outside the timing.
void Prepare(std::unique_ptr<platform::PrefsStore> store) {
  platform::LogCapture quiet;  // no generated file yet: its error line is expected here
  PlayerData::ResetForTests();
  platform::Prefs::Install(std::move(store));
  PlayerStats::Initialize(PlayerData::Stats());
  EnsureLevelStrings();
  PlayerStats::SaveDirtyStats();
}

void BM_SaveDirtyStats_AllDirty_MemoryStore(benchmark::State& state) {
  Prepare(nullptr);
  for (auto _ : state) {
    MarkAllDirty();
    PlayerStats::SaveDirtyStats();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * StoredBytes()));
  state.counters["keys"] = static_cast<double>(PlayerData::Stats().size());
  size_t longest = 0;
  for (const std::string& level : PlayerData::LevelData15()) longest = std::max(longest, level.size());
  state.counters["longest_level_string"] = static_cast<double>(longest);
}
BENCHMARK(BM_SaveDirtyStats_AllDirty_MemoryStore);

void BM_SaveDirtyStats_AllDirty_SqliteStoreWithCommit(benchmark::State& state) {
  // mkdtemp needs the six trailing X characters and overwrites them in place, so dir then holds
  // the real path.
  std::string dir = (std::filesystem::temp_directory_path() / "colony-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("mkdtemp failed");
    return;
  }
  Prepare(platform::SqlitePrefsStore::Open(dir));
  for (auto _ : state) {
    MarkAllDirty();
    PlayerStats::SaveDirtyStats();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * StoredBytes()));
  // Uninstalls the store before its directory is deleted.
  platform::Prefs::Reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveDirtyStats_AllDirty_SqliteStoreWithCommit)->Unit(benchmark::kMillisecond);

// The bound: copying the same bytes once.
void BM_PlainCopyOfTheSameBytes(benchmark::State& state) {
  // Run only so that StoredBytes returns the same total as in the save benchmarks.
  Prepare(nullptr);
  std::vector<char> from(StoredBytes(), 'x'), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    // Together with the clobber, this makes the copied bytes count as observed; otherwise the
    // compiler could drop the memcpy.
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * from.size()));
}
BENCHMARK(BM_PlainCopyOfTheSameBytes);

}  // namespace
