#pragma once
// The player's queen ant, on the scene object named "QueenAnt", with the public flags that other
// parts of the game set and read.

#include "platform/scene/Component.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

// Least form: the flags only; the queen's own behaviour (eating, steering, blades) builds the rest.
class QueenAntBehaviour : public platform::Component {
 public:
  bool IsInterstitialAvailable = true;
  bool IsNextLevelPopupActive = false;
  // True while the queen is INSIDE her base (the name reads the other way); the base-edge
  // triggers set it.
  bool IsOutOfBase = false;
  bool IsInGameOverPanel = false;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
