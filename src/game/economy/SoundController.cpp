/*
 * Registers SoundController as a scene component that has no serialized fields.
 */
#include "game/economy/SoundController.h"

#include "platform/scene/Registry.h"

namespace Game::Scripts::Controllers {

COLONY_COMPONENT_NOFIELDS(SoundController, "Game.Scripts.Controllers");

}  // namespace Game::Scripts::Controllers
