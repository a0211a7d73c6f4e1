/*
 * Registers the three sample screens as components: each description first inherits from its
 * framework view base, then adds the one field the screen declares itself.
 */
#include "DerivedScreens.h"

#include "platform/scene/Registry.h"

namespace nav_test {

COLONY_COMPONENT(ShopPopup, "NavTest", [](auto& f) {
  f.template Inherit<ZorbitNavigation::PopupView>();
  f.Field("Price", &ShopPopup::Price);
});
COLONY_COMPONENT(HintOverlay, "NavTest", [](auto& f) {
  f.template Inherit<ZorbitNavigation::OverlayView>();
  f.Field("Hint", &HintOverlay::Hint);
});
COLONY_COMPONENT(StatsPanel, "NavTest", [](auto& f) {
  f.template Inherit<ZorbitNavigation::PanelView>();
  f.Field("Rows", &StatsPanel::Rows);
});

}  // namespace nav_test
