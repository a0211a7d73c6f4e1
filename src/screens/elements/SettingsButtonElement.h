#pragma once
// The in-game button that opens the settings panel.

#include "platform/scene/Component.h"

namespace CpiTemplate::Game::Scripts::Views::Elements {

class SettingsButtonElement : public platform::Component {
 public:
  void PressSettingsButton();
};

}  // namespace CpiTemplate::Game::Scripts::Views::Elements
