#pragma once
// The queen's cameras: the follow camera while playing and the upgrade-screen cameras.

#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace CpiTemplate::Game::Scripts::Controllers {

// Least form: the event that stops and frees the queen's steering around the upgrade screen; the
// camera rig's own work completes it.
class QueenAntCameraController : public platform::Component {
 public:
  platform::Event<bool> OnUpgrading;  // canMove
};

}  // namespace CpiTemplate::Game::Scripts::Controllers
