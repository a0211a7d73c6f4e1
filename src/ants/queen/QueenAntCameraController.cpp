#include "ants/queen/QueenAntCameraController.h"

#include "platform/scene/Registry.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

COLONY_COMPONENT_NOFIELDS(QueenAntCameraController, "CpiTemplate.Game.Scripts.Behaviours");

}  // namespace CpiTemplate::Game::Scripts::Behaviours
