/*
 * Registers the award component's kind and landing offset under the field names through which they
 * are set from outside the code.
 */
#include "world/awards/AwardObjectType.h"

#include "platform/scene/Registry.h"

namespace CpiTemplate::Game::Scripts::Behaviours::AwardObject {

COLONY_COMPONENT(AwardObjectType, "CpiTemplate.Game.Scripts.Behaviours.AwardObject", [](auto& f) {
  f.Field("_objectType", &AwardObjectType::_objectType);
  f.Field("Ofset", &AwardObjectType::Ofset);
});

}  // namespace CpiTemplate::Game::Scripts::Behaviours::AwardObject
