// The player's stored keys, one row each, in table order (the order of loading, first-run
// writing and saving). Each row is
//   PLAYER_STAT(Name, Kind, (default and bounds), change event)
// The key's text is its name. Kinds and their (default and bounds):
//   Int (min, max)    32-bit integer, starting at min
//   Float (min, max)  float, starting at min
//   Bool (value)      bool
//   Text (text)       text
//   Date (text)       a date kept as text; its property reads and writes a date
//   TextList (texts)  list of texts, from a vector of texts
//   IntList (json)    list of 32-bit integers, from JSON text ("" is the empty list)
//   AwardList (json)  list of award kinds, as IntList
// The default expressions may name `kIntMax`, `levels` (the shipped DefaultLevelStrings) and
// `enemyLastDeathDefault` (the default date text). The change event is the PlayerData event
// raised after every write of the property, or NoEvent; lists raise none.
//
// Include with PLAYER_STAT defined; PLAYER_STAT_KEY_AT_FIRST_USE marks the one key whose StatKeys
// constant is a text set when that class is first used (it reads as PLAYER_STAT unless defined).
// Both are undefined at the end.

#ifndef PLAYER_STAT_KEY_AT_FIRST_USE
#define PLAYER_STAT_KEY_AT_FIRST_USE PLAYER_STAT
#endif

PLAYER_STAT(CurrencyAmount, Int, (0, kIntMax), CurrencyAmountChanged)
PLAYER_STAT(PlayerLevel, Int, (1, kIntMax), PlayerLevelChanged)
PLAYER_STAT(FirstLevelCompleted, Bool, (false), NoEvent)
PLAYER_STAT(Vibration, Bool, (true), NoEvent)
PLAYER_STAT(LevelDataCopied, Bool, (false), NoEvent)
PLAYER_STAT(DefaultLevelData, TextList, (levels.DefaultLevelData), NoEvent)
PLAYER_STAT(DefaultLevelObjectData, TextList, (levels.DefaultLevelObjectData), NoEvent)
PLAYER_STAT(LevelData, TextList, (levels.DefaultLevelData), NoEvent)
PLAYER_STAT(LevelObjectData, TextList, (levels.DefaultLevelObjectData), NoEvent)
PLAYER_STAT(DefaultLevelData15, TextList, (levels.DefaultLevelData15), NoEvent)
PLAYER_STAT(DefaultLevelObjectData15, TextList, (levels.DefaultLevelObjectData15), NoEvent)
PLAYER_STAT(LevelData15, TextList, (levels.DefaultLevelData15), NoEvent)
PLAYER_STAT(LevelObjectData15, TextList, (levels.DefaultLevelObjectData15), NoEvent)
PLAYER_STAT(LevelData18, Text, (levels.DefaultLevelData18), NoEvent)
PLAYER_STAT(DefaultLevelData18, Text, (levels.DefaultLevelData18), NoEvent)
PLAYER_STAT(LevelData18Loaded, Bool, (false), NoEvent)
PLAYER_STAT(WorkerCount, Int, (0, kIntMax), NoEvent)
PLAYER_STAT(WorkerSpeedUpgrade, Int, (0, kIntMax), NoEvent)
PLAYER_STAT(WorkerStrengthUpgrade, Int, (0, kIntMax), NoEvent)
PLAYER_STAT(WorkerCapacityUpgrade, Int, (0, kIntMax), NoEvent)
PLAYER_STAT(WorkerIncomeUpgrade, Int, (0, kIntMax), NoEvent)
PLAYER_STAT(QueenSpeedUpgrade, Int, (0, kIntMax), QueenSpeedChanged)
PLAYER_STAT(QueenRallyWorkersUpgrade, Int, (0, kIntMax), QueenRallyChanged)
PLAYER_STAT(QueenStrengthUpgrade, Int, (0, kIntMax), QueenStrengthChanged)
PLAYER_STAT(QueenCapacityUpgrade, Int, (0, kIntMax), QueenCapacityChanged)
PLAYER_STAT(QueenIncomeUpgrade, Int, (0, kIntMax), NoEvent)
PLAYER_STAT(SpikeAmount, Int, (0, kIntMax), QueenStrengthChanged)
PLAYER_STAT(SpikeSize, Int, (0, kIntMax), QueenStrengthChanged)
PLAYER_STAT(BladeRotationSpeed, Int, (0, kIntMax), QueenStrengthChanged)
PLAYER_STAT(BladeEnlarge, Int, (0, kIntMax), NoEvent)
PLAYER_STAT(TraveledMapIds, IntList, ("[\"0\"]"), NoEvent)
PLAYER_STAT(OpenedMapIds, IntList, (""), NoEvent)
PLAYER_STAT(CurrentMapId, Int, (1, kIntMax), NoEvent)
PLAYER_STAT(OpenedMapOpenedStarIndexes, TextList, ({}), NoEvent)
PLAYER_STAT(MapTutorialShown, Bool, (false), NoEvent)
PLAYER_STAT(LastOpenedLevelId, Int, (1, kIntMax), NoEvent)
PLAYER_STAT(PlayerProgressLevel, Int, (1, kIntMax), PlayerLevelChanged)
PLAYER_STAT(FirstPlayerProgressInitialize, Bool, (false), NoEvent)
PLAYER_STAT(PlayerProgressThreshold, Int, (10, kIntMax), NoEvent)
PLAYER_STAT(CollectedAwards, AwardList, (""), NoEvent)
PLAYER_STAT(StartWithNextLevel, Bool, (false), NoEvent)
PLAYER_STAT(UpgradeTutorialShown, Bool, (false), NoEvent)
PLAYER_STAT(MapTravelDurationMinutes, IntList, (""), NoEvent)
PLAYER_STAT(MapTravelDurationSeconds, IntList, (""), NoEvent)
PLAYER_STAT(EnemyLastDeathTime, Date, (enemyLastDeathDefault), NoEvent)
PLAYER_STAT(IsKnivesPowerUpTaken, Bool, (false), WiderKnivesTakenFirstTime)
PLAYER_STAT(IsBasketPowerUpTaken, Bool, (false), InfiniteCapacityTakenFirstTime)
PLAYER_STAT(IsSpecialSellTaken, Bool, (false), SellIncreasedTakenFirstTime)
PLAYER_STAT(IsUpgradePopupTutorialShown, Bool, (false), NoEvent)
PLAYER_STAT(IsMapHandTutorialShown, Bool, (false), NoEvent)
PLAYER_STAT(CapacityNavigationDisplayCount, Int, (1, kIntMax), NoEvent)
PLAYER_STAT(OnPauseCollectedMoney, Int, (0, kIntMax), NoEvent)
PLAYER_STAT(SoundEnabled, Bool, (false), SoundStatusChanged)
PLAYER_STAT(BrokenFenceIds, IntList, (""), NoEvent)
PLAYER_STAT_KEY_AT_FIRST_USE(CheckGameOverPanelCoin, Int, (0, kIntMax), NoEvent)
PLAYER_STAT(FirstYellowGrassTutorial, Bool, (false), NoEvent)
PLAYER_STAT(SellQualityRemainingDuration, Float, (0.0f, 2147483648.0f), NoEvent)
PLAYER_STAT(RewardedWatchCount, Int, (0, kIntMax), NoEvent)

#undef PLAYER_STAT_KEY_AT_FIRST_USE
#undef PLAYER_STAT
