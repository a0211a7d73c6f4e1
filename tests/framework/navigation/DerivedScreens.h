#pragma once
// Screens of the kind the game defines: each derives from a view base of the framework and is
// registered in its own source file, apart from its base.

#include <cstdint>

#include "framework/navigation/OverlayView.h"
#include "framework/navigation/PanelView.h"
#include "framework/navigation/PopupView.h"

namespace nav_test {

class ShopPopup : public ZorbitNavigation::PopupView {
 public:
  int32_t Price = 0;
};

class HintOverlay : public ZorbitNavigation::OverlayView {
 public:
  int32_t Hint = 0;
};

class StatsPanel : public ZorbitNavigation::PanelView {
 public:
  int32_t Rows = 0;
};

}  // namespace nav_test
