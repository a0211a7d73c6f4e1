#include "world/grid/GridController.h"

#include <limits>

#include "game/flow/GameController.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"

namespace CpiTemplate::Game::Scripts::Controllers {

COLONY_COMPONENT(GridController, "CpiTemplate.Game.Scripts.Controllers", [](auto& f) {
  f.Field("_gridWidth", &GridController::_gridWidth);
  f.Field("_gridHeight", &GridController::_gridHeight);
  f.Field("_cells", &GridController::_cells);
});

namespace {
const bool kResetRegistered = [] {
  platform::Scene::RegisterReset([] { GridController::OnGridInitialized.Clear(); });
  return true;
}();
}  // namespace

int32_t GridController::GetTotalGrassCount() const {
  const size_t count = _cells.size();
  return count > static_cast<size_t>(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max()
                                                                           : static_cast<int32_t>(count);
}

void GridController::Start() {
  platform::Ref<GridController> self(this);
  ::Game::Scripts::Controllers::GameController::DoAfterInitialized([self] {
    if (self) OnGridInitialized.Raise();
  });
}

}  // namespace CpiTemplate::Game::Scripts::Controllers
