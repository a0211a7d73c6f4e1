/*
 * Gathers the game's tuning numbers and switches in one object that readers reach through
 * Instance(). The plain integers come from their initialisers, while the remote parameters are
 * objects built together with the instance, each from a key text and a default. Reset() destroys
 * them all with the instance, so a reference taken before a reset must not be used after it.
 */
#pragma once
// The game's fixed constants and its remote-tunable parameters. Every remote parameter is a
// remote variable with its in-code default; readers take its current value at every use, so a
// value that arrives later from the GM server applies from the next read on.

#include <cstdint>
#include <string>

#include "gm/remote_settings/RemoteVariable.h"

namespace Game::Scripts::Models {

namespace RemoteSettings = ZorbitGM::RemoteSettings;

class GameConfig {
 public:
  // The single object, created at first use.
  static GameConfig& Instance();
  // Drops the instance (process-wide reset for tests); the next use creates a fresh one.
  static void Reset();

  // Public because Instance() builds the object through std::make_unique, which needs an
  // accessible constructor.
  GameConfig() = default;
  // Copying is barred so that nobody reads a detached set of values: callers must bind Instance()
  // to a reference, and "auto c = GameConfig::Instance()" does not compile.
  GameConfig(const GameConfig&) = delete;
  GameConfig& operator=(const GameConfig&) = delete;

  // Constants.
  const int32_t MaxWorkerCount = 30;
  // The const integers have no key, so no remote setting reaches them; changing one means
  // rebuilding the game.
  const int32_t ObjectSpawnerModeValue = 6;
  const int32_t Level1MaxValue = 10;
  const int32_t Level2MaxValue = 20;
  const int32_t Level3MaxValue = 30;
  const int32_t Level4MaxValue = 40;
  const int32_t ASMRGrassIncomeMultiplier = 4;
  // Rewritten once by the sequential level order, before any level is loaded.
  int32_t LastLevelId = 12;
  // Not const, unlike the limits above, and it starts equal to LastLevelId. Code that changes
  // either one changes it for all readers until Reset(), after which the next Instance() starts
  // again from 12.
  int32_t TotalLevelCount = 12;

  // Remote parameters, in construction order (updated in place when settings arrive).
  RemoteSettings::RemoteFloat WorkerIncomeUpgradeMultiplier{"workerIncomeUpgradeMultiplier", 0.5f};
  // Members are constructed in the order they are declared, so moving a line in this block changes
  // the construction order of the remote variables.
  RemoteSettings::RemoteFloat WorkerSpeedUpgradeMultiplier{"workerSpeedUpgradeMultiplier", 0.025f};
  RemoteSettings::RemoteFloat WorkerStrengthUpgradeMultiplier{"workerStrengthUpgradeMultiplier", 0.1f};
  RemoteSettings::RemoteFloat QueenAntSpeedUpgradeMultiplier{"queenAntSpeedUpgradeMultiplier", 0.025f};
  // The default is half that of QueenAntSpeedUpgradeMultiplier: 0.0125 against 0.025.
  RemoteSettings::RemoteFloat QueenAntRallyWorkerSpeedUpgradeMultiplier{"queenAntRallyWorkerSpeedUpgradeMultiplier", 0.0125f};
  RemoteSettings::RemoteFloat QueenAntStrengthUpgradeMultiplier{"queenAntStrengthUpgradeMultiplier", 0.1f};
  // Has its own key and default, 2.0 against 0.1 for the one above, so a setting sent for one
  // leaves the other unchanged.
  RemoteSettings::RemoteFloat QueenAntStrengthUpgradeMultiplierV2{"queenAntStrengthUpgradeMultiplierV2", 2.0f};
  RemoteSettings::RemoteFloat QueenAntIncomeUpgradeMultiplier{"queenAntIncomeUpgradeMultiplier", 0.5f};
  RemoteSettings::RemoteInt QueenStrengthFirstUpgradeAddValue{"queenStrengthFirstUpgradeAddValue", 20};
  RemoteSettings::RemoteInt InfiniteCapacityDuration{"infiniteCapacityDuration", 30};
  RemoteSettings::RemoteInt WideKnivesDuration{"wideKnivesDuration", 30};
  RemoteSettings::RemoteInt SellQualityDuration{"sellQualityDuration", 30};
  RemoteSettings::RemoteFloat SellQualityValue{"sellQualityValue", 2.0f};
  RemoteSettings::RemoteInt EnemySpawnByLevel{"enemySpawnByLevel", 2};
  RemoteSettings::RemoteInt EnemyRespawnTime{"enemyRespawnTime", 30};
  RemoteSettings::RemoteInt MoneyDropCount{"moneyDropCount", 30};
  RemoteSettings::RemoteInt RewardedTravelDurationMinutes{"rewardedTravelDurationMinutes", 15};
  RemoteSettings::RemoteInt CapacityNavigationDisplayCount{"capacityNavigationDisplayCount", 2};
  RemoteSettings::RemoteFloat LevelCompleteBonusMultiplier{"levelCompleteBonusMultiplier", 3.0f};
  // The only switch here that defaults to true; the other eight stay false until a setting turns
  // them on.
  RemoteSettings::RemoteBool IsGameOverPanelActive{"isGameOverPanelActive", true};
  RemoteSettings::RemoteBool AreBuildingSignsActive{"areBuildingSignsActive", false};
  RemoteSettings::RemoteBool IsCollectedGrassNewStyle{"isCollectedGrassNewStyle", false};
  RemoteSettings::RemoteBool IsWorkerAntsNewPowerSystemEnabled{"isWorkerAntsNewPowerSystemEnabled", false};
  RemoteSettings::RemoteInt QueenSpeedUpgradeInitialPrice{"queenSpeedUpgradeInitialPrice", 180};
  RemoteSettings::RemoteInt QueenRallyWorkerUpgradeInitialPrice{"queenRallyWorkerUpgradeInitialPrice", 180};
  RemoteSettings::RemoteInt QueenStrengthInitialPrice{"queenStrengthInitialPrice", 720};
  // Separate from QueenStrengthInitialPrice, with a default of 100 instead of 720; a reader must
  // pick the one it means.
  RemoteSettings::RemoteInt QueenStrengthInitialPriceV2{"queenStrengthInitialPriceV2", 100};
  RemoteSettings::RemoteInt QueenHelperCapacityUpgradeInitialPrice{"queenHelperCapacityUpgradeInitialPrice", 400};
  RemoteSettings::RemoteInt QueenHelperIncomeUpgradeInitialPrice{"queenHelperIncomeUpgradeInitialPrice", 400};
  RemoteSettings::RemoteInt WorkerSpeedUpgradeInitialPrice{"workerSpeedUpgradeInitialPrice", 150};
  RemoteSettings::RemoteInt WorkerStrengthUpgradeInitialPrice{"workerStrengthUpgradeInitialPrice", 200};
  RemoteSettings::RemoteInt WorkerCapacityUpgradeInitialPrice{"workerCapacityUpgradeInitialPrice", 250};
  RemoteSettings::RemoteInt WorkerIncomeUpgradeInitialPrice{"workerIncomeUpgradeInitialPrice", 100};
  RemoteSettings::RemoteInt InitialWorkerBuyPrice{"initialWorkerBuyPrice", 15};
  // The remote variable is given the quoted key, not the member's name, so renaming the member
  // leaves the key as it is.
  RemoteSettings::RemoteInt WorkeyBuyPriceMultiplier{"workerBuyPriceMultiplier", 35};
  RemoteSettings::RemoteInt MaxCapacityAmount{"maxCapacityAmount", 500};
  // A float, unlike the whole-number durations above, so it can hold a fraction such as 12.5.
  RemoteSettings::RemoteFloat AwardSpawnTimerSecond{"awardSpawnTimerSecond", 30.0f};
  RemoteSettings::RemoteBool SequentialGameEnabled{"sequentialGameEnabled", false};
  // One text holding a comma-separated list; the default names eight entries, 1 to 8, with no
  // spaces.
  RemoteSettings::RemoteString SequentialGameOrder{"sequentialGameOrder", "1,2,3,4,5,6,7,8"};
  RemoteSettings::RemoteBool SoundEnabled{"soundEnabled", false};
  RemoteSettings::RemoteBool FreeButtonForOneTimeDisabled{"freeButtonForOneTimeDisabled", false};
  RemoteSettings::RemoteInt DelayInGameInterstitialAds{"delayInGameInterstitialAds", 20};
  RemoteSettings::RemoteInt RateUsInitialThreshold{"rateUsInitialThreshold", 4};
  RemoteSettings::RemoteInt RateUsInterval{"rateUsInterval", 16};
  RemoteSettings::RemoteBool FenceEnabled{"fenceEnabled", false};
  RemoteSettings::RemoteBool SmallLevel1Enabled{"smallLevel1Enabled", false};
};

}  // namespace Game::Scripts::Models
