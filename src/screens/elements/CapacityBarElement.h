#pragma once
// The HUD capacity bar of the helper ant's basket.

#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace CpiTemplate::Game::Scripts::Views::Elements {

// Least form: the two static events that the helper ant and the basket listen to; the HUD
// elements complete the bar.
class CapacityBarElement : public platform::Component {
 public:
  // Raised before and after the infinite-capacity mode changes; the helper ant recomputes.
  static inline platform::Event<> QueenCalculateCapacity;
  // Raised on every capacity change outside the battle arena (true when full).
  static inline platform::Event<bool> CapacityFullBox;
};

}  // namespace CpiTemplate::Game::Scripts::Views::Elements
