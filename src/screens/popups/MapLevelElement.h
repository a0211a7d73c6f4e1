#pragma once
// One card of the level map.

#include <cstdint>

#include "platform/scene/Component.h"

namespace Game::Scripts::Views::Elements {

// Least form: the card's id and a free travel to its level; the map popup completes it.
class MapLevelElement : public platform::Component {
 public:
  int32_t Id() const { return _id; }
  // Ends the current level with this card's level as the target.
  void OnTravelButtonClicked();

  int32_t _id = 0;
};

}  // namespace Game::Scripts::Views::Elements
