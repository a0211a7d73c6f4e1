#include "ants/queen/QueenAntBehaviour.h"

#include "platform/scene/Registry.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

COLONY_COMPONENT_NOFIELDS(QueenAntBehaviour, "CpiTemplate.Game.Scripts.Behaviours");

}  // namespace CpiTemplate::Game::Scripts::Behaviours
