#pragma once
// The queen's side of a fight in the battle arena.

#include "platform/scene/Component.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

// Least form: the queen is never in a fight; the combatants complete it.
class PlayerBattleBehaviour : public platform::Component {
 public:
  bool IsInBattle = false;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
