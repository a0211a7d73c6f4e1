#pragma once
// The queen ant, with the public flags that other parts of the game set and read.

#include "platform/scene/Component.h"

namespace Game::Scripts::Behaviours {

// Least form: the flags only; the queen's own behaviour (eating, steering, blades) builds the rest.
class QueenAntBehaviour : public platform::Component {
 public:
  bool IsInterstitialAvailable = true;
  bool IsNextLevelPopupActive = false;
  bool IsInGameOverPanel = false;
};

}  // namespace Game::Scripts::Behaviours
