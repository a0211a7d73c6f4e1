#pragma once
// The static access point of the screen layers, and the back-button rule.

#include <cstdint>
#include <limits>

#include "framework/navigation/OverlayManager.h"
#include "framework/navigation/PanelManager.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace ZorbitNavigation {

class PopupManager;

// The scene editor's handle on the three managers; nothing reads these references.
class TolvNavigation : public platform::Component {
 public:
  platform::Ref<ZorbitNavigation::PanelManager> PanelManager;
  platform::Ref<ZorbitNavigation::PopupManager> PopupManager;
  platform::Ref<ZorbitNavigation::OverlayManager> OverlayManager;
};

class Nav : public TolvNavigation {
 public:
  // The scene's managers, found by type on first use and again once the cached one is gone.
  static ZorbitNavigation::PanelManager* Panel();
  static ZorbitNavigation::PopupManager* Popup();
  static ZorbitNavigation::OverlayManager* Overlay();

  // The back button: closes an open popup that has a close button, then on the main menu panel
  // quits when pressed twice within 1000 ms, elsewhere changes to the main menu panel.
  static void HandleEscapeButton();
  // UTC milliseconds of the last quit request (the lowest value when none).
  static int64_t LastQuitRequestMs() { return lastQuitRequestMs_; }
  static void Reset();

 private:
  static inline platform::Ref<ZorbitNavigation::PanelManager> panel_;
  static inline platform::Ref<ZorbitNavigation::PopupManager> popup_;
  static inline platform::Ref<ZorbitNavigation::OverlayManager> overlay_;
  static inline int64_t lastQuitRequestMs_ = std::numeric_limits<int64_t>::min();
};

}  // namespace ZorbitNavigation
