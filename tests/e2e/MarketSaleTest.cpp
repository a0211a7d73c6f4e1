// The game played headless with the scripted finger of scripts/cut-and-sell.json: the queen cuts
// up into level 1, turns and walks back through the base into the market at about 21 s, where the
// helper ant sells its load. What the helper carried is held in "OnPauseCollectedMoney" until it
// is sold; a quit before the market leaves it there, and the next start pays it once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/ColonyRun.h"
#include "support/TempDir.h"

namespace {

using testing_support::RunColony;
using testing_support::Stored;

std::string SourceDir() {
  const char* dir = std::getenv("COLONY_SOURCE_DIR");
  return dir ? dir : ".";
}

class MarketSale : public ::testing::Test {
 protected:
  // Plays `seconds` of game time in `dir`, with the script or without a finger.
  static testing_support::RunResult Play(const testing_support::TempDir& dir, int seconds, bool scripted) {
    std::vector<std::string> args = {"--headless", "--seconds", std::to_string(seconds), "--data-dir", dir.Path().string()};
    if (scripted) {
      args.push_back("--pointer-script");
      args.push_back(SourceDir() + "/tests/e2e/scripts/cut-and-sell.json");
    }
    return RunColony(args);
  }
  static int Int(const testing_support::TempDir& dir, const char* key) {
    return std::stoi(Stored((dir.Path() / "prefs.sqlite3").string(), key).second);
  }
};

TEST_F(MarketSale, TheMarketPaysExactlyWhatTheHelperCarriedAndAQuitBeforeItPaysOnceAtTheNextStart) {
  // Quit on the way to the market: the load's income waits in OnPauseCollectedMoney.
  testing_support::TempDir early;
  auto run = Play(early, 20, true);
  ASSERT_EQ(run.status, 0) << run.output;
  const int carried = Int(early, "OnPauseCollectedMoney");
  EXPECT_GT(carried, 0);
  EXPECT_EQ(Int(early, "CurrencyAmount"), 0);

  // The same play on into the market: the sale pays exactly that load and clears it.
  testing_support::TempDir sold;
  run = Play(sold, 40, true);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Int(sold, "CurrencyAmount"), carried);
  EXPECT_EQ(Int(sold, "OnPauseCollectedMoney"), 0);

  // The next start after the early quit pays the waiting load, once.
  for (int start = 0; start < 2; ++start) {
    run = Play(early, 3, false);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Int(early, "CurrencyAmount"), carried) << "start " << start;
    EXPECT_EQ(Int(early, "OnPauseCollectedMoney"), 0) << "start " << start;
  }
}

}  // namespace
