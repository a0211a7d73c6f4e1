#pragma once
// The panel shown from start-up until the first level is up.

#include "framework/navigation/PanelView.h"

namespace Game::Scripts::Views::Panels {

// Least form: a plain panel; the loading and in-game panels' screen work builds its look.
class LoadingPanel : public ZorbitNavigation::PanelView {};

}  // namespace Game::Scripts::Views::Panels
