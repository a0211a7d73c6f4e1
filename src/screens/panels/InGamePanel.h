#pragma once
// The in-game panel with the HUD; the game reaches it as the panel manager's active panel.

#include <memory>

#include "framework/navigation/PanelView.h"
#include "platform/core/Ref.h"
#include "screens/elements/CurrencyElement.h"

namespace Game::Scripts::Views::Panels {

class InGamePanelParams : public ZorbitNavigation::PanelParams {
 public:
  // True when the panel opens for a level that has just been built.
  bool IsInitialized = false;
  explicit InGamePanelParams(bool isInitialized = false) : PanelParams("InGamePanel"), IsInitialized(isInitialized) {}
};

// Least form: holds the coin counter only; the loading and in-game panels' screen work builds the HUD.
class InGamePanel : public ZorbitNavigation::PanelView {
 public:
  platform::Ref<Elements::CurrencyElement> CurrencyElement;
};

}  // namespace Game::Scripts::Views::Panels
