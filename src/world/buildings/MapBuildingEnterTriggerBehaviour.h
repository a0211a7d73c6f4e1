#pragma once
// The map building's enter trigger: the queen walking in opens the level map.

#include "game/economy/UpgradeTypes.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace CpiTemplate::Game::Scripts::Behaviours::MapBuilding {

// Least form: the event the queen listens to; the building's trigger work completes it.
class MapBuildingEnterTriggerBehaviour : public platform::Component {
 public:
  static inline platform::Event<Models::BuildingType> QueenAntEnteredMap;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours::MapBuilding
