#pragma once
// The award spawner on the queen: drops award objects now and then while she harvests outside
// her base.

#include "platform/scene/Component.h"

namespace CpiTemplate::Game::Scripts::Controllers {

// Least form: the out-of-base mark that the base checkers set; the award objects complete it.
class AwardObjectManager : public platform::Component {
 public:
  // The queen is outside her base.
  bool IsOutBase = false;
};

}  // namespace CpiTemplate::Game::Scripts::Controllers
