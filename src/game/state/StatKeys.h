#pragma once
// The name of every stored player key; each constant's text is its name.

#include <string>
#include <string_view>

namespace Game::Scripts::Models {

struct StatKeys {
  static constexpr std::string_view CurrencyAmount = "CurrencyAmount";
  static constexpr std::string_view PlayerLevel = "PlayerLevel";
  static constexpr std::string_view FirstLevelCompleted = "FirstLevelCompleted";
  static constexpr std::string_view Vibration = "Vibration";
  static constexpr std::string_view LevelDataCopied = "LevelDataCopied";
  static constexpr std::string_view DefaultLevelData = "DefaultLevelData";
  static constexpr std::string_view DefaultLevelObjectData = "DefaultLevelObjectData";
  static constexpr std::string_view LevelData = "LevelData";
  static constexpr std::string_view LevelObjectData = "LevelObjectData";
  static constexpr std::string_view DefaultLevelData15 = "DefaultLevelData15";
  static constexpr std::string_view DefaultLevelObjectData15 = "DefaultLevelObjectData15";
  static constexpr std::string_view LevelData15 = "LevelData15";
  static constexpr std::string_view LevelObjectData15 = "LevelObjectData15";
  static constexpr std::string_view LevelData18 = "LevelData18";
  static constexpr std::string_view DefaultLevelData18 = "DefaultLevelData18";
  static constexpr std::string_view LevelData18Loaded = "LevelData18Loaded";
  static constexpr std::string_view WorkerCount = "WorkerCount";
  static constexpr std::string_view WorkerSpeedUpgrade = "WorkerSpeedUpgrade";
  static constexpr std::string_view WorkerStrengthUpgrade = "WorkerStrengthUpgrade";
  static constexpr std::string_view WorkerCapacityUpgrade = "WorkerCapacityUpgrade";
  static constexpr std::string_view WorkerIncomeUpgrade = "WorkerIncomeUpgrade";
  static constexpr std::string_view QueenSpeedUpgrade = "QueenSpeedUpgrade";
  static constexpr std::string_view QueenRallyWorkersUpgrade = "QueenRallyWorkersUpgrade";
  static constexpr std::string_view QueenStrengthUpgrade = "QueenStrengthUpgrade";
  static constexpr std::string_view QueenCapacityUpgrade = "QueenCapacityUpgrade";
  static constexpr std::string_view QueenIncomeUpgrade = "QueenIncomeUpgrade";
  static constexpr std::string_view SpikeAmount = "SpikeAmount";
  static constexpr std::string_view SpikeSize = "SpikeSize";
  static constexpr std::string_view BladeRotationSpeed = "BladeRotationSpeed";
  static constexpr std::string_view BladeEnlarge = "BladeEnlarge";
  static constexpr std::string_view TraveledMapIds = "TraveledMapIds";
  static constexpr std::string_view OpenedMapIds = "OpenedMapIds";
  static constexpr std::string_view CurrentMapId = "CurrentMapId";
  static constexpr std::string_view OpenedMapOpenedStarIndexes = "OpenedMapOpenedStarIndexes";
  static constexpr std::string_view MapTutorialShown = "MapTutorialShown";
  static constexpr std::string_view LastOpenedLevelId = "LastOpenedLevelId";
  static constexpr std::string_view PlayerProgressLevel = "PlayerProgressLevel";
  static constexpr std::string_view FirstPlayerProgressInitialize = "FirstPlayerProgressInitialize";
  static constexpr std::string_view PlayerProgressThreshold = "PlayerProgressThreshold";
  static constexpr std::string_view CollectedAwards = "CollectedAwards";
  static constexpr std::string_view StartWithNextLevel = "StartWithNextLevel";
  static constexpr std::string_view UpgradeTutorialShown = "UpgradeTutorialShown";
  static constexpr std::string_view MapTravelDurationMinutes = "MapTravelDurationMinutes";
  static constexpr std::string_view MapTravelDurationSeconds = "MapTravelDurationSeconds";
  static constexpr std::string_view EnemyLastDeathTime = "EnemyLastDeathTime";
  static constexpr std::string_view IsKnivesPowerUpTaken = "IsKnivesPowerUpTaken";
  static constexpr std::string_view IsBasketPowerUpTaken = "IsBasketPowerUpTaken";
  static constexpr std::string_view IsSpecialSellTaken = "IsSpecialSellTaken";
  static constexpr std::string_view IsUpgradePopupTutorialShown = "IsUpgradePopupTutorialShown";
  static constexpr std::string_view IsMapHandTutorialShown = "IsMapHandTutorialShown";
  static constexpr std::string_view CapacityNavigationDisplayCount = "CapacityNavigationDisplayCount";
  static constexpr std::string_view OnPauseCollectedMoney = "OnPauseCollectedMoney";
  static constexpr std::string_view SoundEnabled = "SoundEnabled";
  static constexpr std::string_view BrokenFenceIds = "BrokenFenceIds";
  // Set when the class is first used; the only key the table takes from here.
  static inline const std::string CheckGameOverPanelCoin = "CheckGameOverPanelCoin";
  static constexpr std::string_view FirstYellowGrassTutorial = "FirstYellowGrassTutorial";
  static constexpr std::string_view SellQualityRemainingDuration = "SellQualityRemainingDuration";
  static constexpr std::string_view RewardedWatchCount = "RewardedWatchCount";
};

}  // namespace Game::Scripts::Models
