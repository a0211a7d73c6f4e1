#include "game/state/PlayerData.h"

#include <limits>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "game/state/BaseStat.h"
#include "game/state/DefaultLevelStrings.h"
#include "game/state/PlayerStats.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace Game::Scripts::Models {

namespace {

using Plugins::TolvStats::PlayerStats;
using Plugins::TolvStats::StatTable;
using namespace Plugins::TolvStats::Models;

constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int64_t kEnemyDeathDefaultAgeSeconds = 30 * 24 * 3600;

using std::chrono::system_clock;

// The calendar's time as a clock time; nothing when the clock cannot hold it (outside about
// 1678 to 2262).
std::optional<system_clock::time_point> ToTimePoint(int64_t unixSeconds) {
  using std::chrono::seconds;
  const int64_t lowest = std::chrono::ceil<seconds>(system_clock::time_point::min()).time_since_epoch().count();
  const int64_t highest = std::chrono::floor<seconds>(system_clock::time_point::max()).time_since_epoch().count();
  if (unixSeconds < lowest || unixSeconds > highest) return std::nullopt;
  return system_clock::time_point(seconds(unixSeconds));
}

int64_t ToUnixSeconds(system_clock::time_point time) {
  return std::chrono::floor<std::chrono::seconds>(time).time_since_epoch().count();
}

std::unique_ptr<PlayerData>& Slot() {
  static std::unique_ptr<PlayerData> instance;
  return instance;
}

template <class T>
T Read(std::string_view key) {
  return PlayerStats::Get<T>(key);
}
template <class T>
void Write(std::string_view key, T value) {
  PlayerStats::Set<T>(key, std::move(value));
}
template <class T>
ObservableList<T>& List(std::string_view key) {
  return PlayerStats::Get<ObservableList<T>>(key);
}

std::string ArrayText(const std::vector<std::string>& items) {
  return nlohmann::json(items).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

StatTable BuildTable(const DefaultLevelStrings& d, const std::string& enemyLastDeathDefault) {
  StatTable t;
  auto add = [&t](std::string_view key, std::shared_ptr<BaseStat> stat) { t.Add(std::string(key), std::move(stat)); };
  auto integer = [](int32_t min) { return std::make_shared<IntStat>(min, kIntMax); };
  auto flag = [](bool value) { return std::make_shared<BoolStat>(value); };
  auto text = [](const std::string& value) { return std::make_shared<StringStat>(value); };
  auto texts = [](const std::vector<std::string>& items) { return std::make_shared<ListStat<std::string>>(ArrayText(items)); };
  auto ints = [](const char* json) { return std::make_shared<ListStat<int32_t>>(json); };

  add(StatKeys::CurrencyAmount, integer(0));
  add(StatKeys::PlayerLevel, integer(1));
  add(StatKeys::FirstLevelCompleted, flag(false));
  add(StatKeys::Vibration, flag(true));
  add(StatKeys::LevelDataCopied, flag(false));
  add(StatKeys::DefaultLevelData, texts(d.DefaultLevelData));
  add(StatKeys::DefaultLevelObjectData, texts(d.DefaultLevelObjectData));
  add(StatKeys::LevelData, texts(d.DefaultLevelData));
  add(StatKeys::LevelObjectData, texts(d.DefaultLevelObjectData));
  add(StatKeys::DefaultLevelData15, texts(d.DefaultLevelData15));
  add(StatKeys::DefaultLevelObjectData15, texts(d.DefaultLevelObjectData15));
  add(StatKeys::LevelData15, texts(d.DefaultLevelData15));
  add(StatKeys::LevelObjectData15, texts(d.DefaultLevelObjectData15));
  add(StatKeys::LevelData18, text(d.DefaultLevelData18));
  add(StatKeys::DefaultLevelData18, text(d.DefaultLevelData18));
  add(StatKeys::LevelData18Loaded, flag(false));
  for (std::string_view key :
       {StatKeys::WorkerCount, StatKeys::WorkerSpeedUpgrade, StatKeys::WorkerStrengthUpgrade,
        StatKeys::WorkerCapacityUpgrade, StatKeys::WorkerIncomeUpgrade, StatKeys::QueenSpeedUpgrade,
        StatKeys::QueenRallyWorkersUpgrade, StatKeys::QueenStrengthUpgrade, StatKeys::QueenCapacityUpgrade,
        StatKeys::QueenIncomeUpgrade, StatKeys::SpikeAmount, StatKeys::SpikeSize, StatKeys::BladeRotationSpeed,
        StatKeys::BladeEnlarge})
    add(key, integer(0));
  add(StatKeys::TraveledMapIds, ints("[\"0\"]"));
  add(StatKeys::OpenedMapIds, ints(""));
  add(StatKeys::CurrentMapId, integer(1));
  add(StatKeys::OpenedMapOpenedStarIndexes, std::make_shared<ListStat<std::string>>(""));
  add(StatKeys::MapTutorialShown, flag(false));
  add(StatKeys::LastOpenedLevelId, integer(1));
  add(StatKeys::PlayerProgressLevel, integer(1));
  add(StatKeys::FirstPlayerProgressInitialize, flag(false));
  add(StatKeys::PlayerProgressThreshold, integer(10));
  add(StatKeys::CollectedAwards, std::make_shared<ListStat<AwardTypeObject>>(""));
  add(StatKeys::StartWithNextLevel, flag(false));
  add(StatKeys::UpgradeTutorialShown, flag(false));
  add(StatKeys::MapTravelDurationMinutes, ints(""));
  add(StatKeys::MapTravelDurationSeconds, ints(""));
  add(StatKeys::EnemyLastDeathTime, text(enemyLastDeathDefault));
  for (std::string_view key : {StatKeys::IsKnivesPowerUpTaken, StatKeys::IsBasketPowerUpTaken, StatKeys::IsSpecialSellTaken,
                               StatKeys::IsUpgradePopupTutorialShown, StatKeys::IsMapHandTutorialShown})
    add(key, flag(false));
  add(StatKeys::CapacityNavigationDisplayCount, integer(1));
  add(StatKeys::OnPauseCollectedMoney, integer(0));
  add(StatKeys::SoundEnabled, flag(false));
  add(StatKeys::BrokenFenceIds, ints(""));
  add(StatKeys::CheckGameOverPanelCoin, integer(0));
  add(StatKeys::FirstYellowGrassTutorial, flag(false));
  add(StatKeys::SellQualityRemainingDuration, std::make_shared<FloatStat>(0.0f, 2147483648.0f));
  add(StatKeys::RewardedWatchCount, integer(0));
  return t;
}

}  // namespace

PlayerData::PlayerData()
    : defaultEnemyLastDeathTime_(
          *ToTimePoint(platform::Clock::UtcNowMs() / 1000 - kEnemyDeathDefaultAgeSeconds)) {
  stats_ = BuildTable(DefaultLevelStrings::Load(DefaultLevelStrings::FilePath()),
                      platform::Clock::FormatIsoUtc(ToUnixSeconds(defaultEnemyLastDeathTime_)));
}

PlayerData& PlayerData::Instance() {
  std::unique_ptr<PlayerData>& slot = Slot();
  if (!slot) slot.reset(new PlayerData());
  return *slot;
}

StatTable& PlayerData::Stats() { return Instance().stats_; }

void PlayerData::FireAwardTaken(int32_t index) { AwardTaken.Raise(index); }

void PlayerData::ResetForTests() {
  PlayerStats::Reset();
  Slot().reset();
  for (platform::Event<>* e : {&CurrencyAmountChanged, &PlayerLevelChanged, &QueenSpeedChanged, &QueenRallyChanged,
                               &QueenStrengthChanged, &QueenCapacityChanged, &WiderKnivesTakenFirstTime,
                               &InfiniteCapacityTakenFirstTime, &SellIncreasedTakenFirstTime})
    e->Clear();
  SoundStatusChanged.Clear();
  AwardTaken.Clear();
}

std::chrono::system_clock::time_point PlayerData::EnemyLastDeathTime() {
  std::string text = Read<std::string>(StatKeys::EnemyLastDeathTime);
  int64_t unixSeconds = 0;
  if (platform::Clock::ParseIsoUtc(text, unixSeconds))
    if (std::optional<system_clock::time_point> time = ToTimePoint(unixSeconds)) return *time;
  system_clock::time_point fallback = Instance().defaultEnemyLastDeathTime_;
  platform::Log::Warning("[PlayerData] : EnemyLastDeathTime holds \"" + text + "\", which is not a usable date; using " +
                         platform::Clock::FormatIsoUtc(ToUnixSeconds(fallback)) + ".");
  return fallback;
}

void PlayerData::SetEnemyLastDeathTime(std::chrono::system_clock::time_point value) {
  Write<std::string>(StatKeys::EnemyLastDeathTime, platform::Clock::FormatIsoUtc(ToUnixSeconds(value)));
}

int32_t PlayerData::CurrencyAmount() { return Read<int32_t>(StatKeys::CurrencyAmount); }
void PlayerData::SetCurrencyAmount(int32_t value) {
  Write<int32_t>(StatKeys::CurrencyAmount, value);
  CurrencyAmountChanged.Raise();
}
int32_t PlayerData::PlayerLevel() { return Read<int32_t>(StatKeys::PlayerLevel); }
void PlayerData::SetPlayerLevel(int32_t value) {
  Write<int32_t>(StatKeys::PlayerLevel, value);
  PlayerLevelChanged.Raise();
}
bool PlayerData::FirstLevelCompleted() { return Read<bool>(StatKeys::FirstLevelCompleted); }
void PlayerData::SetFirstLevelCompleted(bool value) { Write<bool>(StatKeys::FirstLevelCompleted, value); }
bool PlayerData::Vibration() { return Read<bool>(StatKeys::Vibration); }
void PlayerData::SetVibration(bool value) { Write<bool>(StatKeys::Vibration, value); }
bool PlayerData::LevelDataCopied() { return Read<bool>(StatKeys::LevelDataCopied); }
void PlayerData::SetLevelDataCopied(bool value) { Write<bool>(StatKeys::LevelDataCopied, value); }
ObservableList<std::string>& PlayerData::DefaultLevelData() { return List<std::string>(StatKeys::DefaultLevelData); }
ObservableList<std::string>& PlayerData::DefaultLevelObjectData() { return List<std::string>(StatKeys::DefaultLevelObjectData); }
ObservableList<std::string>& PlayerData::LevelData() { return List<std::string>(StatKeys::LevelData); }
ObservableList<std::string>& PlayerData::LevelObjectData() { return List<std::string>(StatKeys::LevelObjectData); }
ObservableList<std::string>& PlayerData::DefaultLevelData15() { return List<std::string>(StatKeys::DefaultLevelData15); }
ObservableList<std::string>& PlayerData::DefaultLevelObjectData15() { return List<std::string>(StatKeys::DefaultLevelObjectData15); }
ObservableList<std::string>& PlayerData::LevelData15() { return List<std::string>(StatKeys::LevelData15); }
ObservableList<std::string>& PlayerData::LevelObjectData15() { return List<std::string>(StatKeys::LevelObjectData15); }
std::string PlayerData::LevelData18() { return Read<std::string>(StatKeys::LevelData18); }
void PlayerData::SetLevelData18(std::string value) { Write<std::string>(StatKeys::LevelData18, std::move(value)); }
std::string PlayerData::DefaultLevelData18() { return Read<std::string>(StatKeys::DefaultLevelData18); }
void PlayerData::SetDefaultLevelData18(std::string value) { Write<std::string>(StatKeys::DefaultLevelData18, std::move(value)); }
bool PlayerData::LevelData18Loaded() { return Read<bool>(StatKeys::LevelData18Loaded); }
void PlayerData::SetLevelData18Loaded(bool value) { Write<bool>(StatKeys::LevelData18Loaded, value); }
int32_t PlayerData::WorkerCount() { return Read<int32_t>(StatKeys::WorkerCount); }
void PlayerData::SetWorkerCount(int32_t value) { Write<int32_t>(StatKeys::WorkerCount, value); }
int32_t PlayerData::WorkerSpeedUpgrade() { return Read<int32_t>(StatKeys::WorkerSpeedUpgrade); }
void PlayerData::SetWorkerSpeedUpgrade(int32_t value) { Write<int32_t>(StatKeys::WorkerSpeedUpgrade, value); }
int32_t PlayerData::WorkerStrengthUpgrade() { return Read<int32_t>(StatKeys::WorkerStrengthUpgrade); }
void PlayerData::SetWorkerStrengthUpgrade(int32_t value) { Write<int32_t>(StatKeys::WorkerStrengthUpgrade, value); }
int32_t PlayerData::WorkerCapacityUpgrade() { return Read<int32_t>(StatKeys::WorkerCapacityUpgrade); }
void PlayerData::SetWorkerCapacityUpgrade(int32_t value) { Write<int32_t>(StatKeys::WorkerCapacityUpgrade, value); }
int32_t PlayerData::WorkerIncomeUpgrade() { return Read<int32_t>(StatKeys::WorkerIncomeUpgrade); }
void PlayerData::SetWorkerIncomeUpgrade(int32_t value) { Write<int32_t>(StatKeys::WorkerIncomeUpgrade, value); }
int32_t PlayerData::QueenSpeedUpgrade() { return Read<int32_t>(StatKeys::QueenSpeedUpgrade); }
void PlayerData::SetQueenSpeedUpgrade(int32_t value) {
  Write<int32_t>(StatKeys::QueenSpeedUpgrade, value);
  QueenSpeedChanged.Raise();
  if (!IsUpgradePopupTutorialShown()) SetIsUpgradePopupTutorialShown(true);
}
int32_t PlayerData::QueenRallyWorkersUpgrade() { return Read<int32_t>(StatKeys::QueenRallyWorkersUpgrade); }
void PlayerData::SetQueenRallyWorkersUpgrade(int32_t value) {
  Write<int32_t>(StatKeys::QueenRallyWorkersUpgrade, value);
  QueenRallyChanged.Raise();
}
int32_t PlayerData::QueenStrengthUpgrade() { return Read<int32_t>(StatKeys::QueenStrengthUpgrade); }
void PlayerData::SetQueenStrengthUpgrade(int32_t value) {
  Write<int32_t>(StatKeys::QueenStrengthUpgrade, value);
  QueenStrengthChanged.Raise();
  if (!FirstYellowGrassTutorial()) SetFirstYellowGrassTutorial(true);
}
int32_t PlayerData::QueenCapacityUpgrade() { return Read<int32_t>(StatKeys::QueenCapacityUpgrade); }
void PlayerData::SetQueenCapacityUpgrade(int32_t value) {
  Write<int32_t>(StatKeys::QueenCapacityUpgrade, value);
  QueenCapacityChanged.Raise();
}
int32_t PlayerData::QueenIncomeUpgrade() { return Read<int32_t>(StatKeys::QueenIncomeUpgrade); }
void PlayerData::SetQueenIncomeUpgrade(int32_t value) { Write<int32_t>(StatKeys::QueenIncomeUpgrade, value); }
int32_t PlayerData::SpikeAmount() { return Read<int32_t>(StatKeys::SpikeAmount); }
void PlayerData::SetSpikeAmount(int32_t value) {
  Write<int32_t>(StatKeys::SpikeAmount, value);
  QueenStrengthChanged.Raise();
}
int32_t PlayerData::SpikeSize() { return Read<int32_t>(StatKeys::SpikeSize); }
void PlayerData::SetSpikeSize(int32_t value) {
  Write<int32_t>(StatKeys::SpikeSize, value);
  QueenStrengthChanged.Raise();
}
int32_t PlayerData::BladeRotationSpeed() { return Read<int32_t>(StatKeys::BladeRotationSpeed); }
void PlayerData::SetBladeRotationSpeed(int32_t value) {
  Write<int32_t>(StatKeys::BladeRotationSpeed, value);
  QueenStrengthChanged.Raise();
}
int32_t PlayerData::BladeEnlarge() { return Read<int32_t>(StatKeys::BladeEnlarge); }
void PlayerData::SetBladeEnlarge(int32_t value) { Write<int32_t>(StatKeys::BladeEnlarge, value); }
ObservableList<int32_t>& PlayerData::TraveledMapIds() { return List<int32_t>(StatKeys::TraveledMapIds); }
ObservableList<int32_t>& PlayerData::OpenedMapIds() { return List<int32_t>(StatKeys::OpenedMapIds); }
int32_t PlayerData::CurrentMapId() { return Read<int32_t>(StatKeys::CurrentMapId); }
void PlayerData::SetCurrentMapId(int32_t value) { Write<int32_t>(StatKeys::CurrentMapId, value); }
ObservableList<std::string>& PlayerData::OpenedMapOpenedStarIndexes() { return List<std::string>(StatKeys::OpenedMapOpenedStarIndexes); }
bool PlayerData::MapTutorialShown() { return Read<bool>(StatKeys::MapTutorialShown); }
void PlayerData::SetMapTutorialShown(bool value) { Write<bool>(StatKeys::MapTutorialShown, value); }
int32_t PlayerData::LastOpenedLevelId() { return Read<int32_t>(StatKeys::LastOpenedLevelId); }
void PlayerData::SetLastOpenedLevelId(int32_t value) { Write<int32_t>(StatKeys::LastOpenedLevelId, value); }
int32_t PlayerData::PlayerProgressLevel() { return Read<int32_t>(StatKeys::PlayerProgressLevel); }
void PlayerData::SetPlayerProgressLevel(int32_t value) {
  Write<int32_t>(StatKeys::PlayerProgressLevel, value);
  PlayerLevelChanged.Raise();
}
bool PlayerData::FirstPlayerProgressInitialize() { return Read<bool>(StatKeys::FirstPlayerProgressInitialize); }
void PlayerData::SetFirstPlayerProgressInitialize(bool value) { Write<bool>(StatKeys::FirstPlayerProgressInitialize, value); }
int32_t PlayerData::PlayerProgressThreshold() { return Read<int32_t>(StatKeys::PlayerProgressThreshold); }
void PlayerData::SetPlayerProgressThreshold(int32_t value) { Write<int32_t>(StatKeys::PlayerProgressThreshold, value); }
ObservableList<AwardTypeObject>& PlayerData::CollectedAwards() { return List<AwardTypeObject>(StatKeys::CollectedAwards); }
bool PlayerData::StartWithNextLevel() { return Read<bool>(StatKeys::StartWithNextLevel); }
void PlayerData::SetStartWithNextLevel(bool value) { Write<bool>(StatKeys::StartWithNextLevel, value); }
bool PlayerData::UpgradeTutorialShown() { return Read<bool>(StatKeys::UpgradeTutorialShown); }
void PlayerData::SetUpgradeTutorialShown(bool value) { Write<bool>(StatKeys::UpgradeTutorialShown, value); }
ObservableList<int32_t>& PlayerData::MapTravelDurationMinutes() { return List<int32_t>(StatKeys::MapTravelDurationMinutes); }
ObservableList<int32_t>& PlayerData::MapTravelDurationSeconds() { return List<int32_t>(StatKeys::MapTravelDurationSeconds); }
bool PlayerData::IsKnivesPowerUpTaken() { return Read<bool>(StatKeys::IsKnivesPowerUpTaken); }
void PlayerData::SetIsKnivesPowerUpTaken(bool value) {
  Write<bool>(StatKeys::IsKnivesPowerUpTaken, value);
  WiderKnivesTakenFirstTime.Raise();
}
bool PlayerData::IsBasketPowerUpTaken() { return Read<bool>(StatKeys::IsBasketPowerUpTaken); }
void PlayerData::SetIsBasketPowerUpTaken(bool value) {
  Write<bool>(StatKeys::IsBasketPowerUpTaken, value);
  InfiniteCapacityTakenFirstTime.Raise();
}
bool PlayerData::IsSpecialSellTaken() { return Read<bool>(StatKeys::IsSpecialSellTaken); }
void PlayerData::SetIsSpecialSellTaken(bool value) {
  Write<bool>(StatKeys::IsSpecialSellTaken, value);
  SellIncreasedTakenFirstTime.Raise();
}
bool PlayerData::IsUpgradePopupTutorialShown() { return Read<bool>(StatKeys::IsUpgradePopupTutorialShown); }
void PlayerData::SetIsUpgradePopupTutorialShown(bool value) { Write<bool>(StatKeys::IsUpgradePopupTutorialShown, value); }
bool PlayerData::IsMapHandTutorialShown() { return Read<bool>(StatKeys::IsMapHandTutorialShown); }
void PlayerData::SetIsMapHandTutorialShown(bool value) { Write<bool>(StatKeys::IsMapHandTutorialShown, value); }
int32_t PlayerData::CapacityNavigationDisplayCount() { return Read<int32_t>(StatKeys::CapacityNavigationDisplayCount); }
void PlayerData::SetCapacityNavigationDisplayCount(int32_t value) { Write<int32_t>(StatKeys::CapacityNavigationDisplayCount, value); }
int32_t PlayerData::OnPauseCollectedMoney() { return Read<int32_t>(StatKeys::OnPauseCollectedMoney); }
void PlayerData::SetOnPauseCollectedMoney(int32_t value) { Write<int32_t>(StatKeys::OnPauseCollectedMoney, value); }
bool PlayerData::SoundEnabled() { return Read<bool>(StatKeys::SoundEnabled); }
void PlayerData::SetSoundEnabled(bool value) {
  Write<bool>(StatKeys::SoundEnabled, value);
  SoundStatusChanged.Raise(SoundEnabled());
}
ObservableList<int32_t>& PlayerData::BrokenFenceIds() { return List<int32_t>(StatKeys::BrokenFenceIds); }
int32_t PlayerData::CheckGameOverPanelCoin() { return Read<int32_t>(StatKeys::CheckGameOverPanelCoin); }
void PlayerData::SetCheckGameOverPanelCoin(int32_t value) { Write<int32_t>(StatKeys::CheckGameOverPanelCoin, value); }
bool PlayerData::FirstYellowGrassTutorial() { return Read<bool>(StatKeys::FirstYellowGrassTutorial); }
void PlayerData::SetFirstYellowGrassTutorial(bool value) { Write<bool>(StatKeys::FirstYellowGrassTutorial, value); }
float PlayerData::SellQualityRemainingDuration() { return Read<float>(StatKeys::SellQualityRemainingDuration); }
void PlayerData::SetSellQualityRemainingDuration(float value) { Write<float>(StatKeys::SellQualityRemainingDuration, value); }
int32_t PlayerData::RewardedWatchCount() { return Read<int32_t>(StatKeys::RewardedWatchCount); }
void PlayerData::SetRewardedWatchCount(int32_t value) { Write<int32_t>(StatKeys::RewardedWatchCount, value); }

}  // namespace Game::Scripts::Models
