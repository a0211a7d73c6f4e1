#include "ants/queen/Navigation3DBehaviour.h"

#include "platform/scene/Registry.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

COLONY_COMPONENT_NOFIELDS(Navigation3DBehaviour, "CpiTemplate.Game.Scripts.Behaviours");

}  // namespace CpiTemplate::Game::Scripts::Behaviours
