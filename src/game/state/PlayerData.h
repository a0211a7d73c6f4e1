#pragma once
// The player's persisted state: one typed property per stored key over the stat store, with
// static change events. The single instance and the key table (Stats) are made when the class
// is first used; the game controller hands Stats to PlayerStats::Initialize at start-up, and
// until then every property fails as a key the store lacks.
//
// Writing a property stores the value (clamped to the key's bounds) and then raises the
// property's event, if it has one, on every write, also when the value did not change. List
// properties return the live list; callers change the stored list by changing it.

#include <chrono>
#include <cstdint>
#include <string>

#include "game/state/AwardTypeObject.h"
#include "game/state/ListStat.h"
#include "game/state/ObservableList.h"
#include "game/state/StatKeys.h"
#include "game/state/StatTable.h"
#include "platform/core/Event.h"

namespace Game::Scripts::Models {

using Plugins::Utility::ObservableList;

class PlayerData {
 public:
  static PlayerData& Instance();
  // The key table, in table order.
  static Plugins::TolvStats::StatTable& Stats();

  // Raised after the write of the named properties.
  static inline platform::Event<> CurrencyAmountChanged;       // CurrencyAmount
  static inline platform::Event<> PlayerLevelChanged;          // PlayerLevel, PlayerProgressLevel
  static inline platform::Event<> QueenSpeedChanged;           // QueenSpeedUpgrade
  static inline platform::Event<> QueenRallyChanged;           // QueenRallyWorkersUpgrade
  static inline platform::Event<> QueenStrengthChanged;        // QueenStrengthUpgrade, SpikeAmount, SpikeSize, BladeRotationSpeed
  static inline platform::Event<> QueenCapacityChanged;        // QueenCapacityUpgrade
  static inline platform::Event<bool> SoundStatusChanged;      // SoundEnabled, with the new value
  static inline platform::Event<> WiderKnivesTakenFirstTime;   // IsKnivesPowerUpTaken
  static inline platform::Event<> InfiniteCapacityTakenFirstTime;  // IsBasketPowerUpTaken
  static inline platform::Event<> SellIncreasedTakenFirstTime;     // IsSpecialSellTaken
  static inline platform::Event<int32_t> AwardTaken;           // FireAwardTaken

  // 0 for the sell-quality award, 1 for infinite capacity, 2 for wide knives.
  static void FireAwardTaken(int32_t index);

  // Writing QueenSpeedUpgrade also marks IsUpgradePopupTutorialShown, and writing
  // QueenStrengthUpgrade also marks FirstYellowGrassTutorial (each after its event).
  // BladeEnlarge raises no event here; its watchers listen to Stats()["BladeEnlarge"].Changed.
  // EnemyLastDeathTime is kept as UTC ISO-8601 text with seconds, "2026-12-26T11:41:28Z", read
  // and written by the calendar clock (platform::Clock), so it reads back under any locale.
  static int32_t CurrencyAmount();
  static void SetCurrencyAmount(int32_t value);
  static int32_t PlayerLevel();
  static void SetPlayerLevel(int32_t value);
  static bool FirstLevelCompleted();
  static void SetFirstLevelCompleted(bool value);
  static bool Vibration();
  static void SetVibration(bool value);
  static bool LevelDataCopied();
  static void SetLevelDataCopied(bool value);
  static ObservableList<std::string>& DefaultLevelData();
  static ObservableList<std::string>& DefaultLevelObjectData();
  static ObservableList<std::string>& LevelData();
  static ObservableList<std::string>& LevelObjectData();
  static ObservableList<std::string>& DefaultLevelData15();
  static ObservableList<std::string>& DefaultLevelObjectData15();
  static ObservableList<std::string>& LevelData15();
  static ObservableList<std::string>& LevelObjectData15();
  static std::string LevelData18();
  static void SetLevelData18(std::string value);
  static std::string DefaultLevelData18();
  static void SetDefaultLevelData18(std::string value);
  static bool LevelData18Loaded();
  static void SetLevelData18Loaded(bool value);
  static int32_t WorkerCount();
  static void SetWorkerCount(int32_t value);
  static int32_t WorkerSpeedUpgrade();
  static void SetWorkerSpeedUpgrade(int32_t value);
  static int32_t WorkerStrengthUpgrade();
  static void SetWorkerStrengthUpgrade(int32_t value);
  static int32_t WorkerCapacityUpgrade();
  static void SetWorkerCapacityUpgrade(int32_t value);
  static int32_t WorkerIncomeUpgrade();
  static void SetWorkerIncomeUpgrade(int32_t value);
  static int32_t QueenSpeedUpgrade();
  static void SetQueenSpeedUpgrade(int32_t value);
  static int32_t QueenRallyWorkersUpgrade();
  static void SetQueenRallyWorkersUpgrade(int32_t value);
  static int32_t QueenStrengthUpgrade();
  static void SetQueenStrengthUpgrade(int32_t value);
  static int32_t QueenCapacityUpgrade();
  static void SetQueenCapacityUpgrade(int32_t value);
  static int32_t QueenIncomeUpgrade();
  static void SetQueenIncomeUpgrade(int32_t value);
  static int32_t SpikeAmount();
  static void SetSpikeAmount(int32_t value);
  static int32_t SpikeSize();
  static void SetSpikeSize(int32_t value);
  static int32_t BladeRotationSpeed();
  static void SetBladeRotationSpeed(int32_t value);
  static int32_t BladeEnlarge();
  static void SetBladeEnlarge(int32_t value);
  static ObservableList<int32_t>& TraveledMapIds();
  static ObservableList<int32_t>& OpenedMapIds();
  static int32_t CurrentMapId();
  static void SetCurrentMapId(int32_t value);
  static ObservableList<std::string>& OpenedMapOpenedStarIndexes();
  static bool MapTutorialShown();
  static void SetMapTutorialShown(bool value);
  static int32_t LastOpenedLevelId();
  static void SetLastOpenedLevelId(int32_t value);
  static int32_t PlayerProgressLevel();
  static void SetPlayerProgressLevel(int32_t value);
  static bool FirstPlayerProgressInitialize();
  static void SetFirstPlayerProgressInitialize(bool value);
  static int32_t PlayerProgressThreshold();
  static void SetPlayerProgressThreshold(int32_t value);
  static ObservableList<AwardTypeObject>& CollectedAwards();
  static bool StartWithNextLevel();
  static void SetStartWithNextLevel(bool value);
  static bool UpgradeTutorialShown();
  static void SetUpgradeTutorialShown(bool value);
  static ObservableList<int32_t>& MapTravelDurationMinutes();
  static ObservableList<int32_t>& MapTravelDurationSeconds();
  static std::chrono::system_clock::time_point EnemyLastDeathTime();
  static void SetEnemyLastDeathTime(std::chrono::system_clock::time_point value);
  static bool IsKnivesPowerUpTaken();
  static void SetIsKnivesPowerUpTaken(bool value);
  static bool IsBasketPowerUpTaken();
  static void SetIsBasketPowerUpTaken(bool value);
  static bool IsSpecialSellTaken();
  static void SetIsSpecialSellTaken(bool value);
  static bool IsUpgradePopupTutorialShown();
  static void SetIsUpgradePopupTutorialShown(bool value);
  static bool IsMapHandTutorialShown();
  static void SetIsMapHandTutorialShown(bool value);
  static int32_t CapacityNavigationDisplayCount();
  static void SetCapacityNavigationDisplayCount(int32_t value);
  static int32_t OnPauseCollectedMoney();
  static void SetOnPauseCollectedMoney(int32_t value);
  static bool SoundEnabled();
  static void SetSoundEnabled(bool value);
  static ObservableList<int32_t>& BrokenFenceIds();
  static int32_t CheckGameOverPanelCoin();
  static void SetCheckGameOverPanelCoin(int32_t value);
  static bool FirstYellowGrassTutorial();
  static void SetFirstYellowGrassTutorial(bool value);
  static float SellQualityRemainingDuration();
  static void SetSellQualityRemainingDuration(float value);
  static int32_t RewardedWatchCount();
  static void SetRewardedWatchCount(int32_t value);

  // A fresh instance and key table, read again from the assets folder, every event cleared and
  // the stat store reset (process-wide reset for tests).
  static void ResetForTests();

 private:
  PlayerData();

  Plugins::TolvStats::StatTable stats_;
  std::chrono::system_clock::time_point defaultEnemyLastDeathTime_;
};

}  // namespace Game::Scripts::Models
