#pragma once
// Which stored level belongs to which upgrade, the price of its next level, and a purchase.
//
// The upgrade table (every other pair is unlisted):
//   Queen  Speed               QueenSpeedUpgrade         queen speed curve
//   Queen  RallyWorker         QueenRallyWorkersUpgrade  queen rally curve
//   Queen  Strength            QueenStrengthUpgrade      second queen strength curve
//   Queen  Capacity            QueenCapacityUpgrade      helper capacity curve
//   Queen  Income              QueenIncomeUpgrade        helper income curve
//   Queen  SpikeAmount         SpikeAmount               helper income curve
//   Queen  SpikeSize           SpikeSize                 worker strength curve
//   Queen  BladeRotationSpeed  BladeRotationSpeed        helper income curve
//   Queen  BladeEnlarge        BladeEnlarge              queen rally curve
//   Worker Speed               WorkerSpeedUpgrade        worker speed curve
//   Worker Strength            WorkerStrengthUpgrade     worker strength curve
//   Worker Capacity            WorkerCapacityUpgrade     worker capacity curve
//   Worker Income              WorkerIncomeUpgrade       worker income curve

#include <cstdint>

#include "framework/log/SingletonBehaviour.h"
#include "game/economy/UpgradeTypes.h"
#include "platform/core/Event.h"

namespace CpiTemplate::Game::Scripts::Controllers {

class UpgradeController : public ZorbitUtils::SingletonBehaviour<UpgradeController> {
 public:
  // Raised first whenever an upgrade button is pressed, listed pair or not.
  static inline platform::Event<UpgradeAntType, UpgradeType> UpgradeAnt;
  // Raised after a listed upgrade was applied, always with true.
  static inline platform::Event<UpgradeAntType, UpgradeType, bool> UpgradeDone;

  // The stored level of the pair; -1 for an unlisted pair.
  int32_t GetUpgradeLevel(UpgradeAntType ant, UpgradeType type) const;
  // The pair's curve at stored level + 1; -1 for an unlisted pair.
  int32_t GetRequiredPriceForUpgrade(UpgradeAntType ant, UpgradeType type) const;
  // The strength upgrade's next price, which the upgrade arrow and popup compare the balance with.
  int32_t GetMinPriceForUpgrade() const;
  int32_t GetMinSpeedUpgradePrice() const;

  // A purchase: UpgradeAnt; for a listed pair, the price charged unless rewarded (the caller
  // offers only affordable upgrades; the balance is stored through its bounds, never below 0),
  // the stored level raised through its PlayerData property, then UpgradeDone(ant, type, true).
  void OnUpgradeButtonClicked(UpgradeAntType ant, UpgradeType type, bool isRewarded);

 protected:
  void OnAwake() override {}
};

}  // namespace CpiTemplate::Game::Scripts::Controllers
