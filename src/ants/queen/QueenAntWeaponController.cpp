#include "ants/queen/QueenAntWeaponController.h"

#include "platform/scene/Registry.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

COLONY_COMPONENT(QueenAntWeaponController, "CpiTemplate.Game.Scripts.Behaviours",
                 [](auto& f) { f.Field("_queenCollider", &QueenAntWeaponController::_queenCollider); });

}  // namespace CpiTemplate::Game::Scripts::Behaviours
