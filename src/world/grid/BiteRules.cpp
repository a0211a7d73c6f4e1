/*
 * Works out the health levels at which an eaten target drops pieces, and uses them up from the
 * largest down.
 */
#include "world/grid/BiteRules.h"

#include <algorithm>
#include <functional>

namespace CpiTemplate::Game::Scripts::Behaviours::BiteRules {

// The integer division truncates, and objectCount must not be 0: 3 pieces with a maximum of 10
// give a step of 0.33 and thresholds 6.6, 3.3 and 0. New entries join whatever the list already
// holds.
void AppendSpawnThresholds(std::vector<float>& thresholds, int32_t objectCount, float maxHealth, float currentHealth) {
  const float step = static_cast<float>(100 / objectCount) * 0.01f;
  for (int32_t i = 0; step * static_cast<float>(i + 1) <= 1.0f && i < 99; ++i) {
    const float threshold = step * static_cast<float>(i + 1) * maxHealth - step * maxHealth;
    if (threshold <= currentHealth) thresholds.push_back(threshold);
  }
  std::sort(thresholds.begin(), thresholds.end(), std::greater<float>());
}

bool TakeReachedThreshold(std::vector<float>& thresholds, float health) {
  if (thresholds.empty() || health > thresholds.front()) return false;
  thresholds.erase(thresholds.begin());
  return true;
}

}  // namespace CpiTemplate::Game::Scripts::Behaviours::BiteRules
