#pragma once
// The map's hand over a card's travel button: a pulsing hand, as the tap tutorial's, that the
// map popup places and shows or hides while it plays.

#include "platform/core/Math.h"
#include "screens/tutorials/TapTutorial.h"

namespace CpiTemplate::Game::Scripts::Utility::Tutorials {

class MapHandTutorial : public ::Game::Scripts::Utility::Tutorials::TapTutorial {
 public:
  void ShowHideHand(bool show);
  platform::ui::RectTransform* GetHandTransform() const { return HandImage.Get(); }
};

}  // namespace CpiTemplate::Game::Scripts::Utility::Tutorials
