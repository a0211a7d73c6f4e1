#include "ants/queen/QueenAntWeaponDurabilityBehaviour.h"

#include "platform/scene/Registry.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

COLONY_COMPONENT_NOFIELDS(QueenAntWeaponDurabilityBehaviour, "CpiTemplate.Game.Scripts.Behaviours");

}  // namespace CpiTemplate::Game::Scripts::Behaviours
