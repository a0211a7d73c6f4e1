#include "world/grid/GridController.h"

#include <limits>

namespace CpiTemplate::Game::Scripts::Controllers {

int32_t GridController::GetTotalGrassCount() const {
  const size_t count = _cells.size();
  return count > static_cast<size_t>(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max()
                                                                           : static_cast<int32_t>(count);
}

void GridController::DescribeFields(platform::FieldList<GridController>& fields) {
  fields.Field("_cells", &GridController::_cells);
}

COLONY_COMPONENT(GridController, "CpiTemplate.Game.Scripts.Controllers",
                 [](auto& f) { GridController::DescribeFields(f); });

}  // namespace CpiTemplate::Game::Scripts::Controllers
