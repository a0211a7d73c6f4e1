#pragma once
// The battle arena, where the queen fights the enemy ants.

namespace CpiTemplate::Game::Scripts::Controllers {

// Least form: the player is never in the arena; the arena's own work completes it.
class BattleArenaController {
 public:
  static bool PlayerIsInArena() { return false; }
};

}  // namespace CpiTemplate::Game::Scripts::Controllers
