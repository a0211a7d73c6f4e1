#pragma once
// The game's cut sounds.

#include "platform/scene/Component.h"

namespace Game::Scripts::Controllers {

// Least form: stopping the cut sounds only; the sound work completes it.
class SoundController : public platform::Component {
 public:
  void StopBothSounds() {}
};

}  // namespace Game::Scripts::Controllers
