#pragma once
// The power-up a HUD power-up button shows.

#include <cstdint>

namespace CpiTemplate::Game::Scripts::Views::Elements {

enum class RewardTypes : int32_t { Knives = 0, Capacity = 1, Sell = 2 };

}  // namespace CpiTemplate::Game::Scripts::Views::Elements
