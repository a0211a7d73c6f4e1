#pragma once
// One level's grid of grass cells: the level's progress, stars, saving and end.

#include <cstdint>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "world/grid/CellBehaviour.h"

namespace CpiTemplate::Game::Scripts::Controllers {

// Least form: the cell list, and the built grid announced once the game has started; the grid's
// own work builds the cell restore, progress, stars and saving.
class GridController : public platform::Component {
 public:
  using CellBehaviour = CpiTemplate::Game::Scripts::Behaviours::CellBehaviour;

  static inline platform::Event<> OnGridInitialized;

  int32_t GridWidth() const { return _gridWidth; }
  int32_t GridHeight() const { return _gridHeight; }
  const std::vector<platform::Ref<CellBehaviour>>& Cells() const { return _cells; }
  void SetCells(std::vector<platform::Ref<CellBehaviour>> cells) { _cells = std::move(cells); }

  // The level's cell count (cells, not grass blades).
  int32_t GetTotalGrassCount() const;

  void Start() override;

  int32_t _gridWidth = 0;
  int32_t _gridHeight = 0;
  std::vector<platform::Ref<CellBehaviour>> _cells;
};

}  // namespace CpiTemplate::Game::Scripts::Controllers
