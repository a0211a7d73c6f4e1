#pragma once
// The award popup: grants a picked-up award, free the first time and for a rewarded video later.

#include "framework/navigation/PopupView.h"
#include "platform/core/Event.h"

namespace CpiTemplate::Game::Scripts::Views::Popups {

// Least form: the static events that the award spawner, the basket and the helper ant listen to;
// the award popup's screen work completes it.
class AwardPopup : public ZorbitNavigation::PopupView {
 public:
  // The sell multiplier when the sell-quality award starts, 1 when it ends.
  static inline platform::Event<float> SellQuality;
  // After infinite capacity was granted.
  static inline platform::Event<> InfinityAward;
  // After wide knives were granted.
  static inline platform::Event<> KnifeAward;
};

}  // namespace CpiTemplate::Game::Scripts::Views::Popups
