/*
 * Keeps one dimmer object in step with the popup and overlay managers by listening to their
 * events. Opening events set the dimmer's look, lift the listed object and move the dimmer under
 * the matching root; closing events lower objects and hide or move the dimmer. An overlay takes
 * precedence over a popup throughout. The handlers rely on the managers raising Opening before
 * they record the new active view, and Closed after they have cleared it.
 */
#include "framework/navigation/BlackenManager.h"

#include <algorithm>

#include "framework/navigation/Nav.h"
#include "framework/navigation/PopupManager.h"
#include "platform/ui/RectTransform.h"

namespace ZorbitNavigation {

COLONY_COMPONENT(BlackenManager, "ZorbitNavigation", [](auto& f) {
  f.Field("_popupRoot", &BlackenManager::_popupRoot);
  f.Field("_overlayRoot", &BlackenManager::_overlayRoot);
  f.Field("_backgroundObject", &BlackenManager::_backgroundObject);
  f.Field("_backgroundObjectImage", &BlackenManager::_backgroundObjectImage);
  f.Field("_nonBlockedObjects", &BlackenManager::_nonBlockedObjects);
});

namespace {
bool Contains(const std::vector<std::string>& list, const std::string& v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

// Re-parents keeping the place on the canvas (UI objects) or in the world.
void Reparent(platform::Transform& t, platform::Transform* parent) {
  // UI objects must be moved through their RectTransform to keep their place on the canvas; other
  // objects use the plain transform.
  if (auto* r = t.gameObject().GetComponent<platform::ui::RectTransform>())
    r->SetParent(parent, true);
  else
    t.SetParent(parent, true);
}
}  // namespace

void BlackenManager::Awake() {
  // The parents must be read before the first lift, because afterwards a lifted object's parent is
  // the dimmer itself.
  for (auto& info : _nonBlockedObjects)
    if (auto* o = info.Object.Get()) info.OriginalParent = platform::Ref<platform::Transform>(o->parent());
  // OnPopupOpening overwrites the image's alpha, so the scene's value is saved here to be restored
  // for popups with a normal background. Without an image it stays 1.
  if (auto* image = _backgroundObjectImage.Get()) initialAlpha_ = image->color.a;
  // The handlers hold a reference that is checked on each event, not a bare this, so an event
  // arriving after the dimmer is gone does nothing.
  platform::Ref<BlackenManager> self(this);
  if (auto* overlays = Nav::Overlay()) {
    subscriptions_.Add(overlays->Opening, [self](const std::string& t) {
      if (auto* b = self.Get()) b->OnOverlayOpening(t);
    });
    subscriptions_.Add(overlays->Closed, [self](const std::string&) {
      if (auto* b = self.Get()) b->OnOverlayClosed();
    });
  }
  if (auto* popups = Nav::Popup()) {
    subscriptions_.Add(popups->Opening, [self](const std::string& t) {
      if (auto* b = self.Get()) b->OnPopupOpening(t);
    });
    subscriptions_.Add(popups->Closed, [self](const std::string&) {
      if (auto* b = self.Get()) b->OnPopupClosed();
    });
    subscriptions_.Add(popups->AllPopupsClosed, [self] {
      if (auto* b = self.Get()) b->OnAllPopupsClosed();
    });
    // A held-back wait list with nothing open needs no dimmer either.
    subscriptions_.Add(popups->PopupsHeldBack, [self] {
      if (auto* b = self.Get()) b->OnAllPopupsClosed();
    });
  }
}

void BlackenManager::OnDestroy() { subscriptions_.Clear(); }

void BlackenManager::ShowUnder(platform::Transform* root) {
  platform::Transform* bg = _backgroundObject.Get();
  if (!bg) return;
  bg->gameObject().SetActive(true);
  if (root) {
    bg->SetParent(root, false);
    // First among the root's children, the dimmer stays behind the screens that share the root.
    // Without a root it is only switched on where it stands.
    bg->SetAsFirstSibling();
  }
}

void BlackenManager::Hide() {
  if (auto* bg = _backgroundObject.Get()) bg->gameObject().SetActive(false);
}

void BlackenManager::OnOverlayOpening(const std::string& type) {
  if (auto* bg = _backgroundObject.Get()) bg->gameObject().SetActive(true);
  // The type is passed in because the overlay manager has not yet set its ActiveView at this
  // point; LiftObjects could not look it up.
  LiftObjects({"", type});
  ShowUnder(_overlayRoot.Get());
}

void BlackenManager::OnPopupOpening(const std::string& type) {
  PopupManager* popups = Nav::Popup();
  if (auto* image = _backgroundObjectImage.Get()) {
    bool transparent = popups && Contains(popups->PopupsWithTransparentBackground(), type);
    // Both properties are set on every popup opening, so a transparent or touch-through popup does
    // not leave its setting to the next one.
    image->color.a = transparent ? 0.0f : initialAlpha_;
    image->raycastTarget = !(popups && Contains(popups->PopupsWithNoRaycastingBackground(), type));
  }
  LiftObjects({type, ""});
  OverlayManager* overlays = Nav::Overlay();
  // An open overlay keeps the dimmer under its own root; OnOverlayClosed moves it back to the
  // popup root if a popup is still active.
  if (overlays && overlays->ActiveView) return;
  ShowUnder(_popupRoot.Get());
}

void BlackenManager::OnOverlayClosed() {
  LiftObjects({"", ""});
  PopupManager* popups = Nav::Popup();
  if (!popups || !popups->ActiveView)
    Hide();
  else
    ShowUnder(_popupRoot.Get());
}

// Only lowers the lifted objects. The dimmer stays visible, since another popup may follow;
// AllPopupsClosed or PopupsHeldBack hides it.
void BlackenManager::OnPopupClosed() { LiftObjects({"", ""}); }

void BlackenManager::OnAllPopupsClosed() {
  OverlayManager* overlays = Nav::Overlay();
  if (!overlays || !overlays->ActiveView) Hide();
}

// An empty name in the state means "ask the manager", so callers name only the screen that is just
// opening. At most one object is lifted at a time.
void BlackenManager::LiftObjects(const ViewState& state) {
  std::string popup = state.Popup, overlay = state.Overlay;
  if (popup.empty())
    if (auto* p = Nav::Popup(); p && p->ActiveView) popup = p->ActiveContentType();
  if (overlay.empty())
    if (auto* o = Nav::Overlay(); o && o->ActiveView) overlay = o->ActiveContentType();
  platform::Transform* bg = _backgroundObject.Get();
  int match = -1;
  for (size_t i = 0; i < _nonBlockedObjects.size(); ++i) {
    const auto& types = _nonBlockedObjects[i].ContentTypes;
    // The first entry in list order wins. With popup A and overlay B open, only entries listing B
    // count; entries listing A are considered once no overlay is left.
    if (Contains(types, overlay) || (overlay.empty() && Contains(types, popup))) {
      match = static_cast<int>(i);
      break;
    }
  }
  // Every lifted object that is not wanted above the dimmer now goes back, wherever it stands
  // in the list.
  for (size_t i = 0; i < _nonBlockedObjects.size(); ++i) {
    if (static_cast<int>(i) == match) continue;
    auto& info = _nonBlockedObjects[i];
    platform::Transform* o = info.Object.Get();
    // Being a child of the dimmer is the only mark of a lifted object, so objects that were never
    // lifted are not touched and repeated calls do no harm.
    if (!o || !bg || o->parent() != bg) continue;
    Reparent(*o, info.OriginalParent.Get());
    // Only the parent was recorded, not the position among its children, so a returned object
    // becomes the first child.
    o->SetAsFirstSibling();
  }
  if (match >= 0 && bg)
    if (platform::Transform* o = _nonBlockedObjects[static_cast<size_t>(match)].Object.Get()) Reparent(*o, bg);
}

}  // namespace ZorbitNavigation
