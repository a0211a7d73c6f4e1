#pragma once
// Whose upgrade, which upgrade, the upgrade popup's tabs, and the base buildings the queen can stand at.

#include <cstdint>

namespace CpiTemplate::Game::Scripts::Controllers {

enum class UpgradeAntType : int32_t { Queen = 0, Worker = 1 };

// The upgrade popup's tabs; the queen's cameras follow the chosen one.
enum class TabTypes : int32_t { Queen = 0, Blade = 1, Worker = 2 };

enum class UpgradeType : int32_t {
  Speed = 0,
  RallyWorker = 1,
  Strength = 2,
  Capacity = 3,
  Income = 4,
  SpikeAmount = 5,
  SpikeSize = 6,
  BladeRotationSpeed = 7,
  BladeEnlarge = 8,
};

}  // namespace CpiTemplate::Game::Scripts::Controllers

namespace CpiTemplate::Game::Scripts::Models {

enum class BuildingType : int32_t { None = 0, Map = 1, Market = 2, UpgradeBase = 3 };

}  // namespace CpiTemplate::Game::Scripts::Models
