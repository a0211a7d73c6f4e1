#include "game/economy/EconomyController.h"

#include <algorithm>
#include <limits>

#include "game/config/GameConfig.h"
#include "game/state/PlayerData.h"
#include "platform/core/Math.h"
#include "platform/scene/Scene.h"
#include "world/grid/GridController.h"

namespace CpiTemplate::Game::Scripts::Controllers {
namespace {

using Wide = __int128;
using ::Game::Scripts::Models::GameConfig;
using ::Game::Scripts::Models::PlayerData;

int32_t Saturate(Wide v) {
  constexpr Wide lo = std::numeric_limits<int32_t>::min();
  constexpr Wide hi = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::clamp(v, lo, hi));
}

const GameConfig& Config() { return GameConfig::Instance(); }

}  // namespace

int32_t EconomyController::PriceCurve(int32_t first, int32_t a, int32_t b, int64_t n) {
  // Summed in closed form: P(n) = P(1) + a (2 + 3 + ... + n) - b (n - 1). Every step a k - b of
  // the game's curves is positive, so the sum saturates exactly where the recursion would.
  const Wide m = std::max<int64_t>(n, 1);
  return Saturate(Wide(first) + Wide(a) * (m * (m + 1) / 2 - 1) - Wide(b) * (m - 1));
}

int32_t EconomyController::GetQueenSpeedUpgradePrice(int64_t n) const {
  return PriceCurve(Config().QueenSpeedUpgradeInitialPrice, 350, 350, n);
}
int32_t EconomyController::GetQueenRallyWorkerUpgradePrice(int64_t n) const {
  return PriceCurve(Config().QueenRallyWorkerUpgradeInitialPrice, 350, 350, n);
}
int32_t EconomyController::GetQueenStrengthUpgradePrice(int64_t n) const {
  return PriceCurve(Config().QueenStrengthInitialPrice, 100, 50, n);
}
int32_t EconomyController::GetQueenStrengthUpgradePriceV2(int64_t n) const {
  return PriceCurve(Config().QueenStrengthInitialPriceV2, 750, 750, n);
}
int32_t EconomyController::GetHelperCapacityUpgradePrice(int64_t n) const {
  return PriceCurve(Config().QueenHelperCapacityUpgradeInitialPrice, 350, 350, n);
}
int32_t EconomyController::GetHelperIncomeUpgradePrice(int64_t n) const {
  return PriceCurve(Config().QueenHelperIncomeUpgradeInitialPrice, 350, 350, n);
}
int32_t EconomyController::GetWorkerSpeedUpgradePrice(int64_t n) const {
  return PriceCurve(Config().WorkerSpeedUpgradeInitialPrice, 150, 150, n);
}
int32_t EconomyController::GetWorkerStrengthUpgradePrice(int64_t n) const {
  return PriceCurve(Config().WorkerStrengthUpgradeInitialPrice, 125, 125, n);
}
int32_t EconomyController::GetWorkerCapacityUpgradePrice(int64_t n) const {
  return PriceCurve(Config().WorkerCapacityUpgradeInitialPrice, 150, 50, n);
}
int32_t EconomyController::GetWorkerIncomeUpgradePrice(int64_t n) const {
  return PriceCurve(Config().WorkerIncomeUpgradeInitialPrice, 225, 275, n);
}

int32_t EconomyController::GetHelperMaxCapacity(int64_t n) const {
  const Wide m = std::max<int64_t>(n, 1);
  return Saturate(Wide(Config().MaxCapacityAmount) + Wide(100) * (m - 1));
}

int32_t EconomyController::GetSpawnWorkerPrice(int64_t n) const {
  // W(n) = W(1) + M (0 + 1 + ... + (n - 2)) + 15 (n - 1).
  const Wide m = std::max<int64_t>(n, 1);
  const Wide multiplier = static_cast<int32_t>(Config().WorkeyBuyPriceMultiplier);
  return Saturate(Wide(Config().InitialWorkerBuyPrice) + multiplier * ((m - 2) * (m - 1) / 2) + Wide(15) * (m - 1));
}

int32_t EconomyController::GetLevelCompleteBonus() const {
  const auto* grid = platform::Scene::FindObjectOfType<GridController>();
  const int64_t cells = grid ? grid->GetTotalGrassCount() : 0;
  const float multiplier = Config().LevelCompleteBonusMultiplier;
  const float bonus = multiplier * static_cast<float>(2 * cells) * static_cast<float>(PlayerData::PlayerLevel());
  return platform::Mathf::TruncToInt(bonus);
}

COLONY_COMPONENT_NOFIELDS(EconomyController, "CpiTemplate.Game.Scripts.Controllers");

}  // namespace CpiTemplate::Game::Scripts::Controllers
