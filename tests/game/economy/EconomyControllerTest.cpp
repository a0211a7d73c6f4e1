// Prices and sizes that grow with a level: the ten curves, capacity, worker price, the
// level-complete bonus, and saturation where the arithmetic would overflow 32 bits.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "EconomyFixture.h"
#include "game/economy/EconomyController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "world/grid/CellBehaviour.h"
#include "world/grid/GridController.h"

namespace {

using CpiTemplate::Game::Scripts::Behaviours::CellBehaviour;
using CpiTemplate::Game::Scripts::Controllers::EconomyController;
using CpiTemplate::Game::Scripts::Controllers::GridController;
using economy_test::PlayerData;
using E = EconomyController;

// The ceiling for prices and capacities. Tests that need a level above it widen first, as in
// int64_t{kMax} + 1, because the sum would overflow in 32 bits.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

class EconomyControllerTest : public economy_test::EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    platform::Scene::CreateObject("Economy").AddComponent<EconomyController>();
  }
  // Valid only after SetUp has added the component, as it dereferences the instance.
  static EconomyController& Economy() { return *EconomyController::Instance(); }

  // A grid of `count` cells.
  static void MakeGrid(int count) {
    // The cells are left unconfigured, since the level bonus depends on how many there are.
    std::vector<platform::Ref<CellBehaviour>> cells;
    for (int i = 0; i < count; ++i) cells.emplace_back(platform::Scene::CreateObject("Cell").AddComponent<CellBehaviour>());
    platform::Scene::CreateObject("Grid").AddComponent<GridController>()->SetCells(std::move(cells));
  }
};

// One row of the curve table: a pointer to a const price method that takes a 64-bit n, and the
// prices expected for n = 1 to 5.
struct CurveCase {
  const char* name;
  int32_t (E::*curve)(int64_t) const;
  std::vector<int32_t> firstFive;
};

// In each row the step between prices grows by a fixed amount. Queen speed adds 350, 700, 1050,
// 1400, so P(n) = 180 + 350 * n(n-1)/2 and P(3) = 180 + 1050 = 1230.
TEST_F(EconomyControllerTest, TheTenCurvesWithTheDefaults) {
  const std::vector<CurveCase> cases = {
      {"queen speed", &E::GetQueenSpeedUpgradePrice, {180, 530, 1230, 2280, 3680}},
      {"queen rally", &E::GetQueenRallyWorkerUpgradePrice, {180, 530, 1230, 2280, 3680}},
      {"queen strength", &E::GetQueenStrengthUpgradePrice, {720, 870, 1120, 1470, 1920}},
      {"queen strength v2", &E::GetQueenStrengthUpgradePriceV2, {100, 850, 2350, 4600, 7600}},
      {"helper capacity", &E::GetHelperCapacityUpgradePrice, {400, 750, 1450, 2500, 3900}},
      {"helper income", &E::GetHelperIncomeUpgradePrice, {400, 750, 1450, 2500, 3900}},
      {"worker speed", &E::GetWorkerSpeedUpgradePrice, {150, 300, 600, 1050, 1650}},
      {"worker strength", &E::GetWorkerStrengthUpgradePrice, {200, 325, 575, 950, 1450}},
      {"worker capacity", &E::GetWorkerCapacityUpgradePrice, {250, 500, 900, 1450, 2150}},
      {"worker income", &E::GetWorkerIncomeUpgradePrice, {100, 275, 675, 1300, 2150}},
  };
  for (const CurveCase& c : cases)
    for (int n = 1; n <= 5; ++n) EXPECT_EQ((Economy().*c.curve)(n), c.firstFive[n - 1]) << c.name << " P(" << n << ")";
}

// Capacity rises by a flat 100 a level. The worker price starts at 15 and adds 15, then 50, 85,
// 120, 155, each step 35 (the default multiplier) above the last.
TEST_F(EconomyControllerTest, CapacityAndWorkerPrices) {
  const std::vector<int32_t> capacity = {500, 600, 700};
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(Economy().GetHelperMaxCapacity(n), capacity[n - 1]) << n;
  const std::vector<int32_t> workers = {15, 30, 80, 165, 285, 440};
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(Economy().GetSpawnWorkerPrice(n), workers[n - 1]) << n;
}

// The values are changed after the controller exists, so a price cached at start-up would fail
// here. Only the first term moves for queen speed, 200 + 350 = 550, and for capacity, 50 + 2 * 100
// = 250.
TEST_F(EconomyControllerTest, EachPriceReadsTheRemoteValueCurrentAtTheCall) {
  Config().QueenSpeedUpgradeInitialPrice.Value = 200;
  Config().MaxCapacityAmount.Value = 50;
  Config().InitialWorkerBuyPrice.Value = 10;
  Config().WorkeyBuyPriceMultiplier.Value = 1;
  EXPECT_EQ(Economy().GetQueenSpeedUpgradePrice(2), 550);
  EXPECT_EQ(Economy().GetHelperMaxCapacity(3), 250);
  // Three steps lead to n = 4: each adds the flat 15, and the multiplier of 1 adds 0, 1 and 2,
  // giving 58.
  EXPECT_EQ(Economy().GetSpawnWorkerPrice(4), 10 + 0 + 1 + 2 + 3 * 15);
}

TEST_F(EconomyControllerTest, PricesSaturateInsteadOfWrapping) {
  // Second strength curve: stored level 2392 buys n = 2393, the last price below the bound.
  EXPECT_EQ(Economy().GetQueenStrengthUpgradePriceV2(2393), 2146521100);
  // The price before this one is 100 + 750 * 2392 * 2393 / 2 = 2146521100. The next step adds 750
  // * 2393 = 1794750, which passes 2147483647.
  EXPECT_EQ(Economy().GetQueenStrengthUpgradePriceV2(2394), kMax);
  EXPECT_EQ(Economy().GetQueenStrengthUpgradePriceV2(int64_t{kMax} + 1), kMax);
  EXPECT_EQ(Economy().GetHelperMaxCapacity(int64_t{kMax} + 1), kMax);
  EXPECT_EQ(Economy().GetSpawnWorkerPrice(int64_t{kMax} + 1), kMax);
  EXPECT_EQ(Economy().GetSpawnWorkerPrice(11078), 2147221080);  // the last worker price below the bound
  // The step from 11078 is 15 + 35 * 11077 = 387710, but only 262567 is left below the bound.
  EXPECT_EQ(Economy().GetSpawnWorkerPrice(11079), kMax);

  // Only 647 is left below the bound, so n = 1 still returns the exact price while the first step
  // of 750 saturates.
  Config().QueenStrengthInitialPriceV2.Value = 2147483000;
  EXPECT_EQ(Economy().GetQueenStrengthUpgradePriceV2(1), 2147483000);
  EXPECT_EQ(Economy().GetQueenStrengthUpgradePriceV2(2), kMax);
  Config().WorkeyBuyPriceMultiplier.Value = kMax;
  // n = 3 is the first level where the multiplier counts, since the step to n = 2 uses it zero
  // times.
  EXPECT_EQ(Economy().GetSpawnWorkerPrice(3), kMax);
  Config().MaxCapacityAmount.Value = kMax - 50;
  EXPECT_EQ(Economy().GetHelperMaxCapacity(2), kMax);
}

// The bonus is multiplier * 2 * cells * level. With the default multiplier of 3 and 1053 cells
// that is 3 * 2106 = 6318 at level 1, and three times as much at level 3.
TEST_F(EconomyControllerTest, LevelCompleteBonus) {
  EXPECT_EQ(Economy().GetLevelCompleteBonus(), 0);  // no grid
  MakeGrid(1053);
  EXPECT_EQ(Economy().GetLevelCompleteBonus(), 6318);
  PlayerData::SetPlayerLevel(3);
  EXPECT_EQ(Economy().GetLevelCompleteBonus(), 18954);
  Config().LevelCompleteBonusMultiplier.Value = 0.3f;  // float arithmetic, truncated toward zero
  EXPECT_EQ(Economy().GetLevelCompleteBonus(), static_cast<int32_t>(0.3f * 2106.0f * 3.0f));

  // Converting a float outside the int32_t range, or NaN, is undefined in C++, so these must be
  // caught before the cast: large values go to the nearer limit and NaN gives 0.
  const struct {
    float multiplier;
    int32_t bonus;
  } extremes[] = {{1e30f, kMax}, {-1e30f, std::numeric_limits<int32_t>::min()}, {std::nanf(""), 0},
                  {std::numeric_limits<float>::infinity(), kMax}};
  for (const auto& c : extremes) {
    Config().LevelCompleteBonusMultiplier.Value = c.multiplier;
    EXPECT_EQ(Economy().GetLevelCompleteBonus(), c.bonus) << c.multiplier;
  }
}

}  // namespace
