// Reading the shipped default level strings: damaged files, and the figures of the real file.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "game/state/DefaultLevelStrings.h"
#include "platform/core/Log.h"
#include "support/TempDir.h"

namespace {

using Game::Scripts::Models::DefaultLevelStrings;
using platform::LogCapture;
using platform::LogChannel;

// Writes small damaged files, loads them and compares the number of logged errors with what could
// still be read. The second half loads the shipped file and checks its figures through two helpers
// that split a level text at its first slash into a header and cells. Loading never throws here: a
// bad field costs an error line and stays empty, while the good fields beside it are kept.
TEST(DefaultLevelStringsTest, ADamagedFileIsAnErrorAndLeavesWhatItCannotReadEmpty) {
  struct Case {
    const char* name;
    const char* text;
    size_t errors;
    size_t levels;
    const char* small;
  };
  // Errors are counted per field. In "fields missing" the one good list still gives 8 levels and
  // the four absent fields give 4 errors. In "wrong forms" a text in place of a list and a number
  // inside a list make 2, while the empty lists are accepted.
  const Case cases[] = {
      {"not json", "{\"DefaultLevelData\":[", 1, 0, ""},
      {"not an object", "[1,2]", 1, 0, ""},
      {"fields missing", "{\"DefaultLevelData\":[\"a\",\"b\",\"c\",\"d\",\"e\",\"f\",\"g\",\"h\"]}", 4, 8, ""},
      {"wrong forms", "{\"DefaultLevelData\":\"a\",\"DefaultLevelObjectData\":[1],\"DefaultLevelData15\":[],"
                      "\"DefaultLevelObjectData15\":[],\"DefaultLevelData18\":\"s\"}", 2, 0, "s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each row keeps one row's file from being read by the next. The stream
    // written below is a temporary, so the file is closed before Load opens it.
    testing_support::TempDir dir;
    { std::ofstream(dir / "default_strings.json") << c.text; }
    LogCapture log;
    DefaultLevelStrings strings = DefaultLevelStrings::Load(dir / "default_strings.json");
    EXPECT_EQ(log.Count(LogChannel::Error), c.errors);
    EXPECT_EQ(strings.DefaultLevelData.size(), c.levels);
    EXPECT_EQ(strings.DefaultLevelData18, c.small);
  }
  LogCapture log;
  DefaultLevelStrings none = DefaultLevelStrings::Load("/nonexistent/default_strings.json");
  EXPECT_EQ(log.Count(LogChannel::Error), 1u);
  EXPECT_TRUE(none.DefaultLevelData15.empty());
}

// Counts the cells after the first slash as the number of bars plus one, so "1,30,55/a|b|c" gives
// 3.
size_t CellCount(const std::string& level) {
  size_t slash = level.find('/');
  // Without this test a level with nothing after its slash would count as one cell, because the
  // sum below starts at one.
  if (slash == std::string::npos || slash + 1 == level.size()) return 0;
  return static_cast<size_t>(std::count(level.begin() + static_cast<long>(slash), level.end(), '|')) + 1;
}

// A text with no slash comes back whole, because substr takes npos as "to the end".
std::string Header(const std::string& level) { return level.substr(0, level.find('/')); }

// The real file is made by the level generator; until it is in the tree there is nothing to check.
TEST(DefaultLevelStringsTest, TheShippedFileHasTheFiguresOfTheLevels) {
  if (!std::filesystem::exists(DefaultLevelStrings::FilePath()))
    GTEST_SKIP() << DefaultLevelStrings::FilePath() << " has not been generated yet";
  LogCapture log;
  DefaultLevelStrings s = DefaultLevelStrings::Load(DefaultLevelStrings::FilePath());
  // No line on any channel is allowed, so even a warning about the shipped file fails the test.
  EXPECT_EQ(log.Lines().size(), 0u);
  // These four sizes are asserted, not just expected, because the loop below indexes the lists up
  // to 11 and 7.
  ASSERT_EQ(s.DefaultLevelData.size(), 8u);
  ASSERT_EQ(s.DefaultLevelObjectData.size(), 8u);
  ASSERT_EQ(s.DefaultLevelData15.size(), 12u);
  ASSERT_EQ(s.DefaultLevelObjectData15.size(), 12u);
  const char* headers[] = {"1,30,55", "2,30,32", "3,55,55", "4,32,32", "5,60,62", "6,33,33",
                           "7,56,62", "8,32,32", "9,43,35", "10,33,35", "11,43,32", "12,31,45"};
  // Entry i belongs to headers[i], so a level that is added or moved needs both arrays changed
  // together.
  const size_t cells[] = {1053, 444, 1289, 607, 1853, 735, 1990, 935, 848, 691, 1010, 847};
  for (size_t i = 0; i < 12; ++i) {
    SCOPED_TRACE(headers[i]);
    EXPECT_EQ(Header(s.DefaultLevelData15[i]), headers[i]);
    EXPECT_EQ(CellCount(s.DefaultLevelData15[i]), cells[i]);
    EXPECT_LT(s.DefaultLevelData15[i].size(), 32000u);
    // The first eight levels have the same headers and cell counts in both lists and equal object
    // texts; the last four exist only in the longer list and have no objects.
    if (i < 8) {
      EXPECT_EQ(Header(s.DefaultLevelData[i]), headers[i]);
      EXPECT_EQ(CellCount(s.DefaultLevelData[i]), cells[i]);
      EXPECT_EQ(s.DefaultLevelObjectData15[i], s.DefaultLevelObjectData[i]);
    } else {
      EXPECT_EQ(s.DefaultLevelObjectData15[i], "");
    }
  }
  EXPECT_EQ(s.DefaultLevelData[0].substr(0, s.DefaultLevelData[0].find('|')), "1,30,55/10,2,1,0,2,2");
  EXPECT_EQ(s.DefaultLevelObjectData[0].size(), 107u);
  // Two runs of zeros joined by a comma, 95 + 1 + 109 = 205 characters.
  EXPECT_EQ(s.DefaultLevelObjectData[2], std::string(95, '0') + "," + std::string(109, '0'));
  EXPECT_EQ(s.DefaultLevelObjectData[1], "");
  EXPECT_EQ(Header(s.DefaultLevelData18), "1,24,39");
  EXPECT_EQ(CellCount(s.DefaultLevelData18), 550u);
}

}  // namespace
