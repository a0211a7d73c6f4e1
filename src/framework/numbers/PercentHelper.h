#pragma once
// Linear maps between a value in a range and its percentage of that range (blade and collider
// sizes follow upgrade levels this way).

namespace CpiTemplate::Game::Scripts::Helpers {

class PercentHelper {
 public:
  // (input - min) * 100 / (max - min)
  static float GetPercent(float input, float min, float max);
  // (max - min) * percentage / 100 + min
  static float GetValueFromPercent(float percentage, float min, float max);
};

}  // namespace CpiTemplate::Game::Scripts::Helpers
