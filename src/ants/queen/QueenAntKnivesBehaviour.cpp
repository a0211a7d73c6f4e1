#include "ants/queen/QueenAntKnivesBehaviour.h"

#include "platform/scene/Registry.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

COLONY_COMPONENT(QueenAntKnivesBehaviour, "CpiTemplate.Game.Scripts.Behaviours",
                 [](auto& f) { f.Field("_knifeTransform", &QueenAntKnivesBehaviour::_knifeTransform); });

}  // namespace CpiTemplate::Game::Scripts::Behaviours
