/*
 * Restores a level from its saved strings into the scene's cells and pieces, then reacts to their
 * events. Start waits for the game controller and hands over to StartLevel, which parses the
 * strings into _levelData, restores the cells and pieces, and only then listens for save requests.
 * During play a harvested cell or an eaten piece first updates _levelData and the counters, then
 * refreshes the bar, then goes through RunEatChecks, where thresholds are tested and a save may be
 * built. A built save comes back through LevelDataBuildCompleted and is written to the player
 * data. The worker target queries only read this state.
 */
#include "world/grid/GridController.h"

#include <cmath>
#include <limits>

#include "ads/analytics/ZorAnalyticsController.h"
#include "ants/queen/QueenAntBehaviour.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/PopupManager.h"
#include "framework/timers/CoroutineController.h"
#include "game/config/GameConfig.h"
#include "game/economy/EconomyController.h"
#include "game/economy/SoundController.h"
#include "game/flow/GameContentTypes.h"
#include "game/flow/GameController.h"
#include "game/flow/InGameController.h"
#include "game/flow/LevelLists.h"
#include "game/flow/MapController.h"
#include "game/state/PlayerData.h"
#include "game/state/PlayerStats.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "screens/panels/ConfettiBehaviour.h"
#include "screens/panels/GameOverPanel.h"
#include "screens/panels/InGamePanel.h"
#include "screens/popups/MapLevelElement.h"

namespace CpiTemplate::Game::Scripts::Controllers {

// Only the editor-set members are described here. The counters and flags are worked out again from
// the saved strings at each level start.
COLONY_COMPONENT(GridController, "CpiTemplate.Game.Scripts.Controllers", [](auto& f) {
  f.Field("_gridWidth", &GridController::_gridWidth);
  f.Field("_gridHeight", &GridController::_gridHeight);
  f.Field("_cells", &GridController::_cells);
  f.Field("_instancedGrassBehaviour", &GridController::_instancedGrassBehaviour);
  f.Field("_isAsmrLevel", &GridController::_isAsmrLevel);
  f.Field("_levelPassPercent", &GridController::_levelPassPercent);
  f.Field("_secondStarPercent", &GridController::_secondStarPercent);
  f.Field("_bridgeTransform", &GridController::_bridgeTransform);
});

namespace {

namespace Flow = ::Game::Scripts::Controllers;

namespace Lists = ::Game::Scripts::Controllers::LevelLists;
using ::Game::Scripts::Models::GameConfig;
using ::Game::Scripts::Models::PlayerData;
using ::Game::Scripts::Views::Elements::MapLevelElement;
using ::Game::Scripts::Views::Panels::InGamePanel;
using Behaviours::CellBehaviour;
using Behaviours::ObjectPieceBehaviour;
using platform::NumberText;

// The bonus of a finished level; none without the scene's economy.
int32_t LevelCompleteBonus() {
  const auto* economy = EconomyController::Instance();
  return economy ? economy->GetLevelCompleteBonus() : 0;
}

// The constant exists for its initialiser, which registers the reset during static initialisation.
// The events are static and outlive any one grid, so without the reset their subscribers would
// stay on after it.
const bool kResetRegistered = [] {
  platform::Scene::RegisterReset([] {
    GridController::OnGridInitialized.Clear();
    GridController::OnLevelPassPercentReached.Clear();
    GridController::OnAllCellsHarvested.Clear();
    GridController::OnSecondStarReached.Clear();
    GridController::OnAllObjectPiecesEaten.Clear();
    GridController::CellCountAwardObject.Clear();
  });
  return true;
}();

// Null also when the active panel is of another type, because the dynamic_cast then fails. Start
// relies on this to wait for the right panel.
InGamePanel* ActiveInGamePanel() {
  auto* panels = ZorbitNavigation::Nav::Panel();
  return panels ? dynamic_cast<InGamePanel*>(panels->ActivePanelView()) : nullptr;
}

}  // namespace

// ---- start ----

void GridController::Start() {
  _queenAntBehaviour = platform::Scene::FindObjectOfType<CpiTemplate::Game::Scripts::Behaviours::QueenAntBehaviour>();
  _mapLevelElements.clear();
  // The highest card id marks the end of the map; GoToNextLevel wraps to level 1 beyond it.
  _maxMapID = 0;
  for (MapLevelElement* card : platform::Scene::FindObjectsOfType<MapLevelElement>(true)) {
    _mapLevelElements.emplace_back(card);
    if (card->Id() > _maxMapID) _maxMapID = card->Id();
  }
  // The callbacks below can run after this component is gone, so they hold a Ref and test it
  // instead of capturing this.
  platform::Ref<GridController> self(this);
  Flow::GameController::DoAfterInitialized([self] {
    if (auto* grid = self.Get()) grid->StartLevel();
  });
  // The condition also holds once the grid is gone, which ends the wait; the action then returns
  // at its own check.
  ZorbitCoroutine::CoroutineController::DoAfterCondition(
      [self] { return !self || ActiveInGamePanel() != nullptr; },
      [self] {
        auto* grid = self.Get();
        InGamePanel* panel = ActiveInGamePanel();
        if (!grid || !panel) return;
        // Until this is set FillProgressbar does nothing, so the fill on the next line also shows
        // any progress made while the panel was missing.
        grid->_inGamePanel = panel;
        panel->FillProgressbar(grid->GetProgressPercentForProgressbar());
        panel->SetProgressbarLevelPassPercent(grid->_levelPassPercent);
      });
}

void GridController::StartLevel() {
  // A second run would subscribe every handler again and count the harvested cells twice.
  if (_started) return;
  _started = true;
  _level = PlayerData::PlayerLevel();
  _objects = LevelObjectController::Instance();
  _gameController = Flow::GameController::Instance();
  _inGameController = Flow::InGameController::Instance();
  auto* game = _inGameController.Get();
  _smallLayout = game && game->UseSmallLevel1Data();
  // The small layout starts with no broken fences and with the shipped objects of the first list
  // entry. This has to happen before ParseSavedStrings reads that entry.
  if (_smallLayout) {
    PlayerData::BrokenFenceIds().Clear();
    Lists::WriteAt(PlayerData::LevelObjectData(), 0, Lists::ReadAt(PlayerData::DefaultLevelObjectData(), 0),
                   "LevelObjectData");
  }
  _levelData = std::make_unique<Models::LevelData>();
  platform::Ref<GridController> self(this);
  _buildToken = _levelData->LevelDataBuildCompleted.Subscribe([self](const std::string& level, const std::string& objects) {
    if (auto* grid = self.Get()) grid->OnLevelDataBuildCompleted(level, objects);
  });
  ParseSavedStrings();
  Initialize();
  OnGridInitialized.Raise();
  // A listener of OnGridInitialized may destroy the grid, so the Ref is tested before any member
  // is used again.
  if (!self) return;
  // With 100 cells and no pieces the bar share is h / 98.01, so this applies up to 4 harvested
  // cells (0.041) and no longer at 5 (0.051).
  if (GetProgressPercentForProgressbar() <= 0.05f) PlayerData::SetPlayerProgressThreshold(10);
  // Subscribed last, so that a save request cannot build strings from a model that is not yet
  // parsed and restored.
  _saveToken = Flow::GameController::OnSaveRequired.Subscribe([self](bool paused) {
    if (auto* grid = self.Get()) grid->OnSaveRequired(paused);
  });
}

void GridController::ParseSavedStrings() {
  // Levels count from 1, the saved lists from 0.
  const int32_t index = _level - 1;
  const std::string levelName = "level " + NumberText::Int(_level) + (_smallLayout ? " (small layout)" : "");
  const std::string levelText = _smallLayout ? PlayerData::LevelData18() : Lists::ReadAt(PlayerData::LevelData(), index);
  if (!_levelData->ParseLevelData(levelText)) {
    // A bad save must not stop the level: play it from its shipped layout; the next save
    // replaces the bad text.
    const char* key = _smallLayout ? "DefaultLevelData18" : "DefaultLevelData";
    platform::Log::Warning("GridController: the saved level string of " + levelName +
                           " cannot be read; the level starts from " + key);
    const std::string fallback =
        _smallLayout ? PlayerData::DefaultLevelData18() : Lists::ReadAt(PlayerData::DefaultLevelData(), index);
    if (!_levelData->ParseLevelData(fallback))
      platform::Log::Error("GridController: " + std::string(key) + " of " + levelName +
                           " cannot be read either; the cells keep their authored state");
  }
  // Read apart from the cell string, so an unreadable cell layout does not cost the player the
  // pieces already eaten, and the other way round.
  if (!_levelData->ParseLevelObjectData(Lists::ReadAt(PlayerData::LevelObjectData(), index))) {
    platform::Log::Warning("GridController: the saved object string of " + levelName +
                           " cannot be read; the level starts from DefaultLevelObjectData");
    if (!_levelData->ParseLevelObjectData(Lists::ReadAt(PlayerData::DefaultLevelObjectData(), index)))
      platform::Log::Error("GridController: DefaultLevelObjectData of " + levelName +
                           " cannot be read either; every piece starts uneaten");
  }
}

void GridController::Initialize() {
  if (auto* grass = InstancedGrass()) grass->Initialize();

  // The first cell of the list for each coordinate pair.
  std::unordered_map<int64_t, CellBehaviour*> byCoordinates;
  byCoordinates.reserve(_cells.size());
  for (const auto& ref : _cells) {
    if (CellBehaviour* cell = ref.Get()) {
      // X fills the upper 32 bits and Y the lower: X = 2, Y = 3 gives 2 × 4294967296 + 3 =
      // 8589934595. The cast to uint32_t matters for a negative Y, whose sign extension would
      // otherwise flip the bits of X.
      const int64_t key = (static_cast<int64_t>(cell->X) << 32) ^ static_cast<uint32_t>(cell->Y);
      byCoordinates.emplace(key, cell);
    }
  }
  const Models::LevelData& data = *_levelData;
  for (int32_t x = 0; x < data.Width; ++x) {
    for (int32_t y = 0; y < data.Height; ++y) {
      const Models::CellStatus* state = data.CellStatus.At(x, y);
      if (!state) continue;
      // The cell is looked up by the coordinates stored in the state, not by the loop indexes. A
      // state without a matching cell is skipped.
      const int64_t key = (static_cast<int64_t>(state->X) << 32) ^ static_cast<uint32_t>(state->Y);
      auto it = byCoordinates.find(key);
      if (it == byCoordinates.end()) continue;
      RestoreCell(*it->second, *state);
    }
  }

  if (auto* objects = _objects.Get()) {
    platform::Ref<GridController> self(this);
    _pieceHandlers = objects->InitializeObjects(_level, _levelData->ObjectStatus, [self](ObjectPieceBehaviour& piece) {
      if (auto* grid = self.Get()) grid->OnLevelObjectPieceEaten(piece);
    });
  }
  // CheckPieces comes first because it stores the piece counts that the progress of the other
  // checks is computed from. Passing false sets the flags for progress already in the save without
  // raising their events, so listeners hear only of thresholds crossed in play.
  CheckPieces(false);
  CheckPass(false);
  CheckSecondStar(false);
  CheckFinish(false);
}

void GridController::RestoreCell(CellBehaviour& cell, const Models::CellStatus& state) {
  // A harvested cell gets no handlers, so the count and the reached report that OnCellHarvested
  // would make are made here directly.
  if (state.Harvested) {
    if (platform::Component* collider = cell.Collider()) collider->SetEnabled(false);
    cell.Initialize(true, true, 0);
    ++_harvestedCellCount;
    ReportReached(cell);
    SetBladeHeights(cell, 0);
    return;
  }
  cell.Initialize(state.Activated, false, state.CurrentHealth);
  // Despite the parameter's name the value is a share from 0 to 1 of full health: 3 of 4 gives 300
  // / 4 / 100 = 0.75. It is read back from the cell after Initialize rather than taken from the
  // state.
  SetBladeHeights(cell, cell.CurrentHealth() * 100 / cell.MaxHealth() / 100);
  platform::Ref<GridController> self(this);
  CellHandlers& handlers = HandlersOf(cell);
  // A cell restored as activated has no activation left to record. All three subscriptions follow
  // Initialize, so events it raises on this cell do not reach them.
  if (!state.Activated) {
    handlers.activated = cell.OnActivated.Subscribe([self](CellBehaviour& c) {
      if (auto* grid = self.Get()) grid->OnCellActivated(c);
    });
  }
  handlers.health = cell.OnHealthChanged.Subscribe([self](CellBehaviour& c) {
    if (auto* grid = self.Get()) grid->UpdateGrassHeight(c);
  });
  handlers.harvested = cell.OnHarvested.Subscribe([self](CellBehaviour& c) {
    if (auto* grid = self.Get()) grid->OnCellHarvested(c);
  });
}

GridController::CellHandlers& GridController::HandlersOf(CellBehaviour& cell) {
  // Creates the entry on first use. The key is a plain pointer, so the Ref stored beside it is
  // what tells OnDestroy whether the cell still exists. References into an unordered_map survive a
  // rehash, so the caller may keep the result while entries are added.
  CellHandlers& handlers = _cellHandlers[&cell];
  handlers.cell = &cell;
  return handlers;
}

void GridController::SetBladeHeights(const CellBehaviour& cell, float percent) {
  if (auto* grass = InstancedGrass()) grass->UpdateGrassHeight(cell.GrassIndexes(), percent);
}

Models::CellStatus* GridController::StatusOf(const CellBehaviour& cell) {
  // Points into the codec model itself, so an update through it is part of the next built save.
  return _levelData ? _levelData->CellStatus.At(cell.X, cell.Y) : nullptr;
}

void GridController::ReportReached(const CellBehaviour& cell) {
  // Reaching an object is what opens its pieces to the workers: GetClosestFreePiece looks only at
  // reached objects.
  if (!cell.ConnectedToObject) return;
  if (auto* objects = _objects.Get()) objects->ReachedToObject(_level, cell.ConnectedObjectIndex(), true);
}

// ---- progress ----

float GridController::GetProgressPercent() const {
  const float f = _levelFinishPercent;
  const float n = static_cast<float>(_cells.size());
  const float h = static_cast<float>(_harvestedCellCount);
  // The 0.7 weight applies only if the level has pieces. With 100 of 200 cells and 25 of 50
  // pieces: 70 / 198 + 7.5 / 49.5 = 0.354 + 0.152 = 0.505. A fully cleared level gives 1 / 0.99 =
  // 1.01, so callers must not take 1 as the upper limit. An empty cell list is tested to avoid
  // dividing by zero.
  const float cells = n > 0 ? (h * 0.7f) / (f * n) : 0.0f;
  if (_totalObjectPieceCount > 0) {
    const float e = static_cast<float>(_harvestedObjectPieceCount);
    const float p = static_cast<float>(_totalObjectPieceCount);
    return cells + (e * 0.3f) / (f * p);
  }
  return n > 0 ? h / (f * n) : 0.0f;
}

std::vector<int32_t> GridController::GetLevelStarInfo() const {
  std::vector<int32_t> stars;
  if (_levelPassPercentReached) stars.push_back(0);
  if (_levelSecondStartPercentReached) stars.push_back(1);
  if (_levelFinishPercentReached) stars.push_back(2);
  return stars;
}

void GridController::FillProgressbar() {
  if (auto* panel = _inGamePanel.Get()) panel->FillProgressbar(GetProgressPercentForProgressbar());
}

void GridController::CheckPieces(bool raise) {
  auto* objects = _objects.Get();
  // The counts are fetched anew each time instead of being incremented, so they cannot drift from
  // the object controller's own record.
  const auto [eaten, total] = objects ? objects->GetEatenInfo(_level) : std::pair<int32_t, int32_t>{0, 0};
  _harvestedObjectPieceCount = eaten;
  _totalObjectPieceCount = total;
  // Zero pieces count as all eaten (0 >= 0). Such a level sets the flag silently during the
  // restore, so OnAllObjectPiecesEaten is not raised later in play.
  if (!_allObjectPiecesEaten && eaten >= total) {
    _allObjectPiecesEaten = true;
    if (raise) OnAllObjectPiecesEaten.Raise();
  }
}

void GridController::CheckPass(bool raise) {
  // With 100 cells, no pieces and a pass share of 0.7 the 69th cell passes: 69 / 98.01 = 0.704,
  // while 68 gives 0.694.
  if (_levelPassPercentReached || GetProgressPercentForProgressbar() < _levelPassPercent) return;
  // Set before anything is raised, so a listener that leads back here finds the check already
  // done.
  _levelPassPercentReached = true;
  auto* game = _inGameController.Get();
  auto* current = game ? game->CurrentLevel.Get() : nullptr;
  const int32_t levelId = current ? current->LevelId : _level;
  // Only the furthest opened level unlocks another: passing level 7 with 7 as the last opened one
  // opens 8, while replaying level 4 changes nothing. This does not depend on raise, so a level
  // restored above the pass share still unlocks the next one.
  if (levelId == PlayerData::LastOpenedLevelId() && levelId < GameConfig::Instance().LastLevelId) {
    MapController::SaveLevel(levelId + 1);
    PlayerData::SetLastOpenedLevelId(levelId + 1);
    if (levelId == 1 && !PlayerData::FirstLevelCompleted()) {
      ZorbitAnalytics::ZorAnalyticsController::ReportFirstLevelCompleted();
      PlayerData::SetFirstLevelCompleted(true);
    }
  }
  if (raise) OnLevelPassPercentReached.Raise();
}

void GridController::CheckSecondStar(bool raise) {
  if (_levelSecondStartPercentReached || GetProgressPercent() < _secondStarPercent) return;
  _levelSecondStartPercentReached = true;
  if (raise) OnSecondStarReached.Raise();
}

void GridController::CheckFinish(bool raise) {
  // The 0.99 counts twice, once inside the progress and once as the threshold, so about 98.01
  // percent of the field is enough. With 100 cells and no pieces, 98 give 0.9899 and fall just
  // short; 99 give 1.0 and finish.
  if (_levelFinishPercentReached || GetProgressPercent() < _levelFinishPercent) return;
  _levelFinishPercentReached = true;
  if (raise) OnAllCellsHarvested.Raise();
  // The panel also opens when a finished level is loaded, since raise is not tested on this
  // branch. The other branch adds the bonus in 64 bits and caps it at the int32_t maximum, so a
  // nearly full balance cannot wrap to a negative one.
  if (GameConfig::Instance().IsGameOverPanelActive) {
    OpenGameOverPanel();
  } else if (raise) {
    // Paid once, when the finish is reached in play; a later load of the finished level pays nothing.
    PlayerData::SetCurrencyAmount(
        static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(PlayerData::CurrencyAmount()) +
                                                   LevelCompleteBonus(),
                                               std::numeric_limits<int32_t>::max())));
  }
}

void GridController::RunEatChecks() {
  // Listeners of the checks may destroy the grid, so the Ref is tested after each check that can
  // raise an event.
  platform::Ref<GridController> self(this);
  CheckSave();
  CheckPass(true);
  if (!self) return;
  CheckSecondStar(true);
  if (!self) return;
  CheckFinish(true);
  if (!self) return;
  if (auto* game = _gameController.Get()) game->IncreasePlayerProgressOnPercentage(GetProgressPercentForProgressbar());
  // Raised after every harvested cell and eaten piece, whether or not a threshold was crossed.
  CellCountAwardObject.Raise();
}

void GridController::CheckSave() {
  // Builds a save when the bar stands at an even percentage or up to 0.2 above it: 14.1 leaves 0.1
  // and saves, 15.0 leaves 1.0 and does not. A step can jump over this window, so progress may
  // also wait for a later window or for OnSaveRequired.
  if (std::fmod(GetProgressPercentForProgressbar() * 100.0f, 2.0f) <= 0.2f) StartBuild();
}

void GridController::StartBuild() {
  if (_levelData) _levelData->BuildLevelData();
}

// ---- events ----

void GridController::OnCellActivated(CellBehaviour& cell) {
  auto it = _cellHandlers.find(&cell);
  if (it != _cellHandlers.end()) {
    // Activation is recorded once. The token is emptied so that OnDestroy does not try to remove
    // the same subscription again.
    cell.OnActivated.Unsubscribe(it->second.activated);
    it->second.activated = {};
  }
  if (Models::CellStatus* state = StatusOf(cell)) state->UpdateStatus(cell);
}

void GridController::UpdateGrassHeight(CellBehaviour& cell) {
  SetBladeHeights(cell, cell.CurrentHealth() * 100 / cell.MaxHealth() / 100);
  // Keeps the model current after every bite, so a save built at any moment holds partly eaten
  // cells too.
  if (Models::CellStatus* state = StatusOf(cell)) state->UpdateStatus(cell);
}

void GridController::OnCellHarvested(CellBehaviour& cell) {
  // The cell raises OnHarvested before OnHealthChanged, so UpdateGrassHeight has not run for this
  // bite yet. Without this update, a save built by RunEatChecks below would still hold the cell as
  // unharvested.
  if (Models::CellStatus* state = StatusOf(cell)) state->UpdateStatus(cell);
  auto it = _cellHandlers.find(&cell);
  if (it != _cellHandlers.end()) {
    // A cell set to zero health again repeats its harvest step; dropping the handler keeps it from
    // being counted twice.
    cell.OnHarvested.Unsubscribe(it->second.harvested);
    it->second.harvested = {};
  }
  ++_harvestedCellCount;
  ReportReached(cell);
  FillProgressbar();
  RunEatChecks();
}

void GridController::OnLevelObjectPieceEaten(ObjectPieceBehaviour& piece) {
  for (auto it = _pieceHandlers.begin(); it != _pieceHandlers.end(); ++it) {
    if (it->Piece.Get() != &piece) continue;
    piece.OnEaten.Unsubscribe(it->Token);
    // Erasing invalidates the iterator, so the loop must end here.
    _pieceHandlers.erase(it);
    break;
  }
  auto& status = _levelData->ObjectStatus;
  const auto i = static_cast<size_t>(piece.SaveObjectIndex), j = static_cast<size_t>(piece.SavePieceIndex);
  // The signed indexes are tested too, because a negative one turns into a huge size_t. A piece
  // outside the saved table still counts below but leaves no mark in the save.
  if (piece.SaveObjectIndex >= 0 && piece.SavePieceIndex >= 0 && i < status.size() && j < status[i].size())
    status[i][j] = true;
  CheckPieces(true);
  FillProgressbar();
  RunEatChecks();
}

// Pausing and any other reason for a save are treated alike.
void GridController::OnSaveRequired(bool) { StartBuild(); }

void GridController::OnLevelDataBuildCompleted(const std::string& levelData, const std::string& objectData) {
  const int32_t index = _level - 1;
  // The small layout has its own slot for the cells, so it does not overwrite the regular cell
  // string of the level. The object string goes to the shared list in both cases.
  if (_smallLayout)
    PlayerData::SetLevelData18(levelData);
  else
    Lists::WriteAt(PlayerData::LevelData(), index, levelData, "LevelData");
  Lists::WriteAt(PlayerData::LevelObjectData(), index, objectData, "LevelObjectData");
  // Comes after both writes, so that cells and objects are stored together.
  Plugins::TolvStats::PlayerStats::SaveDirtyStats();
}

// ---- worker targets ----

CellBehaviour* GridController::GetClosestFreeCell() const {
  // Without a bridge the distances are measured from the world origin.
  const platform::Vector3 bridge = _bridgeTransform ? _bridgeTransform->position() : platform::Vector3{};
  CellBehaviour* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const auto& ref : _cells) {
    CellBehaviour* cell = ref.Get();
    if (!cell || !cell->Activated || cell->Harvested || cell->AntWorking) continue;
    const float d = platform::Vector3::Distance(cell->transform().position(), bridge);
    if (d < bestDistance) {
      bestDistance = d;
      best = cell;
    }
  }
  return best;
}

ObjectPieceBehaviour* GridController::GetClosestFreePiece() const {
  auto* objects = _objects.Get();
  if (!objects) return nullptr;
  const platform::Vector3 bridge = _bridgeTransform ? _bridgeTransform->position() : platform::Vector3{};
  ObjectPieceBehaviour* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (Behaviours::LevelObjectBehaviour* object : objects->GetReachedObjects(_level)) {
    for (const auto& ref : object->ObjectPieces) {
      ObjectPieceBehaviour* piece = ref.Get();
      if (!piece || !piece->gameObject().activeSelf() || piece->AntWorking) continue;
      const float d = platform::Vector3::Distance(piece->transform().position(), bridge);
      if (d < bestDistance) {
        bestDistance = d;
        best = piece;
      }
      // Leaves the object after its first free piece, so list order decides within an object and
      // distance only between objects. If piece 0 is claimed and 1 and 2 are free, only 1 is
      // measured, even when 2 lies nearer.
      break;
    }
  }
  return best;
}

std::pair<CellBehaviour*, ObjectPieceBehaviour*> GridController::GetClosestCellOrPiece() const {
  auto* objects = _objects.Get();
  if (objects && objects->IsReachedToObject(_level)) {
    // When every shown piece of the reached objects is claimed, the search falls through to the
    // cells. At most one half of the pair is set; both are null when nothing is free.
    if (ObjectPieceBehaviour* piece = GetClosestFreePiece()) return {nullptr, piece};
  }
  return {GetClosestFreeCell(), nullptr};
}

platform::Color GridController::GetGrassColor(int32_t index) const {
  auto* grass = InstancedGrass();
  if (!grass || index < 0 || index >= static_cast<int32_t>(grass->Colors().size())) return platform::Color::white();
  return grass->Colors()[static_cast<size_t>(index)];
}

platform::Vector3 GridController::GetGrassPosition(int32_t index) const {
  auto* grass = InstancedGrass();
  if (!grass) return {};
  // Adds the grass object's position only; its rotation and scale are not applied.
  return grass->GetPosition(index) + grass->transform().position();
}

void GridController::DisableEnemyBattle() {
  if (auto* queen = _queenAntBehaviour.Get()) queen->IsInGameOverPanel = true;
}

// ---- level end ----

void GridController::OpenGameOverPanel() {
  // Stays set until OnDestroy clears it.
  if (auto* queen = _queenAntBehaviour.Get()) queen->IsInGameOverPanel = true;
  ::Game::Scripts::Behaviours::ConfettiBehaviour::Launch();
  platform::Ref<GridController> self(this);
  ZorbitCoroutine::CoroutineController::DoAfterGivenTime(1.0f, [self] {
    auto* popups = ZorbitNavigation::Nav::Popup();
    if (popups) popups->Close(::Game::Scripts::Models::GameContentTypes::NextLevelPopup);
    PlayerData::SetStartWithNextLevel(true);
    if (GameConfig::Instance().SoundEnabled && PlayerData::SoundEnabled()) {
      auto* game = Flow::GameController::Instance();
      if (auto* sound = game ? game->SoundController.Get() : nullptr) sound->StopBothSounds();
    }
    // Closes whatever popup is still open before the panel changes, except the update notice,
    // which must stay in front of the player.
    if (popups && popups->ActiveView && !popups->CompareActiveContentType("UpdateRequiredPopup")) popups->Close();
    auto params = std::make_shared<::Game::Scripts::Views::Panels::GameOverPanelParams>();
    params->IsSuccess = true;
    // The amount is only handed to the panel; no currency is added here.
    params->EarnedCoin = LevelCompleteBonus();
    // The panel can outlive the grid, so completing it then does nothing.
    params->OnCompleted = [self] {
      if (auto* grid = self.Get()) grid->GoToNextLevel();
    };
    if (auto* panels = ZorbitNavigation::Nav::Panel()) panels->ChangePanel(params);
  });
}

void GridController::GoToNextLevel() {
  auto* game = _inGameController.Get();
  auto* current = game ? game->CurrentLevel.Get() : nullptr;
  const int32_t levelId = current ? current->LevelId : _level;
  int32_t next = levelId + 1;
  if (GameConfig::Instance().SequentialGameEnabled) {
    // If the game controller is gone, the plain successor computed above is kept.
    if (auto* flow = _gameController.Get()) next = flow->GetNextLevelId();
  } else if (next > _maxMapID) {
    // On a map whose highest card is 30, finishing level 30 leads back to level 1.
    next = 1;
  }
  for (const auto& ref : _mapLevelElements) {
    if (MapLevelElement* card = ref.Get(); card && card->Id() == next) {
      // Travel goes through the map card's own button handler. If no card carries the id, the
      // player stays where they are.
      card->OnTravelButtonClicked();
      return;
    }
  }
}

void GridController::OnDestroy() {
  // The model is null if the grid is destroyed before StartLevel ran.
  if (_levelData) _levelData->LevelDataBuildCompleted.Unsubscribe(_buildToken);
  Flow::GameController::OnSaveRequired.Unsubscribe(_saveToken);
  // The pieces outlive the level.
  for (const PieceSubscription& s : _pieceHandlers)
    if (ObjectPieceBehaviour* piece = s.Piece.Get()) piece->OnEaten.Unsubscribe(s.Token);
  _pieceHandlers.clear();
  for (auto& [key, handlers] : _cellHandlers) {
    CellBehaviour* cell = handlers.cell.Get();
    // Cells may be destroyed before the grid; the Ref is then null and there is nothing left to
    // unsubscribe from.
    if (!cell) continue;
    cell->OnActivated.Unsubscribe(handlers.activated);
    cell->OnHealthChanged.Unsubscribe(handlers.health);
    cell->OnHarvested.Unsubscribe(handlers.harvested);
  }
  _cellHandlers.clear();
  if (auto* queen = _queenAntBehaviour.Get()) queen->IsInGameOverPanel = false;
  // Released last, because the build subscription above is removed through it.
  _levelData.reset();
}

}  // namespace CpiTemplate::Game::Scripts::Controllers
