#pragma once
// The level-complete panel's parameters.

#include <cstdint>
#include <functional>

#include "framework/navigation/ContentParams.h"

namespace Game::Scripts::Views::Panels {

// Least form: the opening parameters only; the level-complete panel completes it.
class GameOverPanelParams : public ZorbitNavigation::PanelParams {
 public:
  GameOverPanelParams() : PanelParams("GameOverPanel") {}
  bool IsSuccess = false;
  int32_t EarnedCoin = 0;
  std::function<void()> OnCompleted;
};

}  // namespace Game::Scripts::Views::Panels
