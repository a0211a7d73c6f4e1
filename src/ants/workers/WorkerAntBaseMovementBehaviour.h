#pragma once
// One worker's paths out of and back into the spawn base.

#include "platform/scene/Component.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

// Least form: the marker of the base-paths template that the spawn base copies; the worker ants
// complete its paths.
class WorkerAntBaseMovementBehaviour : public platform::Component {};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
