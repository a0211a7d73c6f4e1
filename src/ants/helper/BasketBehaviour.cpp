#include "ants/helper/BasketBehaviour.h"

#include "platform/scene/Registry.h"

namespace Game::Scripts::Behaviours {

COLONY_COMPONENT_NOFIELDS(BasketBehaviour, "Game.Scripts.Behaviours");

}  // namespace Game::Scripts::Behaviours
