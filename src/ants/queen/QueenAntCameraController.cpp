#include "ants/queen/QueenAntCameraController.h"

#include "platform/scene/Registry.h"

namespace CpiTemplate::Game::Scripts::Controllers {

COLONY_COMPONENT_NOFIELDS(QueenAntCameraController, "CpiTemplate.Game.Scripts.Controllers");

}  // namespace CpiTemplate::Game::Scripts::Controllers
