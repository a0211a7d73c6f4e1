/*
 * Finds the scene's three managers on demand and turns the back button into a close, a panel
 * change or a quit. Panel, Popup and Overlay share one cached lookup, and HandleEscapeButton goes
 * through it to reach what is open. The cached references and the last quit time are static, so a
 * reset handler, registered during static initialisation, clears them.
 */
#include "framework/navigation/Nav.h"

#include "framework/navigation/PopupManager.h"
#include "platform/core/Time.h"
#include "platform/loop/Loop.h"
#include "platform/scene/Scene.h"

namespace ZorbitNavigation {

COLONY_COMPONENT(TolvNavigation, "ZorbitNavigation", [](auto& f) {
  f.Field("PanelManager", &TolvNavigation::PanelManager);
  f.Field("PopupManager", &TolvNavigation::PopupManager);
  f.Field("OverlayManager", &TolvNavigation::OverlayManager);
});
COLONY_COMPONENT(Nav, "ZorbitNavigation", [](auto& f) {
  f.template Field<platform::Ref<PanelManager>>("PanelManager", &Nav::PanelManager);
  f.template Field<platform::Ref<PopupManager>>("PopupManager", &Nav::PopupManager);
  f.template Field<platform::Ref<OverlayManager>>("OverlayManager", &Nav::OverlayManager);
});

namespace {
const bool kResetRegistered = [] {
  platform::Scene::RegisterReset([] { Nav::Reset(); });
  return true;
}();

template <class T>
T* Cached(platform::Ref<T>& cache) {
  // An empty Ref covers both a first use and a manager that is gone. A failed search caches
  // nothing, so the next call searches again.
  if (T* alive = cache.Get()) return alive;
  T* found = platform::Scene::FindObjectOfType<T>(true);
  cache = platform::Ref<T>(found);
  return found;
}
}  // namespace

PanelManager* Nav::Panel() { return Cached(panel_); }
PopupManager* Nav::Popup() { return Cached(popup_); }
OverlayManager* Nav::Overlay() { return Cached(overlay_); }

void Nav::HandleEscapeButton() {
  if (auto* popups = Popup(); popups && popups->ActivePopupView() && popups->ActivePopupView()->HasCloseButton())
    popups->Close();
  auto* panels = Panel();
  if (!panels || !panels->ActiveView) return;
  if (panels->ActiveContentType() == CommonContentTypes::MainMenuPanel) {
    int64_t now = platform::Clock::UtcNowMs();
    // The lowest value is ruled out first, because subtracting it from now would overflow. After a
    // press at 5000, one at 5999 quits; one at 6000 only becomes the new first press.
    if (lastQuitRequestMs_ != std::numeric_limits<int64_t>::min() && now - lastQuitRequestMs_ < 1000) {
      platform::Loop::RequestQuit();
    } else {
      lastQuitRequestMs_ = now;
    }
    return;
  }
  panels->ChangePanel(CommonContentTypes::MainMenuPanel);
}

void Nav::Reset() {
  panel_.Reset();
  popup_.Reset();
  overlay_.Reset();
  lastQuitRequestMs_ = std::numeric_limits<int64_t>::min();
}

}  // namespace ZorbitNavigation
