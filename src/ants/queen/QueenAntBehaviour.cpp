#include "ants/queen/QueenAntBehaviour.h"

#include "platform/scene/Registry.h"

namespace Game::Scripts::Behaviours {

COLONY_COMPONENT_NOFIELDS(QueenAntBehaviour, "Game.Scripts.Behaviours");

}  // namespace Game::Scripts::Behaviours
