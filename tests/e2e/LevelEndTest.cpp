// The game played headless through a level end: level 2 loaded with every cell harvested opens
// the level-complete panel, which keeps its bonus for the next start; the next start credits it
// once and starts level 3 behind the cross-fade. With a scripted tap on "No, thanks" the bonus
// comes with the first coin and the travel to level 3 follows; a quit between the credit and the
// arrival pays nothing twice.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/level_codec/LevelData.h"
#include "platform/core/Time.h"
#include "support/ColonyRun.h"
#include "support/TempDir.h"

namespace {

using CpiTemplate::Game::Scripts::Models::CellStatus;
using CpiTemplate::Game::Scripts::Models::LevelData;
using testing_support::RunColony;
using testing_support::Stored;

// 3 x 2 x 444 x 2: the level-complete bonus of level 2.
constexpr int64_t kLevelTwoBonus = 5328;

class LevelEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    // A first short run writes the full set of saved data; then the player stands on level 2
    // with its whole field harvested.
    ASSERT_EQ(Run({"--frames", "5"}).status, 0);
    auto list = nlohmann::json::parse(Stored(Db(), "LevelData").second);
    LevelData level;
    ASSERT_TRUE(level.ParseLevelData(list["_list"][1].get<std::string>()));
    std::vector<CellStatus> cells;
    level.CellStatus.ForEachColumnMajor([&](const CellStatus& c) { cells.push_back(c); });
    ASSERT_FALSE(cells.empty());
    for (CellStatus c : cells) {
      c.Harvested = true;
      c.CurrentHealth = 0;
      level.CellStatus.Set(c);
    }
    pristine_ = list["_list"][1].get<std::string>();
    list["_list"][1] = level.BuildLevelString();
    ASSERT_TRUE(testing_support::StoreText(Db(), "LevelData", list.dump()));
    ASSERT_TRUE(testing_support::StoreInt(Db(), "PlayerLevel", 2));
    ASSERT_TRUE(testing_support::StoreInt(Db(), "CurrentMapId", 2));
    ASSERT_TRUE(testing_support::StoreInt(Db(), "CurrencyAmount", 100));
  }
  testing_support::RunResult Run(std::vector<std::string> args) {
    args.insert(args.begin(), "--headless");
    args.push_back("--data-dir");
    args.push_back(dir_.Path().string());
    return RunColony(args);
  }
  // A tap on the level-complete panel's "No, thanks" (script pixels from the bottom left).
  std::string TapReject(double at) {
    const std::string path = (dir_.Path() / "tap-reject.json").string();
    std::ofstream(path) << nlohmann::json::array({{{"at", at}, {"down", {360, 170}}}, {{"at", at + 0.05}, {"up", true}}}).dump();
    return path;
  }
  int64_t Int(const std::string& key) const { return std::stoll(Stored(Db(), key).second); }
  std::string Db() const { return (dir_.Path() / "prefs.sqlite3").string(); }
  std::string LevelTwo() const {
    return nlohmann::json::parse(Stored(Db(), "LevelData").second)["_list"][1].get<std::string>();
  }

  testing_support::TempDir dir_;
  std::string pristine_;
};

TEST_F(LevelEnd, UnclaimedBonusIsCreditedOnceAtTheNextStartOnTheNextLevel) {
  ASSERT_EQ(Run({"--seconds", "3"}).status, 0);
  EXPECT_EQ(Int("StartWithNextLevel"), 1);
  EXPECT_EQ(Int("CheckGameOverPanelCoin"), kLevelTwoBonus);
  EXPECT_EQ(Int("CurrencyAmount"), 100);

  const int64_t before = platform::Clock::UnixSeconds();
  auto second = Run({"--seconds", "2"});
  ASSERT_EQ(second.status, 0);
  EXPECT_EQ(Int("CurrencyAmount"), 100 + kLevelTwoBonus);
  EXPECT_EQ(Int("PlayerLevel"), 3);
  EXPECT_EQ(Int("StartWithNextLevel"), 0);
  EXPECT_EQ(Int("CheckGameOverPanelCoin"), 0);
  int64_t left = 0;
  EXPECT_TRUE(platform::Clock::ParseIsoUtc(Stored(Db(), "MapElement:2").second, left)) << Stored(Db(), "MapElement:2").second;
  EXPECT_GE(left, before - 1);
  const size_t begin = second.output.find("Begin TRANSITION");
  ASSERT_NE(begin, std::string::npos);
  EXPECT_NE(second.output.find("End TRANSITION", begin), std::string::npos);

  ASSERT_EQ(Run({"--seconds", "2"}).status, 0);
  EXPECT_EQ(Int("CurrencyAmount"), 100 + kLevelTwoBonus) << "credited once";
  EXPECT_EQ(Int("PlayerLevel"), 3);
}

TEST_F(LevelEnd, DeclinedBonusComesWithTheFirstCoinThenLevelThreeStarts) {
  ASSERT_EQ(Run({"--seconds", "14", "--pointer-script", TapReject(5.0)}).status, 0);
  EXPECT_EQ(Int("CurrencyAmount"), 100 + kLevelTwoBonus);
  EXPECT_EQ(Int("PlayerLevel"), 3);
  EXPECT_EQ(Int("CurrentMapId"), 3);
  EXPECT_EQ(Int("StartWithNextLevel"), 0);
  EXPECT_EQ(Int("CheckGameOverPanelCoin"), 0);
  auto travelled = nlohmann::json::parse(Stored(Db(), "TraveledMapIds").second)["_list"];
  EXPECT_NE(std::find(travelled.begin(), travelled.end(), 2), travelled.end()) << travelled.dump();
  EXPECT_EQ(LevelTwo(), pristine_) << "the level left starts over";
}

TEST_F(LevelEnd, QuitBetweenTheCreditAndTheArrivalPaysNothingTwice) {
  // The tap at 5 s: the first coin arrives 1.75 s later, the travel starts 1.45 s after that.
  ASSERT_EQ(Run({"--seconds", "7.5", "--pointer-script", TapReject(5.0)}).status, 0);
  ASSERT_EQ(Int("CurrencyAmount"), 100 + kLevelTwoBonus);
  EXPECT_EQ(Int("CheckGameOverPanelCoin"), 0);
  EXPECT_EQ(Int("StartWithNextLevel"), 1);
  ASSERT_EQ(Run({"--seconds", "2"}).status, 0);
  EXPECT_EQ(Int("CurrencyAmount"), 100 + kLevelTwoBonus);
  EXPECT_EQ(Int("PlayerLevel"), 3);
}

}  // namespace
