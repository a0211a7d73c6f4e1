// The developer console from the command line: listing the game's options, setting the level,
// sending a test event, clearing the stored data, and the errors a developer can make.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/ColonyRun.h"
#include "support/TempDir.h"

namespace {

using testing_support::RunColony;
using testing_support::RunResult;

// Passes developer commands to the program as --console arguments and reads their effect from the
// output, the exit status, the preferences store and the analytics journal. The fixture owns one
// data folder per test, so runs within a test build on each other's saved state while separate
// tests start empty. The GM address is set to nothing for these runs, which keeps a value from the
// caller's environment out of them.
const std::vector<std::string> kOffline = {"COLONY_GM_BASE_URL=''"};

class ColonyConsole : public ::testing::Test {
 protected:
  // Each command is one argument, spaces included, and the order is kept: "set Level 5" then
  // "press ClearAllData" become --console "set Level 5" --console "press ClearAllData". With no
  // commands it is a plain developer run, which is enough to create the store.
  RunResult Run(const std::vector<std::string>& commands, const char* frames = "3") {
    std::vector<std::string> args{"--headless", "--dev", "--frames", frames, "--data-dir", dir.Path().string()};
    for (const auto& c : commands) {
      args.push_back("--console");
      args.push_back(c);
    }
    return RunColony(args, kOffline);
  }
  // Gives the type and value of a key. The helper it calls must be named in full, because this
  // method hides the outer name.
  std::pair<std::string, std::string> Stored(const char* key) const {
    return testing_support::Stored((dir / "prefs.sqlite3").string(), key);
  }
  testing_support::TempDir dir;
};

TEST_F(ColonyConsole, ListsTheGamesFifteenOptions) {
  RunResult r = Run({"list"});
  ASSERT_EQ(r.status, 0) << r.output;
  const char* names[] = {"Version", "ForceCustomBuildNumberUsage", "CustomBuildNumber", "Level", "PlayerId",
                         "AbTestId", "AbTestGroup", "UpdateAbTest", "ClearAbTest", "StartBanner", "StartRewarded",
                         "StartInterstitial", "SendStringAndIntParameter", "SendOnlyStringParameter", "ClearAllData"};
  for (const char* name : names) {
    // The leading newline ties the name to the start of a line, so the tail of a longer name
    // cannot match. The first line of the output has no newline before it, hence the second test
    // without it.
    const std::string line = std::string("\n") + name + " (";
    EXPECT_TRUE(r.output.find(line) != std::string::npos || r.output.rfind(line.substr(1), 0) == 0) << name;
  }
  EXPECT_NE(r.output.find("PlayerId (text, read only, in \"GamePlay\") = Not Initialized yet.\n"), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("UpdateAbTest (action, shown as \"Update AbTest\", in \"AbTest\", sort 6)"), std::string::npos);
}

TEST_F(ColonyConsole, LevelIsStoredOnlyForAnIdWithALevelAsset) {
  RunResult r = Run({"set Level 5"});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("Level = 5\n"), std::string::npos) << r.output;
  EXPECT_EQ(Stored("PlayerLevel"), (std::pair<std::string, std::string>{"int", "5"}));

  // The level assets end at 12, so 13 is the first id past them.
  r = Run({"set Level 13"});
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.output.find("Level: no level asset has the id 13"), std::string::npos) << r.output;
  // The refused command must leave the 5 from the run before.
  EXPECT_EQ(Stored("PlayerLevel"), (std::pair<std::string, std::string>{"int", "5"}));
}

TEST_F(ColonyConsole, TestEventReachesTheAnalyticsService) {
  RunResult r = Run({"press SendStringAndIntParameter"});
  ASSERT_EQ(r.status, 0) << r.output;
  std::ifstream in(dir / "analytics.jsonl");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Compared as raw text, so the order of the keys and the absence of spaces count too.
  EXPECT_NE(all.find(R"("customEvent","arguments":["Test Event 1",{"TestKey1":"TestValue1","TestKey2":33}])"),
            std::string::npos)
      << all;
}

// The level set in the same run is an unsaved change of the stat store: the quit after the
// clear writes nothing back, so the next start begins from the defaults.
TEST_F(ColonyConsole, ClearAllDataQuitsAndTheNextStartBeginsAfresh) {
  // This run creates the store that the next line writes into.
  ASSERT_EQ(Run({}, "2").status, 0);
  // 500 differs from the default 0, so the reset can be told from a value that never changed.
  ASSERT_TRUE(testing_support::StoreInt((dir / "prefs.sqlite3").string(), "CurrencyAmount", 500));
  RunResult r = Run({"set Level 5", "press ClearAllData"}, "100");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(Stored("PlayerLevel").first, "") << "nothing written back after the clear";
  EXPECT_EQ(Stored("CurrencyAmount").first, "");

  r = Run({"get Level"}, "2");
  ASSERT_EQ(r.status, 0) << r.output;
  // The key was gone after the clear; this start has written its default again.
  EXPECT_EQ(Stored("CurrencyAmount"), (std::pair<std::string, std::string>{"int", "0"}));
  EXPECT_NE(r.output.find("Level = 1\n"), std::string::npos) << r.output;
}

TEST_F(ColonyConsole, BadCommandsAreErrorsNamingWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* fragment;
  };
  const std::string data = dir.Path().string();
  // Status 2 cases are refused while the command line is read, so they need no data folder. Status
  // 1 cases are well formed and fail once the console looks up the option, so they get a folder
  // and a frame limit.
  const std::vector<Case> cases = {
      {{"--headless", "--console", "list"}, 2, "--console needs --dev"},
      {{"--headless", "--dev", "--console", "jump Level"}, 2, "unknown console command \"jump Level\""},
      {{"--headless", "--dev", "--console", "set Level"}, 2, "\"set Level\" needs a value"},
      {{"--headless", "--dev", "--frames", "3", "--data-dir", data, "--console", "get Bogus"}, 1,
       "no console option named \"Bogus\""},
      {{"--headless", "--dev", "--frames", "3", "--data-dir", data, "--console", "set Level five"}, 1,
       "\"Level\" needs a whole number, not \"five\""},
      {{"--headless", "--dev", "--frames", "3", "--data-dir", data, "--console", "set Version 2"}, 1,
       "\"Version\" is read only"},
      {{"--headless", "--dev", "--frames", "3", "--data-dir", data, "--console", "press Level"}, 1,
       "\"Level\" is not an action"},
  };
  for (const Case& c : cases) {
    // Called directly because the fixture's Run always adds --dev, which the first case must lack.
    RunResult r = RunColony(c.args, kOffline);
    EXPECT_EQ(r.status, c.status) << c.fragment << "\n" << r.output;
    EXPECT_NE(r.output.find(c.fragment), std::string::npos) << r.output;
    // The usage text is expected for command line errors; a failed command is not required to
    // print it.
    if (c.status == 2) EXPECT_NE(r.output.find("usage: colony"), std::string::npos) << r.output;
  }
}

}  // namespace
