/*
 * Answers level and price queries and carries out purchases through one constant table, which ties
 * an (ant, type) pair to its PlayerData getter and setter and to a price method of
 * EconomyController. Queries and purchases find their row with Find and price it with NextPrice,
 * so the price shown and the price charged come from the same curve at the same level. The levels
 * themselves live in PlayerData; this class keeps no copy.
 */
#include "game/economy/UpgradeController.h"

#include <algorithm>
#include <array>
#include <limits>

#include "game/config/GameConfig.h"
#include "game/economy/EconomyController.h"
#include "game/state/PlayerData.h"

namespace CpiTemplate::Game::Scripts::Controllers {
namespace {

using ::Game::Scripts::Models::GameConfig;
using ::Game::Scripts::Models::PlayerData;

// Plain function pointers reach the static PlayerData accessors, while price is a member pointer
// and needs an EconomyController instance to be called on.
struct UpgradeEntry {
  UpgradeAntType ant;
  UpgradeType type;
  int32_t (*level)();
  void (*setLevel)(int32_t);
  int32_t (EconomyController::*price)(int64_t) const;
};

using E = EconomyController;
using A = UpgradeAntType;
using T = UpgradeType;
using P = PlayerData;

// The size must match the number of rows: a row too few would leave a zeroed entry with null
// function pointers. A curve may serve several rows, so changing one price method can move the
// price of several upgrades.
constexpr std::array<UpgradeEntry, 13> kUpgrades{{
    {A::Queen, T::Speed, &P::QueenSpeedUpgrade, &P::SetQueenSpeedUpgrade, &E::GetQueenSpeedUpgradePrice},
    {A::Queen, T::RallyWorker, &P::QueenRallyWorkersUpgrade, &P::SetQueenRallyWorkersUpgrade, &E::GetQueenRallyWorkerUpgradePrice},
    {A::Queen, T::Strength, &P::QueenStrengthUpgrade, &P::SetQueenStrengthUpgrade, &E::GetQueenStrengthUpgradePriceV2},
    {A::Queen, T::Capacity, &P::QueenCapacityUpgrade, &P::SetQueenCapacityUpgrade, &E::GetHelperCapacityUpgradePrice},
    {A::Queen, T::Income, &P::QueenIncomeUpgrade, &P::SetQueenIncomeUpgrade, &E::GetHelperIncomeUpgradePrice},
    {A::Queen, T::SpikeAmount, &P::SpikeAmount, &P::SetSpikeAmount, &E::GetHelperIncomeUpgradePrice},
    {A::Queen, T::SpikeSize, &P::SpikeSize, &P::SetSpikeSize, &E::GetWorkerStrengthUpgradePrice},
    {A::Queen, T::BladeRotationSpeed, &P::BladeRotationSpeed, &P::SetBladeRotationSpeed, &E::GetHelperIncomeUpgradePrice},
    {A::Queen, T::BladeEnlarge, &P::BladeEnlarge, &P::SetBladeEnlarge, &E::GetQueenRallyWorkerUpgradePrice},
    {A::Worker, T::Speed, &P::WorkerSpeedUpgrade, &P::SetWorkerSpeedUpgrade, &E::GetWorkerSpeedUpgradePrice},
    {A::Worker, T::Strength, &P::WorkerStrengthUpgrade, &P::SetWorkerStrengthUpgrade, &E::GetWorkerStrengthUpgradePrice},
    {A::Worker, T::Capacity, &P::WorkerCapacityUpgrade, &P::SetWorkerCapacityUpgrade, &E::GetWorkerCapacityUpgradePrice},
    {A::Worker, T::Income, &P::WorkerIncomeUpgrade, &P::SetWorkerIncomeUpgrade, &E::GetWorkerIncomeUpgradePrice},
}};

const UpgradeEntry* Find(UpgradeAntType ant, UpgradeType type) {
  for (const UpgradeEntry& e : kUpgrades)
    if (e.ant == ant && e.type == type) return &e;
  // Null marks an unlisted pair; callers turn it into -1 or skip the purchase.
  return nullptr;
}

// Clamps a 64-bit result into the int32 range, so a level of 2147483647 plus 1 stays at 2147483647
// instead of wrapping.
int32_t ToStored(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The entry's curve at its stored level + 1.
int32_t NextPrice(const UpgradeEntry& e, const EconomyController& economy) {
  // The level is widened before the addition, so the + 1 cannot overflow. A stored level of 4 asks
  // the curve for level 5.
  return (economy.*e.price)(int64_t{e.level()} + 1);
}

// The entry's next price; -1 for an unlisted pair or without an economy controller in the scene.
int32_t NextPriceOrNone(const UpgradeEntry* e) {
  const EconomyController* economy = e ? EconomyController::Instance() : nullptr;
  return economy ? NextPrice(*e, *economy) : -1;
}

}  // namespace

int32_t UpgradeController::GetUpgradeLevel(UpgradeAntType ant, UpgradeType type) const {
  const UpgradeEntry* e = Find(ant, type);
  return e ? e->level() : -1;
}

int32_t UpgradeController::GetRequiredPriceForUpgrade(UpgradeAntType ant, UpgradeType type) const {
  return NextPriceOrNone(Find(ant, type));
}

int32_t UpgradeController::GetMinPriceForUpgrade() const {
  return NextPriceOrNone(Find(UpgradeAntType::Queen, UpgradeType::Strength));
}

// Reads the configured initial price, so unlike the other price queries it does not follow the
// stored level.
int32_t UpgradeController::GetMinSpeedUpgradePrice() const { return GameConfig::Instance().QueenSpeedUpgradeInitialPrice; }

void UpgradeController::OnUpgradeButtonClicked(UpgradeAntType ant, UpgradeType type, bool isRewarded) {
  // Raised before the table lookup, so the button effect plays even when the press ends without a
  // purchase.
  UpgradeAnt.Raise(ant, type);
  const UpgradeEntry* e = Find(ant, type);
  if (!e) return;
  const EconomyController* economy = EconomyController::Instance();
  if (!economy) return;
  // Taken before the level is raised; afterwards the same call would give the price of the
  // following level.
  const int32_t price = NextPrice(*e, *economy);
  if (!isRewarded) PlayerData::SetCurrencyAmount(ToStored(int64_t{PlayerData::CurrencyAmount()} - price));
  e->setLevel(ToStored(int64_t{e->level()} + 1));
  // Comes last, so listeners already read the new balance and level.
  UpgradeDone.Raise(ant, type, true);
}

COLONY_COMPONENT_NOFIELDS(UpgradeController, "CpiTemplate.Game.Scripts.Controllers");

}  // namespace CpiTemplate::Game::Scripts::Controllers
