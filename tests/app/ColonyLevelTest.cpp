// The real program's level start and save: what the grid stores, how it recovers from a bad save,
// and the unlock of the next level at load.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/level_codec/LevelData.h"
#include "support/ColonyRun.h"
#include "support/TempDir.h"
#include "support/WindowFixture.h"

namespace {

using CpiTemplate::Game::Scripts::Models::CellStatus;
using CpiTemplate::Game::Scripts::Models::LevelData;
using testing_support::RunColony;
using testing_support::Stored;

// Starts the colony program on a throwaway data directory, edits the saved rows in its SQLite
// store, and checks what the next run makes of them. A first run has to come before an edit,
// because the edits change rows that the program has written. Level strings are parsed with the
// game's own LevelData, so levels are compared cell by cell and not as text. The last test judges
// two screenshots instead and needs a display.
std::vector<CellStatus> CellsOf(const std::string& text) {
  LevelData data;
  EXPECT_TRUE(data.ParseLevelData(text)) << text.substr(0, 80);
  std::vector<CellStatus> cells;
  data.CellStatus.ForEachColumnMajor([&](const CellStatus& c) { cells.push_back(c); });
  return cells;
}

// The row holds a JSON object with its strings under "_list". Text that does not parse, or has no
// such member, gives an empty list instead of an exception, so callers check for emptiness or use
// at(), which fails the test on a missing entry.
std::vector<std::string> ListOf(const std::string& db, const std::string& key) {
  auto json = nlohmann::json::parse(Stored(db, key).second, nullptr, false);
  if (json.is_discarded() || !json.contains("_list")) return {};
  return json["_list"].get<std::vector<std::string>>();
}

// UPDATE changes an existing row and inserts none: with an unknown key the step still ends in
// SQLITE_DONE and nothing is stored. The program must therefore have written the key before.
void StoreText(const std::string& db, const std::string& key, const std::string& value) {
  sqlite3* h = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(h, "UPDATE preferences SET value = ? WHERE key = ?", -1, &st, nullptr);
  // Parameters count from 1, and SQLITE_TRANSIENT makes SQLite take its own copy of the text.
  sqlite3_bind_text(st, 1, value.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 2, key.c_str(), -1, SQLITE_TRANSIENT);
  EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
  sqlite3_finalize(st);
  sqlite3_close(h);
}

// Reads the list, swaps one entry and writes the whole object back, so the other entries stay as
// they were. The index has to lie inside the list, since a JSON array grows with nulls when it is
// written past its end.
void StoreListEntry(const std::string& db, const std::string& key, size_t index, const std::string& text) {
  auto json = nlohmann::json::parse(Stored(db, key).second);
  json["_list"][index] = text;
  StoreText(db, key, json.dump());
}

// GoogleTest builds a new fixture object for each test, so tests do not share a data directory,
// while the runs inside one test do; that is how a second run finds the first one's save.
class ColonyLevel : public ::testing::Test {
 protected:
  using RunResult = testing_support::RunResult;
  RunResult Run() { return RunColony({"--headless", "--frames", "60", "--data-dir", dir_.Path().string()}); }
  std::string Db() const { return (dir_.Path() / "prefs.sqlite3").string(); }
  testing_support::TempDir dir_;
};

TEST_F(ColonyLevel, SecondStartKeepsLevelOnePristine) {
  // The first run creates the saved lists; the second is the one that has to load them and leave
  // them unchanged.
  ASSERT_EQ(Run().status, 0);
  auto second = Run();
  ASSERT_EQ(second.status, 0) << second.output;
  const auto levels = ListOf(Db(), "LevelData"), defaults = ListOf(Db(), "DefaultLevelData");
  ASSERT_FALSE(levels.empty());
  EXPECT_EQ(CellsOf(levels[0]), CellsOf(defaults.at(0)));
  // One character stands for one piece of level 1, and '0' is a piece not yet taken. The unlock
  // test below writes 107 times '1' for the opposite case.
  EXPECT_EQ(ListOf(Db(), "LevelObjectData").at(0), std::string(107, '0'));
}

// A bad saved level string: the level starts from its default, the log says so, entry 0 ends
// pristine and nothing else changes.
TEST_F(ColonyLevel, UnreadableEntryFallsBackToTheDefault) {
  // The first string has a letter where the cell's fifth field needs a number, the second has 0 as
  // the header's middle number, and the third stops before the "/" and so has no cells.
  for (const char* bad : {"1,30,55/0,7,0,0,x,2", "1,0,55/0,7,0,0,2,2", "1,30,55"}) {
    SCOPED_TRACE(bad);
    // A directory of its own for each string, so that one bad entry cannot influence the next
    // round.
    testing_support::TempDir dir;
    const std::string db = (dir.Path() / "prefs.sqlite3").string();
    auto run = [&] { return RunColony({"--headless", "--frames", "60", "--data-dir", dir.Path().string()}); };
    ASSERT_EQ(run().status, 0);
    // Taken before the edit, as the reference for what the second run must leave alone.
    const auto before = ListOf(db, "LevelData");
    const auto currency = Stored(db, "CurrencyAmount"), objects = Stored(db, "LevelObjectData");
    StoreListEntry(db, "LevelData", 0, bad);
    auto second = run();
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_NE(second.output.find("level 1 cannot be read; the level starts from DefaultLevelData"), std::string::npos)
        << second.output;
    const auto after = ListOf(db, "LevelData");
    EXPECT_EQ(CellsOf(after.at(0)), CellsOf(ListOf(db, "DefaultLevelData").at(0)));
    for (size_t i = 1; i < before.size(); ++i) EXPECT_EQ(after.at(i), before[i]) << i;
    EXPECT_EQ(Stored(db, "CurrencyAmount"), currency);
    EXPECT_EQ(Stored(db, "LevelObjectData"), objects);
  }
}

// Level 1 saved above the pass share unlocks level 2 when it loads.
TEST_F(ColonyLevel, SavedAboveThePassShareUnlocksTheNextLevel) {
  ASSERT_EQ(Run().status, 0);
  const std::string pristine = ListOf(Db(), "LevelData").at(0);
  // Harvest the first 75 % of the cells (and all pieces), as a save of a long play would hold.
  auto cells = CellsOf(pristine);
  // Multiplying before dividing keeps the integer result close to 75 %: 10 cells give 30 / 4 = 7,
  // so cells 0 to 6 are harvested.
  const size_t harvest = cells.size() * 3 / 4;
  std::string text = pristine.substr(0, pristine.find('/') + 1);
  for (size_t i = 0; i < cells.size(); ++i) {
    const CellStatus& c = cells[i];
    const bool eaten = i < harvest;
    const std::string max = std::to_string(static_cast<int>(c.MaxHealth));
    // Writes x, y, activated, harvested, current and max health, with "|" before all cells but the
    // first. With a max of 2, a harvested cell at 3,4 becomes "3,4,1,1,0,2"; one neither harvested
    // nor activated becomes "3,4,0,0,2,2".
    text += (i ? "|" : "") + std::to_string(c.X) + "," + std::to_string(c.Y) + "," + (eaten || c.Activated ? "1" : "0") +
            "," + (eaten ? "1" : "0") + "," + (eaten ? "0" : max) + "," + max;
  }
  StoreListEntry(Db(), "LevelData", 0, text);
  StoreListEntry(Db(), "LevelObjectData", 0, std::string(107, '1'));
  auto second = Run();
  ASSERT_EQ(second.status, 0) << second.output;
  EXPECT_EQ(Stored(Db(), "LastOpenedLevelId").second, "2");
  EXPECT_NE(Stored(Db(), "OpenedMapIds").second.find("2"), std::string::npos) << Stored(Db(), "OpenedMapIds").second;
}

// In a real window: level 1 with every other cell of its field harvested shows clearly less grass
// than the pristine field (the harvested cells' blades are gone, the ground shows).
TEST_F(ColonyLevel, HalfHarvestedFieldShowsClearlyLessGrass) {
  // Without a display the test is skipped, unless COLONY_REQUIRE_DISPLAY is set; then it fails, so
  // a check that counts on the picture cannot pass by skipping.
  if (!std::getenv("DISPLAY")) {
    if (std::getenv("COLONY_REQUIRE_DISPLAY")) FAIL() << "no display";
    GTEST_SKIP() << "no display (scripts/checks/screenshot runs this under Xvfb)";
  }
  const std::string dir = dir_.Path().string();
  auto shoot = [&](const std::string& png) {
    return RunColony({"--screenshot", png, "--frames", "40", "--data-dir", dir}, {"SDL_AUDIODRIVER=dummy"});
  };
  // Grass green: clearly more green than red or blue.
  auto greenPixels = [](const std::string& png) {
    const auto image = testing_support::PngImage::Read(png);
    size_t n = 0;
    // Steps over four values per pixel. A pixel of 90,130,80 counts, while 110,130,80 does not,
    // because 130 is not above 110 + 30.
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4)
      if (image.rgba[i + 1] > image.rgba[i] + 30 && image.rgba[i + 1] > image.rgba[i + 2] + 30) ++n;
    return n;
  };
  const std::string pristine = dir + "/pristine.png", half = dir + "/half.png";
  auto first = shoot(pristine);
  ASSERT_EQ(first.status, 0) << first.output;

  // The half of the saved level 1 with the lower y harvested: "x,y,activated,harvested,current,max".
  std::string level = ListOf(Db(), "LevelData").at(0);
  const size_t header = level.find('/');
  ASSERT_NE(header, std::string::npos);
  std::string cells = level.substr(header + 1), rebuilt = level.substr(0, header + 1);
  // rfind starts at the "/" and goes backwards, so it finds the header's last comma. "1,30,55/"
  // gives a height of 55, and the cells with y from 0 to 26 are then harvested.
  const int height = std::stoi(level.substr(level.rfind(',', header) + 1));
  size_t start = 0;
  // The last cell has no "|" after it, so end becomes the text's size and start moves to size + 1,
  // which ends the loop.
  while (start <= cells.size()) {
    size_t end = cells.find('|', start);
    if (end == std::string::npos) end = cells.size();
    std::string cell = cells.substr(start, end - start);
    std::vector<std::string> f;
    // The comma operator assigns b and then yields true, so the body also runs for the last field,
    // where b is npos; the break leaves before a is computed from it.
    for (size_t a = 0, b; (b = cell.find(',', a)), true; a = b + 1) {
      f.push_back(cell.substr(a, b == std::string::npos ? std::string::npos : b - a));
      if (b == std::string::npos) break;
    }
    ASSERT_EQ(f.size(), 6u) << cell;
    if (std::stoi(f[1]) < height / 2) cell = f[0] + "," + f[1] + ",1,1,0," + f[5];
    rebuilt += cell + (end < cells.size() ? "|" : "");
    start = end + 1;
  }
  StoreListEntry(Db(), "LevelData", 0, rebuilt);
  auto second = shoot(half);
  ASSERT_EQ(second.status, 0) << second.output;

  const size_t before = greenPixels(pristine), after = greenPixels(half);
  // Makes sure the first picture shows plenty of grass; otherwise a handful of green pixels could
  // satisfy the ratio below.
  EXPECT_GT(before, 10000u);
  // Whole-number form of "less than 80 %": with 20000 before, 15999 passes and 16000 fails.
  EXPECT_LT(after * 10, before * 8) << "pristine " << before << ", half harvested " << after;
  if (const char* keep = std::getenv("COLONY_KEEP_SCREENSHOT")) {
    std::filesystem::copy_file(pristine, std::string(keep) + "-pristine.png", std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(half, std::string(keep) + "-half.png", std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace
