// The battle's number rules: when an enemy spawns, which kind at which level, its stats, the
// queen's damage range and the worth of the victory pickups.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ants/battle/BattleArenaController.h"
#include "ants/battle/EnemyBattleBehaviour.h"
#include "ants/battle/EnemySpawnManager.h"
#include "ants/battle/PlayerBattleBehaviour.h"
#include "platform/prefs/Prefs.h"

namespace {

using CpiTemplate::Game::Scripts::Behaviours::EnemyBattleBehaviour;
using CpiTemplate::Game::Scripts::Behaviours::PlayerBattleBehaviour;
using CpiTemplate::Game::Scripts::Behaviours::StatsPerLevel;
using CpiTemplate::Game::Scripts::Controllers::BattleArenaController;
using CpiTemplate::Game::Scripts::Controllers::EnemySpawnManager;

// The first row is due because 4 is a multiple of 2 and 31 s exceeds the respawn time of 30, which
// the loop passes for every row. The rows after it mostly change one condition, so a failure
// points at the rule that broke. A step of 0 has to be turned down before any remainder is taken,
// since an integer division by zero is undefined.
TEST(EnemySpawnRule, LevelTimeSinceDeathAliveAndArenaDecide) {
  struct Case {
    int32_t level, spawnByLevel;
    double sinceDeath;
    bool alive, inArena, spawns;
  };
  const Case cases[] = {
      {4, 2, 31, false, false, true},   // due
      {3, 2, 31, false, false, false},  // not a multiple
      {4, 2, 30, false, false, false},  // the respawn time must be exceeded
      {4, 2, 29, false, false, false},
      {4, 2, 31, true, false, false},   // one is alive
      {4, 2, 31, false, true, false},   // the queen is in the arena
      {6, 3, 1e6, false, false, true},
      {4, 0, 31, false, false, false},  // a remote step below 1 never spawns
      {4, -2, 31, false, false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EnemySpawnManager::ShouldSpawn(c.level, c.spawnByLevel, c.sinceDeath, 30, c.alive, c.inArena), c.spawns)
        << "level " << c.level << " E " << c.spawnByLevel << " since " << c.sinceDeath;
}

// With a step of 2 and three kinds, the index moves on by one every two player levels and stays at
// the last kind: 4 gives 1, 6 gives 2, and 8 still gives 2. The enemy's level is the player level
// divided by 3 × 2, rounded up: 12 / 6 = 2, while 14 / 6 gives 3. Player level 1 lies below the
// first step and must give index 0, not a negative one.
TEST(EnemySpawnRule, KindAndLevelGrowWithThePlayerLevel) {
  struct Case {
    int32_t playerLevel, index, enemyLevel;
  };
  const Case cases[] = {{2, 0, 1}, {4, 1, 1}, {6, 2, 1}, {8, 2, 2}, {12, 2, 2}, {14, 2, 3}, {18, 2, 3}, {1, 0, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(EnemySpawnManager::TemplateIndex(c.playerLevel, 2, 3), c.index) << c.playerLevel;
    EXPECT_EQ(EnemySpawnManager::EnemyLevel(c.playerLevel, 2, 3), c.enemyLevel) << c.playerLevel;
  }
  // No templates or no step: nothing to divide by.
  EXPECT_EQ(EnemySpawnManager::TemplateIndex(4, 2, 0), 0);
  EXPECT_EQ(EnemySpawnManager::EnemyLevel(4, 0, 3), 1);
}

// The first number of StatsPerLevel is the flat gain and the second the percentage of the base,
// both multiplied by the level itself, so level 1 already gets one step. For base 100 at level 3:
// 3 × 5 = 15 flat and 3 × 10 % = 30, together 145. For base 40 at level 2: 6 + 40 + 40 = 86.
TEST(EnemyStats, BaseGrowsByPercentAndFlatPerLevel) {
  EXPECT_FLOAT_EQ(EnemyBattleBehaviour::StatFor(100, 3, StatsPerLevel{5, 10}), 145);
  EXPECT_FLOAT_EQ(EnemyBattleBehaviour::StatFor(30, 1, StatsPerLevel{0, 0}), 30);
  EXPECT_FLOAT_EQ(EnemyBattleBehaviour::StatFor(40, 2, StatsPerLevel{3, 50}), 86);
}

// s is the whole-number average of the three blade levels plus the strength, and e is half of it,
// held to at least 1. The range is 0.8 e to 1.1 e, with its lower end also kept at 1 or more.
// Second row: (2 + 3 + 4) / 3 = 3, s = 7, e = 3.5, so 2.8 to 3.85. First row: e = 1 would give
// 0.8, which is raised to 1.
TEST(QueenDamage, GrowsWithStrengthAndBlades) {
  struct Case {
    int32_t amount, size, speed, strength;
    float min, max;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 1, 1.1f},       // the floor of the upgrade range
      {2, 3, 4, 4, 2.8f, 3.85f},   // s = 3 + 4 = 7, e = 3.5
      {1, 1, 0, 0, 1, 1.1f},       // (2 / 3) truncates to 0
      {3, 3, 3, 1, 1.6f, 2.2f},    // s = 4, e = 2
  };
  for (const Case& c : cases) {
    const auto r = PlayerBattleBehaviour::DamageFor(c.amount, c.size, c.speed, c.strength, 1, 20);
    EXPECT_NEAR(r.min, c.min, 1e-5f) << c.amount << c.size << c.speed << c.strength;
    EXPECT_NEAR(r.max, c.max, 1e-5f) << c.amount << c.size << c.speed << c.strength;
  }
  // Levels at the int maximum neither overflow nor turn negative.
  const auto top = PlayerBattleBehaviour::DamageFor(INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, 1, 20);
  EXPECT_GT(top.min, 0);
  EXPECT_GT(top.max, top.min);
}

// The fraction is lost at each pickup, not once at the end: thirty times 185.8333 is 5575, but
// thirty pickups of 185 pay 5550.
TEST(PickupWorth, ThirtyPickupsOfLevelOnePayFiftyFiveHundredAndFifty) {
  const float worth = BattleArenaController::PickupWorth(1, 30);
  EXPECT_NEAR(worth, 185.8333f, 1e-3f);
  EXPECT_EQ(BattleArenaController::WorthToCoins(worth), 185);
  EXPECT_EQ(30 * BattleArenaController::WorthToCoins(worth), 5550);
}

// A missing, zero or negative level counts as 1, so no case may pay less than the 185 of level 1.
// Prefs are reset at both ends to keep the stored level out of other tests.
TEST(PickupWorth, StoredLevelsOutsideTheRangeNeverPayNonsense) {
  platform::Prefs::Reset();
  struct Case {
    bool stored;
    int32_t value, counted;
  };
  const Case cases[] = {{false, 0, 1}, {true, 0, 1}, {true, -5, 1}, {true, 7, 7}, {true, 2147483647, 2147483647}};
  for (const Case& c : cases) {
    // Without this the value of the previous case would remain, and the case with nothing stored
    // would not be tested.
    platform::Prefs::Instance().DeleteKey("PlayerProgressLevel");
    if (c.stored) platform::Prefs::Instance().SetInt("PlayerProgressLevel", c.value);
    const int32_t level = BattleArenaController::StoredProgressLevel();
    EXPECT_EQ(level, c.counted) << c.value;
    const int32_t coins = BattleArenaController::WorthToCoins(BattleArenaController::PickupWorth(level, 30));
    EXPECT_GE(coins, 185) << c.value;
  }
  // Converting a float that does not fit in int32_t is undefined in C++, so the limits must be
  // applied before the cast: too large or infinite pays the maximum, NaN and negative pay nothing.
  EXPECT_EQ(BattleArenaController::WorthToCoins(BattleArenaController::PickupWorth(2147483647, 30)), INT32_MAX);
  EXPECT_EQ(BattleArenaController::WorthToCoins(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(BattleArenaController::WorthToCoins(-3.5f), 0);
  EXPECT_EQ(BattleArenaController::WorthToCoins(std::numeric_limits<float>::infinity()), INT32_MAX);
  platform::Prefs::Reset();
}

}  // namespace
