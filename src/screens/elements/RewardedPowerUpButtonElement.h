#pragma once
// One timed power-up button of the HUD (wide knives, infinite capacity, sell quality).

#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace CpiTemplate::Game::Scripts::Views::Elements {

// Least form: the sell-quality event that the helper ant and the award spawner listen to; the
// power-up buttons' screen work completes it.
class RewardedPowerUpButtonElement : public platform::Component {
 public:
  // The sell multiplier when the sell power-up is earned with a video, 1 when it ends.
  static inline platform::Event<float> SellQualityIncreased;
};

}  // namespace CpiTemplate::Game::Scripts::Views::Elements
