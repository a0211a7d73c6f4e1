#include "world/awards/AwardObjectManager.h"

#include "platform/scene/Registry.h"

namespace CpiTemplate::Game::Scripts::Controllers {

COLONY_COMPONENT_NOFIELDS(AwardObjectManager, "CpiTemplate.Game.Scripts.Controllers");

}  // namespace CpiTemplate::Game::Scripts::Controllers
