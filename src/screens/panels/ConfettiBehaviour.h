#pragma once
// The confetti burst over the level-complete panel.

#include "platform/scene/Component.h"

namespace Game::Scripts::Views::Panels {

// Least form: Launch only, which shows nothing yet; the level-complete panel completes it.
class ConfettiBehaviour : public platform::Component {
 public:
  void Launch() {}
};

}  // namespace Game::Scripts::Views::Panels
