#include "world/grid/GridController.h"

#include <limits>

namespace CpiTemplate::Game::Scripts::Controllers {

int32_t GridController::GetTotalGrassCount() const {
  const size_t count = _cells.size();
  return count > static_cast<size_t>(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max()
                                                                           : static_cast<int32_t>(count);
}

}  // namespace CpiTemplate::Game::Scripts::Controllers
