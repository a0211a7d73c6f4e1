#pragma once
// The player's queen ant, on the scene object named "QueenAnt".
// Carries only the base flag so far; eating, hand-off and the other flags complete it.

#include "platform/scene/Component.h"
#include "platform/scene/Registry.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

class QueenAntBehaviour : public platform::Component {
 public:
  // True while the queen is INSIDE her base (the name reads the other way); the base-edge
  // triggers set it.
  bool IsOutOfBase = false;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
