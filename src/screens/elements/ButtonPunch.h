#pragma once
// The press feedback of the HUD's buttons: stop the object's tweens, scale 1, up to 1.2 over
// 0.2 s and back to 1 over 0.2 s, then the optional callback.

#include <functional>

#include "platform/scene/Transform.h"

namespace CpiTemplate::Game::Scripts::Views::Elements {

void PunchButton(platform::Transform& t, std::function<void()> onComplete = {});

}  // namespace CpiTemplate::Game::Scripts::Views::Elements
