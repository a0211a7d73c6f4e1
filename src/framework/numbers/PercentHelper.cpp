/*
 * Two linear maps that undo each other: with min 2 and max 6, input 3 gives 25 percent, and 25
 * percent gives 3.
 */
#include "framework/numbers/PercentHelper.h"

namespace CpiTemplate::Game::Scripts::Helpers {

float PercentHelper::GetPercent(float input, float min, float max) { return (input - min) * 100.0f / (max - min); }

float PercentHelper::GetValueFromPercent(float percentage, float min, float max) {
  return (max - min) * percentage / 100.0f + min;
}

}  // namespace CpiTemplate::Game::Scripts::Helpers
