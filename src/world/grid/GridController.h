#pragma once
// The playing field of a level: its grass cells.
// Holds only the cell list so far; the level start, progress and saving complete it.

#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "world/grid/CellBehaviour.h"

namespace CpiTemplate::Game::Scripts::Controllers {

class GridController : public platform::Component {
 public:
  using CellBehaviour = CpiTemplate::Game::Scripts::Behaviours::CellBehaviour;

  const std::vector<platform::Ref<CellBehaviour>>& Cells() const { return _cells; }
  void SetCells(std::vector<platform::Ref<CellBehaviour>> cells) { _cells = std::move(cells); }

  // The level's cell count (cells, not grass blades).
  int32_t GetTotalGrassCount() const;

 private:
  std::vector<platform::Ref<CellBehaviour>> _cells;
};

}  // namespace CpiTemplate::Game::Scripts::Controllers
