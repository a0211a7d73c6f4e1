#pragma once
// One level's playing field. At level start it rebuilds the grass cells, the instanced grass and
// the level objects from the saved level strings; during play it listens to every cell and piece,
// keeps the saved cell state current, computes the level progress, fills the progress bar,
// triggers saves, unlocks the next level at the pass threshold, records the stars, completes the
// level at the finish threshold, and picks the next targets of the worker ants.
//
// Progress, in single precision, with N cells, h harvested, P pieces, e eaten and F = 0.99:
//   P > 0: p = (h × 0.7) / (F × N) + (e × 0.3) / (F × P);   P = 0: p = h / (F × N).
// The bar shows p / F. Pass when p / F ≥ the pass share, second star when p ≥ 0.85, finish when
// p ≥ F; each flag is set once per load.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/level_codec/LevelData.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "world/grass/InstancedGrassBehaviour.h"
#include "world/grid/CellBehaviour.h"
#include "world/level_objects/LevelObjectController.h"
#include "world/level_objects/ObjectPieceBehaviour.h"

namespace Game::Scripts::Views::Panels {
class InGamePanel;
}
namespace Game::Scripts::Views::Elements {
class MapLevelElement;
}
namespace CpiTemplate::Game::Scripts::Behaviours {
class QueenAntBehaviour;
}
namespace Game::Scripts::Controllers {
class GameController;
class InGameController;
}

namespace CpiTemplate::Game::Scripts::Controllers {

class GridController : public platform::Component {
 public:
  using CellBehaviour = Behaviours::CellBehaviour;
  using ObjectPieceBehaviour = Behaviours::ObjectPieceBehaviour;
  using InstancedGrassBehaviour = Behaviours::Grass::InstancedGrassBehaviour;

  static inline platform::Event<> OnGridInitialized;
  static inline platform::Event<> OnLevelPassPercentReached;
  static inline platform::Event<> OnAllCellsHarvested;
  static inline platform::Event<> OnSecondStarReached;
  static inline platform::Event<> OnAllObjectPiecesEaten;
  static inline platform::Event<> CellCountAwardObject;

  static constexpr float kLevelFinishPercent = 0.99f;

  int32_t GridWidth() const { return _gridWidth; }
  void SetGridWidth(int32_t value) { _gridWidth = value; }
  int32_t GridHeight() const { return _gridHeight; }
  void SetGridHeight(int32_t value) { _gridHeight = value; }
  const std::vector<platform::Ref<CellBehaviour>>& Cells() const { return _cells; }
  void SetCells(std::vector<platform::Ref<CellBehaviour>> cells) { _cells = std::move(cells); }
  // The level objects and level this grid plays, as the level start sets them.
  void SetLevelObjects(LevelObjectController* objects, int32_t level) {
    _objects = objects;
    _level = level;
  }
  InstancedGrassBehaviour* InstancedGrass() const { return _instancedGrassBehaviour.Get(); }
  void SetInstancedGrass(InstancedGrassBehaviour* grass) { _instancedGrassBehaviour = grass; }
  platform::Transform* BridgeTransform() const { return _bridgeTransform.Get(); }
  bool IsAsmrLevel() const { return _isAsmrLevel; }

  float GetProgressPercent() const;
  float GetProgressPercentForProgressbar() const { return GetProgressPercent() / _levelFinishPercent; }
  // 0 when the pass flag is set, then 1 for the second star, then 2 for the finish.
  std::vector<int32_t> GetLevelStarInfo() const;
  // The activated, unharvested, unclaimed cell nearest to the bridge (ties: the earlier cell).
  CellBehaviour* GetClosestFreeCell() const;
  // Of each reached object's first shown, unclaimed piece, the one nearest to the bridge.
  ObjectPieceBehaviour* GetClosestFreePiece() const;
  // A free piece of a reached object first, else the closest free cell.
  std::pair<CellBehaviour*, ObjectPieceBehaviour*> GetClosestCellOrPiece() const;
  platform::Color GetGrassColor(int32_t index) const;
  platform::Vector3 GetGrassPosition(int32_t index) const;
  // The level's cell count.
  int32_t GetTotalGrassCount() const { return static_cast<int32_t>(_cells.size()); }
  void DisableEnemyBattle();

  // Handlers of the cells, the pieces, the save request and the codec.
  void OnCellActivated(CellBehaviour& cell);
  void UpdateGrassHeight(CellBehaviour& cell);
  void OnCellHarvested(CellBehaviour& cell);
  void OnLevelObjectPieceEaten(ObjectPieceBehaviour& piece);
  void OnSaveRequired(bool isApplicationPaused);
  void OnLevelDataBuildCompleted(const std::string& levelData, const std::string& objectData);

  // The level-complete panel, and the travel to the next level once it is done.
  void OpenGameOverPanel();
  void GoToNextLevel();

  // The level's codec model (null before the level start).
  Models::LevelData* GetLevelData() const { return _levelData.get(); }
  int32_t HarvestedCellCount() const { return _harvestedCellCount; }
  int32_t TotalObjectPieceCount() const { return _totalObjectPieceCount; }
  int32_t HarvestedObjectPieceCount() const { return _harvestedObjectPieceCount; }
  bool LevelPassPercentReached() const { return _levelPassPercentReached; }
  bool LevelSecondStarPercentReached() const { return _levelSecondStartPercentReached; }
  bool LevelFinishPercentReached() const { return _levelFinishPercentReached; }
  bool AllObjectPiecesEaten() const { return _allObjectPiecesEaten; }

  void Start() override;
  void OnDestroy() override;

  // Editor-set.
  int32_t _gridWidth = 0;
  int32_t _gridHeight = 0;
  std::vector<platform::Ref<CellBehaviour>> _cells;
  platform::Ref<InstancedGrassBehaviour> _instancedGrassBehaviour;
  bool _isAsmrLevel = false;
  float _levelPassPercent = 0.7f;
  float _secondStarPercent = 0.85f;
  platform::Ref<platform::Transform> _bridgeTransform;

 private:
  struct CellHandlers {
    platform::Ref<CellBehaviour> cell;
    platform::EventToken activated, health, harvested;
  };

  void StartLevel();
  // Reads the saved level and object strings, falling back to the shipped defaults.
  void ParseSavedStrings();
  void Initialize();
  void RestoreCell(CellBehaviour& cell, const Models::CellStatus& state);
  void SetBladeHeights(const CellBehaviour& cell, float percent);
  Models::CellStatus* StatusOf(const CellBehaviour& cell);
  void ReportReached(const CellBehaviour& cell);
  void FillProgressbar();
  void CheckPieces(bool raise);
  void CheckPass(bool raise);
  void CheckSecondStar(bool raise);
  void CheckFinish(bool raise);
  void RunEatChecks();
  void CheckSave();
  void StartBuild();
  CellHandlers& HandlersOf(CellBehaviour& cell);

  const float _levelFinishPercent = kLevelFinishPercent;
  int32_t _harvestedCellCount = 0;
  int32_t _totalObjectPieceCount = 0;
  int32_t _harvestedObjectPieceCount = 0;
  bool _levelPassPercentReached = false;
  bool _levelSecondStartPercentReached = false;
  bool _levelFinishPercentReached = false;
  bool _allObjectPiecesEaten = false;

  std::unique_ptr<Models::LevelData> _levelData;
  platform::Ref<LevelObjectController> _objects;
  platform::Ref<::Game::Scripts::Controllers::GameController> _gameController;
  platform::Ref<::Game::Scripts::Controllers::InGameController> _inGameController;
  platform::Ref<CpiTemplate::Game::Scripts::Behaviours::QueenAntBehaviour> _queenAntBehaviour;
  platform::Ref<::Game::Scripts::Views::Panels::InGamePanel> _inGamePanel;
  std::vector<platform::Ref<::Game::Scripts::Views::Elements::MapLevelElement>> _mapLevelElements;
  int32_t _maxMapID = 0;

  // The level this grid plays and whether it is the small first-level layout (fixed at start).
  int32_t _level = 0;
  bool _smallLayout = false;
  bool _started = false;
  platform::EventToken _buildToken, _saveToken;
  std::unordered_map<const CellBehaviour*, CellHandlers> _cellHandlers;
  std::vector<PieceSubscription> _pieceHandlers;
};

}  // namespace CpiTemplate::Game::Scripts::Controllers
