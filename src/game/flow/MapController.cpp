/*
 * Keeps the player's map progress in lists owned by PlayerData; the one thing it holds itself is
 * the static OnTravel event. Level ids start at 1 while the per-level lists are indexed by id - 1,
 * and single entries go through LevelLists, which copes with short lists. Start pads the lists and
 * Update answers two keys that unlock or lock a level. On arrival the order matters, because the
 * level being left is known only through PlayerLevel. Departure times are kept apart from the
 * lists, in the preferences.
 */
#include "game/flow/MapController.h"

#include <string>

#include "game/config/GameConfig.h"
#include "game/flow/InGameController.h"
#include "game/flow/LevelLists.h"
#include "game/state/PlayerData.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/input/Input.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"

namespace CpiTemplate::Game::Scripts::Controllers {

COLONY_COMPONENT_NOFIELDS(MapController, "CpiTemplate.Game.Scripts.Controllers");

namespace {

using ::Game::Scripts::Models::GameConfig;
using ::Game::Scripts::Models::PlayerData;
namespace Lists = ::Game::Scripts::Controllers::LevelLists;

// OnTravel is static, so no object's destruction empties it. This initialiser registers a scene
// reset callback that drops its subscribers.
const bool kResetRegistered = [] {
  platform::Scene::RegisterReset([] { MapController::OnTravel.Clear(); });
  return true;
}();

int32_t TotalLevelCount() { return GameConfig::Instance().TotalLevelCount; }

}  // namespace

void MapController::SaveLevel(int32_t levelId) {
  auto& opened = PlayerData::OpenedMapIds();
  if (!opened.Contains(levelId)) opened.Add(levelId);
}

// Stars {0, 2} for level 5 are stored as "0,2" at index 4. An empty vector stores "", which
// GetStarIndexesByLevelId reads back as nothing.
void MapController::SaveLevelStar(int32_t levelId, const std::vector<int32_t>& stars) {
  std::string text;
  for (int32_t star : stars) {
    if (!text.empty()) text += ',';
    text += platform::NumberText::Int(star);
  }
  Lists::WriteAt(PlayerData::OpenedMapOpenedStarIndexes(), levelId - 1, text, "OpenedMapOpenedStarIndexes");
}

std::optional<std::vector<int32_t>> MapController::GetStarIndexesByLevelId(int32_t levelId) {
  const std::string entry = Lists::ReadAt(PlayerData::OpenedMapOpenedStarIndexes(), levelId - 1);
  // Only an empty entry gives nullopt; a text such as "x" gives a vector with no elements.
  if (entry.empty()) return std::nullopt;
  std::vector<int32_t> stars;
  for (auto part : platform::NumberText::Split(entry, ','))
    if (auto value = platform::NumberText::ParseInt32(part)) stars.push_back(*value);
  return stars;
}

// Reading can also write: a short star list is padded first, and level 1 is added when no level is
// open. The result is a copy, so changing it does not unlock anything.
std::vector<int32_t> MapController::GetOpenedMapIds() {
  auto& opened = PlayerData::OpenedMapIds();
  auto& stars = PlayerData::OpenedMapOpenedStarIndexes();
  const int32_t total = TotalLevelCount();
  if (stars.Count() < total || !opened.Contains(1)) {
    if (opened.Count() == 0) opened.Add(1);
    while (stars.Count() < total) stars.Add("");
  }
  return opened.Items();
}

void MapController::PadLists() {
  auto& stars = PlayerData::OpenedMapOpenedStarIndexes();
  auto& minutes = PlayerData::MapTravelDurationMinutes();
  auto& seconds = PlayerData::MapTravelDurationSeconds();
  const int32_t total = TotalLevelCount();
  const int32_t count = stars.Count();
  if (count < total || !PlayerData::OpenedMapIds().Contains(1))
    while (stars.Count() < total) stars.Add("");
  if (!(count >= total && minutes.Count() > 0)) {
    const int32_t missing = total - minutes.Count();
    // Both lists grow by one entry per pass; when `missing` is zero or negative nothing is added.
    for (int32_t i = 0; i < missing; ++i) {
      minutes.Add(0);
      seconds.Add(0);
    }
  }
}

void MapController::ResetCurrentLevelData() {
  const int32_t level = PlayerData::PlayerLevel();
  const int32_t index = level - 1;
  // Levels with the small layout share one stored text, LevelData18, instead of an entry in the
  // LevelData list. Their object data is still per level, so it is reset below for both kinds.
  if (::Game::Scripts::Controllers::InGameController::LevelUsesSmallLayout(level)) {
    PlayerData::SetLevelData18(PlayerData::DefaultLevelData18());
  } else {
    Lists::WriteAt(PlayerData::LevelData(), index, Lists::ReadAt(PlayerData::DefaultLevelData(), index), "LevelData");
  }
  Lists::WriteAt(PlayerData::LevelObjectData(), index, Lists::ReadAt(PlayerData::DefaultLevelObjectData(), index),
                 "LevelObjectData");
  PlayerData::SetWorkerCount(0);
  // Raised last, so subscribers see the reset data. During Arrive, PlayerLevel still names the
  // level being left at this point.
  OnTravel.Raise();
}

std::string MapController::DepartureKey(int32_t mapId) { return "MapElement:" + platform::NumberText::Int(mapId); }

void MapController::RecordTravelDuration(int32_t mapId, int32_t minutes, int32_t seconds) {
  Lists::WriteAt(PlayerData::MapTravelDurationMinutes(), mapId - 1, minutes, "MapTravelDurationMinutes");
  Lists::WriteAt(PlayerData::MapTravelDurationSeconds(), mapId - 1, seconds, "MapTravelDurationSeconds");
}

// Only the part below a full hour is recorded: a configured wait of 90 minutes is stored as 30
// minutes and 0 seconds.
void MapController::StampDeparture(int32_t mapId, int64_t unixSeconds) {
  // The minutes within the hour of a wait of whole minutes.
  RecordTravelDuration(mapId, GameConfig::Instance().RewardedTravelDurationMinutes % 60, 0);
  platform::Prefs::Instance().SetString(DepartureKey(mapId), platform::Clock::FormatIsoUtc(unixSeconds));
}

std::optional<int64_t> MapController::ReadDeparture(int32_t mapId) {
  const std::string key = DepartureKey(mapId);
  auto& prefs = platform::Prefs::Instance();
  // Checked first so that a level never left returns quietly, while a stored text that cannot be
  // parsed is logged.
  if (!prefs.HasKey(key)) return std::nullopt;
  const std::string text = prefs.GetString(key, "");
  int64_t seconds = 0;
  if (!platform::Clock::ParseIsoUtc(text, seconds)) {
    platform::Log::Warning("Unreadable departure time under " + key + " (\"" + text + "\"); the level counts as never left");
    return std::nullopt;
  }
  return seconds;
}

void MapController::Arrive(int32_t levelId, bool clearLevelEnd) {
  if (PlayerData::TraveledMapIds().Contains(levelId - 1))
    Lists::WriteAt(PlayerData::OpenedMapOpenedStarIndexes(), levelId - 1, std::string(), "OpenedMapOpenedStarIndexes");
  // Must run before SetPlayerLevel, since the reset takes its level from PlayerLevel. Going from
  // level 3 to 4 resets index 2; afterwards it would wipe the data of level 4.
  ResetCurrentLevelData();
  // The travelled list holds id - 1, so level 4 is entered as 3. It is added after the star check
  // above, which would otherwise treat a first visit as a return.
  if (!PlayerData::TraveledMapIds().Contains(levelId - 1)) PlayerData::TraveledMapIds().Add(levelId - 1);
  PlayerData::SetPlayerLevel(levelId);
  PlayerData::SetCurrentMapId(levelId);
  if (clearLevelEnd) {
    PlayerData::SetStartWithNextLevel(false);
    PlayerData::SetCheckGameOverPanelCoin(0);
  }
}

void MapController::Start() { PadLists(); }

void MapController::Update() {
  auto& opened = PlayerData::OpenedMapIds();
  const int32_t total = TotalLevelCount();
  // Unlocks the lowest level still locked and gives it stars 0, 1 and 2; the break limits this to
  // one level per key press.
  if (platform::Input::GetKeyDown(platform::KeyCode::U)) {
    for (int32_t id = 1; id <= total; ++id) {
      if (opened.Contains(id)) continue;
      SaveLevel(id);
      SaveLevelStar(id, {0, 1, 2});
      break;
    }
  }
  // Locks the highest open level again. The loop stops at 2, so level 1 stays open, and the stars
  // of the locked level are kept.
  if (platform::Input::GetKeyDown(platform::KeyCode::L)) {
    for (int32_t id = total; id >= 2; --id) {
      if (!opened.Contains(id)) continue;
      opened.Remove(id);
      break;
    }
  }
}

}  // namespace CpiTemplate::Game::Scripts::Controllers
