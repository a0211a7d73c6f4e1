#pragma once
// Every price and size that grows with a level: the upgrade price curves, the helper ant's
// capacity, the next worker's price and the level-complete bonus. Each call reads the remote
// parameters current at the call.
//
// A level n is the level being bought (stored level + 1), taken wide so that the highest stored
// level still has a next one. Results are computed wide and saturate at the int32 range, so a
// huge level or remote value gives 2147483647, never a wrapped negative price; values reachable
// in play are exact.

#include <cstdint>

#include "framework/log/SingletonBehaviour.h"

namespace CpiTemplate::Game::Scripts::Controllers {

class EconomyController : public ZorbitUtils::SingletonBehaviour<EconomyController> {
 public:
  // Upgrade price curves: P(1) = the remote first price, P(n) = P(n - 1) + a n - b.
  int32_t GetQueenSpeedUpgradePrice(int64_t n) const;
  int32_t GetQueenRallyWorkerUpgradePrice(int64_t n) const;
  int32_t GetQueenStrengthUpgradePrice(int64_t n) const;  // the older curve; no upgrade uses it
  int32_t GetQueenStrengthUpgradePriceV2(int64_t n) const;
  int32_t GetHelperCapacityUpgradePrice(int64_t n) const;
  int32_t GetHelperIncomeUpgradePrice(int64_t n) const;
  int32_t GetWorkerSpeedUpgradePrice(int64_t n) const;
  int32_t GetWorkerStrengthUpgradePrice(int64_t n) const;
  int32_t GetWorkerCapacityUpgradePrice(int64_t n) const;
  int32_t GetWorkerIncomeUpgradePrice(int64_t n) const;

  // C(1) = remote MaxCapacityAmount, C(n) = C(n - 1) + 100.
  int32_t GetHelperMaxCapacity(int64_t n) const;
  // W(1) = remote InitialWorkerBuyPrice, W(n) = W(n - 1) + remote WorkeyBuyPriceMultiplier (n - 2) + 15.
  int32_t GetSpawnWorkerPrice(int64_t n) const;
  // Remote LevelCompleteBonusMultiplier x (2 x the grid's cell count) x PlayerLevel, in float,
  // truncated toward zero (saturating; NaN gives 0). No grid in the scene counts 0 cells.
  int32_t GetLevelCompleteBonus() const;

  // The price curve P(1) = first, P(n) = P(n - 1) + a n - b at level n (levels below 1 read as 1).
  static int32_t PriceCurve(int32_t first, int32_t a, int32_t b, int64_t n);

 protected:
  void OnAwake() override {}
};

}  // namespace CpiTemplate::Game::Scripts::Controllers
