#pragma once
// The 3D guidance arrow over the queen; the queen chooses its target, turns it and shows or hides
// it by activating its object.

#include "platform/scene/Component.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

// Least form: a marker of the arrow's object; the arrow's pulsing completes it.
class Navigation3DBehaviour : public platform::Component {};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
