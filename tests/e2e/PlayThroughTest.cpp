// Level 1 played headless from a fresh data folder with the scripted finger of
// scripts/cut-and-sell.json, stage by stage: the queen cuts and fills the helper ant, the market
// pays the load, taps in the upgrade and spawn bases buy a Queen Speed level and a worker
// (scripts/buy-in-bases.json), the game quits and resumes, and a run killed mid-play resumes at
// its last save.
// Each stage reached is printed, so a failure says where the road broke. The same script on two
// fresh folders stores the same values.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "PlayScripts.h"
#include "game/economy/EconomyController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/ColonyRun.h"
#include "support/SceneFixture.h"
#include "support/TempDir.h"

namespace {

using testing_support::RunColony;

std::string Db(const testing_support::TempDir& dir) { return (dir.Path() / "prefs.sqlite3").string(); }

// Every stored key with its type and value.
std::map<std::string, std::string> Store(const testing_support::TempDir& dir) {
  std::map<std::string, std::string> out;
  sqlite3* h = nullptr;
  if (sqlite3_open_v2(Db(dir).c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT key, type, CAST(value AS TEXT) FROM preferences", -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW)
      out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
          std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))) + " " +
          reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
    sqlite3_finalize(st);
  }
  sqlite3_close(h);
  return out;
}

std::string IntegrityOf(const testing_support::TempDir& dir) {
  sqlite3* h = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(Db(dir).c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "PRAGMA integrity_check", -1, &st, nullptr);
    if (st && sqlite3_step(st) == SQLITE_ROW) result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
  }
  sqlite3_close(h);
  return result;
}

int64_t Int(const std::map<std::string, std::string>& store, const std::string& key) {
  auto it = store.find(key);
  return it == store.end() ? -1 : std::stoll(it->second.substr(it->second.find(' ') + 1));
}

// Entry 0 of the level strings: level 1's cells.
std::string Level1(const std::map<std::string, std::string>& store) {
  auto it = store.find("LevelData");
  if (it == store.end()) return {};
  auto json = nlohmann::json::parse(it->second.substr(it->second.find(' ') + 1), nullptr, false);
  return json.is_discarded() ? std::string() : json["_list"][0].get<std::string>();
}

size_t HarvestedCells(const std::string& level) {
  size_t n = 0;
  // Each cell is "x,y,activated,harvested,health,max"; cells are split by '|'.
  for (size_t start = level.find('/') + 1; start != 0 && start < level.size();) {
    size_t end = level.find('|', start);
    const std::string cell = level.substr(start, end == std::string::npos ? std::string::npos : end - start);
    size_t comma = 0;
    for (int i = 0; i < 3; ++i) comma = cell.find(',', comma) + 1;
    if (cell.compare(comma, 2, "1,") == 0) ++n;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return n;
}

void Stage(int n, const std::string& what) {
  std::printf("stage %d reached: %s\n", n, what.c_str());
  std::fflush(stdout);
}

// A headless run of `seconds` on `dir`, with the pointer script at `scriptPath` when one is given.
std::vector<std::string> RunArgs(const testing_support::TempDir& dir, int seconds, const std::string& scriptPath) {
  std::vector<std::string> args = {"--headless", "--seconds", std::to_string(seconds), "--data-dir", dir.Path().string()};
  if (!scriptPath.empty()) {
    args.push_back("--pointer-script");
    args.push_back(scriptPath);
  }
  return args;
}

std::vector<std::string> Args(const testing_support::TempDir& dir, int seconds, bool scripted,
                              const std::string& script = "cut-and-sell.json") {
  return RunArgs(dir, seconds, scripted ? e2e::Script(script) : std::string());
}

// A copy of the script at `path`, written to `dir` as `name`, without the tap (a press and the
// release after it) that presses at `at`; empty when the script has no such tap.
std::string WithoutTapAt(const std::string& path, double at, const testing_support::TempDir& dir, const std::string& name) {
  std::ifstream in(path);
  nlohmann::json steps = nlohmann::json::parse(in, nullptr, false);
  if (!steps.is_array()) return {};
  for (size_t i = 0; i + 1 < steps.size(); ++i) {
    if (!steps[i].contains("down") || steps[i]["at"] != at || !steps[i + 1].contains("up")) continue;
    steps.erase(i + 1);
    steps.erase(i);
    const std::string out = (dir.Path() / name).string();
    std::ofstream(out) << steps.dump(1);
    return out;
  }
  return {};
}

// Whether the stored list of opened maps holds `id`.
bool Opened(const std::map<std::string, std::string>& store, int id) {
  auto it = store.find("OpenedMapIds");
  if (it == store.end()) return false;
  auto json = nlohmann::json::parse(it->second.substr(it->second.find(' ') + 1), nullptr, false);
  if (json.is_discarded() || !json.contains("_list")) return false;
  for (const auto& entry : json["_list"])
    if ((entry.is_number() && entry.get<int>() == id) || (entry.is_string() && entry.get<std::string>() == std::to_string(id)))
      return true;
  return false;
}

TEST(PlayThrough, LevelOneFromCutToSaleQuitResumeAndKill) {
  // 1. She cuts from the base up into the field; at 20 s, before the market, the helper carries
  //    the load whose income waits in OnPauseCollectedMoney.
  testing_support::TempDir early;
  auto run = RunColony(Args(early, 20, true));
  ASSERT_EQ(run.status, 0) << run.output;
  const auto atCut = Store(early);
  const int64_t carried = Int(atCut, "OnPauseCollectedMoney");
  ASSERT_GT(HarvestedCells(Level1(atCut)), 20u);
  ASSERT_GT(carried, 0);
  ASSERT_EQ(Int(atCut, "CurrencyAmount"), 0);
  Stage(1, std::to_string(HarvestedCells(Level1(atCut))) + " cells cut, the helper carries " + std::to_string(carried));

  // 2. The same play on into the market: the balance rises by exactly that load plus what the
  //    level's worker earns in the same time on its own.
  testing_support::TempDir played, workerAlone;
  run = RunColony(Args(played, 60, true));
  ASSERT_EQ(run.status, 0) << run.output;
  ASSERT_EQ(RunColony(Args(workerAlone, 60, false)).status, 0);
  const auto atSale = Store(played);
  const int64_t workers = Int(Store(workerAlone), "CurrencyAmount");
  ASSERT_EQ(Int(atSale, "CurrencyAmount"), carried + workers);
  ASSERT_EQ(Int(atSale, "OnPauseCollectedMoney"), 0);
  ASSERT_FALSE(Opened(atSale, 2)) << "level 2 is open before level 1 was passed";
  Stage(2, "the market paid " + std::to_string(carried) + ", the worker earned " + std::to_string(workers));

  // 5. The run quit; a second run on the same folder resumes with the same balance, levels,
  //    worker count and level string.
  run = RunColony({"--headless", "--frames", "30", "--data-dir", played.Path().string()});
  ASSERT_EQ(run.status, 0) << run.output;
  const auto resumed = Store(played);
  for (const char* key : {"CurrencyAmount", "PlayerLevel", "OpenedMapIds", "CurrentMapId", "WorkerCount"})
    EXPECT_EQ(resumed.at(key), atSale.at(key)) << key;
  ASSERT_EQ(Level1(resumed), Level1(atSale));
  Stage(5, "quit and resumed with " + std::to_string(Int(resumed, "CurrencyAmount")) + " coins");

  // A third run killed mid-play leaves a sound store, and the next start resumes from its last save.
  const pid_t pid = testing_support::StartColony(Args(played, 600, true));
  ASSERT_GT(pid, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  testing_support::StopColony(pid, SIGKILL);
  ASSERT_EQ(IntegrityOf(played), "ok");
  const auto atKill = Store(played);
  EXPECT_GE(Int(atKill, "CurrencyAmount"), Int(atSale, "CurrencyAmount"));
  EXPECT_GE(HarvestedCells(Level1(atKill)), HarvestedCells(Level1(atSale)));
  // 100 frames: the start's cross-fade and the half second after it, when the carried load is paid.
  run = RunColony({"--headless", "--frames", "100", "--data-dir", played.Path().string()});
  ASSERT_EQ(run.status, 0) << run.output;
  const auto afterKill = Store(played);
  for (const char* key : {"PlayerLevel", "OpenedMapIds", "WorkerCount"}) EXPECT_EQ(afterKill.at(key), atKill.at(key)) << key;
  // What the helper carried at the kill is paid once at this start.
  EXPECT_EQ(Int(afterKill, "CurrencyAmount"), Int(atKill, "CurrencyAmount") + Int(atKill, "OnPauseCollectedMoney"));
  EXPECT_EQ(Level1(afterKill), Level1(atKill));
  Stage(5, "killed mid-play and resumed at its last save with " + std::to_string(Int(afterKill, "CurrencyAmount")) +
               " coins");
}

// 3. After two loads sold, the queen walks into the upgrade base; a tap on the popup's Queen Speed
//    buy button buys a level at the game's price; she leaves for the spawn base, where a tap on the
//    buy-worker panel buys a worker, who then harvests on its own. Each tap is weighed against the
//    same play without it.
class PlayThroughBuying : public testing_support::SceneTest {};

TEST_F(PlayThroughBuying, TapsBuyAQueenSpeedLevelAndAWorkerWhoThenHarvests) {
  // The game's price rule at the default parameters, which an offline run plays with.
  using CpiTemplate::Game::Scripts::Controllers::EconomyController;
  const auto* economy = platform::Scene::CreateObject("Economy").AddComponent<EconomyController>();
  const int64_t speedPrice = economy->GetQueenSpeedUpgradePrice(1);
  const int64_t workerPrice = economy->GetSpawnWorkerPrice(2);  // the level starts with one worker

  testing_support::TempDir scripts;
  const std::string all = e2e::Script("buy-in-bases.json");
  const std::string noSpeedTap = WithoutTapAt(all, e2e::kSpeedTapAt, scripts, "no-speed-tap.json");
  const std::string noWorkerTap = WithoutTapAt(all, e2e::kWorkerTapAt, scripts, "no-worker-tap.json");
  ASSERT_FALSE(noSpeedTap.empty());
  ASSERT_FALSE(noWorkerTap.empty());
  auto play = [](const std::string& script, int seconds) {
    testing_support::TempDir dir;
    auto run = RunColony(RunArgs(dir, seconds, script));
    EXPECT_EQ(run.status, 0) << run.output;
    return Store(dir);
  };

  // At 56 s the popup still shows: the tap bought the level and nothing else moved the balance.
  const auto bought = play(all, 56), notBought = play(noSpeedTap, 56);
  ASSERT_EQ(Int(notBought, "QueenSpeedUpgrade"), 0);
  ASSERT_GE(Int(notBought, "CurrencyAmount"), speedPrice) << "the sales do not pay for the level";
  ASSERT_EQ(Int(bought, "QueenSpeedUpgrade"), 1);
  ASSERT_EQ(Int(bought, "CurrencyAmount"), Int(notBought, "CurrencyAmount") - speedPrice);
  Stage(3, "a tap in the upgrade popup bought Queen Speed level 1 for " + std::to_string(speedPrice));

  // At 64 s she stands in the spawn base, just after the tap on the panel.
  const auto hired = play(all, 64), notHired = play(noWorkerTap, 64);
  ASSERT_EQ(Int(notHired, "WorkerCount"), 1);
  ASSERT_EQ(Int(hired, "WorkerCount"), 2);
  ASSERT_EQ(Int(hired, "QueenSpeedUpgrade"), 1);
  ASSERT_EQ(Int(hired, "CurrencyAmount"), Int(notHired, "CurrencyAmount") - workerPrice);
  Stage(3, "she left for the spawn base, where a tap bought a second worker for " + std::to_string(workerPrice));

  // The queen stands still from then on; whatever more is cut and earned is the new worker's.
  const auto later = play(all, 200), laterAlone = play(noWorkerTap, 200);
  const size_t cut = HarvestedCells(Level1(later)), cutAlone = HarvestedCells(Level1(laterAlone));
  ASSERT_GT(cut, cutAlone);
  const int64_t earned = Int(later, "CurrencyAmount") + workerPrice - Int(laterAlone, "CurrencyAmount");
  ASSERT_GT(earned, 0);
  Stage(3, "by 200 s the new worker cut " + std::to_string(cut - cutAlone) + " cells and earned " + std::to_string(earned));
}

// 4. The queen mows level 1 row by row from the base up, emptying the helper at the market
//    between trips, until the pass threshold opens level 2.
TEST(PlayThrough, MowingLevelOnePassesItAndOpensLevelTwo) {
  testing_support::TempDir dir;
  auto run = RunColony(Args(dir, e2e::kMowSeconds, true, "mow-level1.json"));
  ASSERT_EQ(run.status, 0) << run.output;
  const auto store = Store(dir);
  const size_t cut = HarvestedCells(Level1(store));
  ASSERT_TRUE(Opened(store, 2)) << cut << " cells cut; opened " << store.at("OpenedMapIds");
  EXPECT_EQ(Int(store, "LastOpenedLevelId"), 2);
  EXPECT_GT(Int(store, "CurrencyAmount"), 0);
  Stage(4, "level 1 passed with " + std::to_string(cut) + " cells cut; level 2 opened, " +
               std::to_string(Int(store, "CurrencyAmount")) + " coins");
}

// Fixed seed and fixed step: two fresh folders store the same value for every key but the
// device's own ids and the wall-clock dates.
TEST(PlayThrough, TheSameScriptStoresTheSameOnTwoFreshFolders) {
  testing_support::TempDir first, second;
  for (const auto* dir : {&first, &second}) ASSERT_EQ(RunColony(Args(*dir, 60, true)).status, 0);
  const std::set<std::string> ownOrDated = {"deviceUniqueId", "gmDeviceId", "gmConversionData", "EnemyLastDeathTime"};
  auto comparable = [&](std::map<std::string, std::string> store) {
    std::erase_if(store, [&](const auto& kv) { return ownOrDated.count(kv.first) || kv.first.rfind("MapElement:", 0) == 0; });
    return store;
  };
  const auto a = comparable(Store(first)), b = comparable(Store(second));
  ASSERT_GT(a.size(), 50u);
  for (const auto& [key, value] : a) EXPECT_EQ(b.count(key) ? b.at(key) : "(absent)", value) << key;
  EXPECT_EQ(a.size(), b.size());
}

}  // namespace
