// The colony executable as a user runs it: options, exit codes, the data folder.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/state/PlayerData.h"
#include "support/ColonyRun.h"
#include "support/TempDir.h"

namespace {

using testing_support::RunColony;
using testing_support::RunResult;
using testing_support::Stored;

// Starts the real program with chosen arguments and judges it from outside, by exit status,
// printed text and the preferences store. The tests expect status 2 when the options or the
// pointer script are unusable, 1 when another process holds the data folder and 0 after a
// completed run. Tests that need files work in their own temporary folder, and the first-run test
// starts the program twice on the same one to show that saved values survive.
TEST(ColonyCli, OptionErrorsGiveUsageAndStatus2) {
  struct Case {
    std::vector<std::string> args;
    const char* fragment;
  };
  // A missing value and an unusable one share a fragment: "--frames" alone and "--frames ten" must
  // both say what the option needs.
  std::vector<Case> cases = {
      {{"--bogus"}, "unknown option: --bogus"},
      {{"--frames"}, "--frames needs"},
      {{"--frames", "ten"}, "--frames needs"},
      {{"--fixed-dt", "0"}, "--fixed-dt needs"},
      {{"--data-dir"}, "--data-dir needs"},
      {{"--scene", "scenes/devtools.json"}, "--scene needs --dev"},
      {{"--dev", "--scene"}, "--scene needs a scene file"},
  };
  for (const auto& c : cases) {
    RunResult r = RunColony(c.args);
    EXPECT_EQ(r.status, 2) << c.args[0];
    EXPECT_NE(r.output.find(c.fragment), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("usage: colony"), std::string::npos) << r.output;
  }
}

// A pointer script that cannot be played stops the program before it runs: the step at fault is
// named and the status is 2, with nothing saved.
TEST(ColonyCli, BadPointerScriptNamesTheStepAndExits2) {
  testing_support::TempDir dir;
  // The script lies beside the data folder, not in it, so the data folder holds nothing but what
  // the program puts there.
  const std::string script = (dir.Path() / "script.json").string();
  std::FILE* f = std::fopen(script.c_str(), "w");
  ASSERT_NE(f, nullptr);
  // The first step is valid and the second has x = 800 on a screen 720 wide, so the message must
  // name step 2, counted from 1.
  std::fputs(R"([{"at": 1, "down": [100, 100]}, {"at": 2, "move": [800, 100]}])", f);
  std::fclose(f);
  const std::string data = (dir.Path() / "data").string();
  RunResult r = RunColony({"--headless", "--frames", "5", "--data-dir", data, "--pointer-script", script});
  EXPECT_EQ(r.status, 2) << r.output;
  EXPECT_NE(r.output.find("step 2 (move): the point (800, 100) is off the 720 × 1280 screen"), std::string::npos)
      << r.output;
  // No store file means the program stopped before it opened its data.
  EXPECT_FALSE(std::filesystem::exists(data + "/prefs.sqlite3"));
  r = RunColony({"--headless", "--frames", "5", "--data-dir", data, "--pointer-script", data + "/none.json"});
  EXPECT_EQ(r.status, 2) << r.output;
  EXPECT_NE(r.output.find("cannot be read"), std::string::npos) << r.output;
}

TEST(ColonyCli, HeadlessFirstRunWritesEveryKeyWithItsDefault) {
  testing_support::TempDir dir;
  RunResult r = RunColony({"--headless", "--frames", "2", "--data-dir", dir.Path().string()},
                          {"COLONY_GM_BASE_URL="});
  ASSERT_EQ(r.status, 0) << r.output;
  std::string db = (dir / "prefs.sqlite3").string();
  // The keys come from the game's own table, so a key added there is checked here without a second
  // list.
  const auto& table = Game::Scripts::Models::PlayerData::Stats();
  // Pins the size, since a table that lost entries would otherwise pass by checking fewer keys.
  // Adding or removing a stat means changing this number.
  ASSERT_EQ(table.size(), 58u);
  for (const auto& entry : table) EXPECT_FALSE(Stored(db, entry.key).first.empty()) << entry.key;
  EXPECT_EQ(Stored(db, "PlayerLevel"), (std::pair<std::string, std::string>{"int", "1"}));
  EXPECT_EQ(Stored(db, "CurrencyAmount"), (std::pair<std::string, std::string>{"int", "0"}));
  EXPECT_EQ(Stored(db, "TraveledMapIds"), (std::pair<std::string, std::string>{"string", "{\"_list\":[0]}"}));

  // The shipped level strings of the twelve levels, with their headers and cell counts.
  auto levels = nlohmann::json::parse(Stored(db, "DefaultLevelData15").second, nullptr, false);
  // With exceptions off, bad text parses to a discarded value, which is not an object, so the test
  // fails here with the first 80 characters shown.
  ASSERT_TRUE(levels.is_object()) << Stored(db, "DefaultLevelData15").second.substr(0, 80);
  const auto& list = levels["_list"];
  ASSERT_EQ(list.size(), 12u);
  // Each pair is the text before the slash and the number of cells after it, in level order.
  const std::vector<std::pair<std::string, int>> expected = {
      {"1,30,55", 1053}, {"2,30,32", 444}, {"3,55,55", 1289}, {"4,32,32", 607}, {"5,60,62", 1853}, {"6,33,33", 735},
      {"7,56,62", 1990}, {"8,32,32", 935}, {"9,43,35", 848},  {"10,33,35", 691}, {"11,43,32", 1010}, {"12,31,45", 847}};
  for (size_t i = 0; i < expected.size(); ++i) {
    std::string text = list[i].get<std::string>();
    size_t slash = text.find('/');
    ASSERT_NE(slash, std::string::npos) << i;
    EXPECT_EQ(text.substr(0, slash), expected[i].first);
    // The header, '/', then the cells separated by '|'.
    int cells = slash + 1 < text.size() ? 1 : 0;
    // The count starts at 1 for the first cell and each bar adds one: "h/a|b|c" gives 1 + 2 = 3. A
    // text that ends at its slash starts at 0.
    for (size_t p = text.find('|', slash); p != std::string::npos; p = text.find('|', p + 1)) ++cells;
    EXPECT_EQ(cells, expected[i].second) << expected[i].first;
  }

  // A second run keeps what the first saved.
  r = RunColony({"--headless", "--seconds", "1", "--data-dir", dir.Path().string()}, {"COLONY_GM_BASE_URL="});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(Stored(db, "PlayerLevel"), (std::pair<std::string, std::string>{"int", "1"}));
}

TEST(ColonyCli, ASecondGameOnTheSameDataFolderExitsWithAClearError) {
  testing_support::TempDir dir;
  // The child becomes the first game and runs in real time for 5 s, so it is still alive when the
  // second one starts. If exec fails, _exit leaves at once without running the destructors or exit
  // handlers copied from the test process.
  pid_t child = ::fork();
  if (child == 0) {
    ::execl(COLONY_EXE, COLONY_EXE, "--headless", "--realtime", "--seconds", "5", "--data-dir", dir.Path().c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Wait until the first one holds its lock (it creates the store).
  for (int i = 0; i < 100 && !std::filesystem::exists(dir / "prefs.sqlite3"); ++i) ::usleep(20000);
  // The wait above gives up after 100 × 20 ms = 2 s and the second game is started regardless.
  RunResult r = RunColony({"--headless", "--frames", "1", "--data-dir", dir.Path().string()});
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  // Checked after the first game is killed and reaped, so a failure here leaves no process behind.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("in use by another running colony process"), std::string::npos) << r.output;
}

}  // namespace
