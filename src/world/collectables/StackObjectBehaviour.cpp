/*
 * Registers the two marker components by name, each exposing its renderer reference as an editor
 * field; they have no other code here.
 */
#include "world/collectables/StackObjectBehaviour.h"

#include "platform/scene/Registry.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

COLONY_COMPONENT(StackObjectBehaviour, "CpiTemplate.Game.Scripts.Behaviours",
                 [](auto& f) { f.Field("MeshRenderer", &StackObjectBehaviour::MeshRenderer); });
COLONY_COMPONENT(LeafBehaviour, "CpiTemplate.Game.Scripts.Behaviours",
                 [](auto& f) { f.Field("_renderer", &LeafBehaviour::_renderer); });

}  // namespace CpiTemplate::Game::Scripts::Behaviours
