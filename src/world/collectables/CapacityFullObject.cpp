#include "world/collectables/CapacityFullObject.h"

#include "platform/scene/Registry.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

COLONY_COMPONENT_NOFIELDS(CapacityFullObject, "CpiTemplate.Game.Scripts.Behaviours");

}  // namespace CpiTemplate::Game::Scripts::Behaviours
