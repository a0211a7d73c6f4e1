#include "ants/workers/LevelWorkerAntController.h"

#include "platform/scene/Registry.h"

namespace Game::Scripts::Controllers {

COLONY_COMPONENT_NOFIELDS(LevelWorkerAntController, "Game.Scripts.Controllers");

}  // namespace Game::Scripts::Controllers
