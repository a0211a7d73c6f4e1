#pragma once
// Prices and rewards of the game.

#include <cstdint>

namespace Game::Scripts::Controllers {

// Least form: the level-complete bonus only; the prices and upgrades work completes it.
class EconomyController {
 public:
  // 3 × (2 × the current level's cell count) × PlayerLevel, truncated toward zero.
  static int32_t GetLevelCompleteBonus();
};

}  // namespace Game::Scripts::Controllers
