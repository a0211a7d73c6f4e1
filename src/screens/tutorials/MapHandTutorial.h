#pragma once
// The map's hand over a card's travel button.

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace CpiTemplate::Game::Scripts::Utility::Tutorials {

// Least form: a hand that is never shown; the tutorials complete it.
class MapHandTutorial : public platform::Component {
 public:
  void ShowHideHand(bool) {}
  void SetHandPosition(const platform::Vector3&) {}
};

}  // namespace CpiTemplate::Game::Scripts::Utility::Tutorials
