#pragma once
// The background dimmer behind popups and overlays: shown behind the open popup or overlay,
// transparent or letting touches through for the popups listed so, and lifting chosen objects
// above itself while given screens are open.

#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Graphic.h"

namespace ZorbitNavigation {

struct NonBlockedObjectInfo {
  platform::Ref<platform::Transform> Object;
  platform::Ref<platform::Transform> OriginalParent;  // recorded when the dimmer is created
  std::vector<std::string> ContentTypes;
  static void Fields(platform::FieldList<NonBlockedObjectInfo>& f) {
    f.Field("Object", &NonBlockedObjectInfo::Object);
    f.Field("ContentTypes", &NonBlockedObjectInfo::ContentTypes);
  }
};

// The views becoming active.
struct ViewState {
  std::string Popup;
  std::string Overlay;
};

class BlackenManager : public platform::Component {
 public:
  platform::Ref<platform::Transform> _popupRoot;
  platform::Ref<platform::Transform> _overlayRoot;
  platform::Ref<platform::Transform> _backgroundObject;
  platform::Ref<platform::ui::RawImage> _backgroundObjectImage;
  std::vector<NonBlockedObjectInfo> _nonBlockedObjects;

  void Awake() override;
  void OnDestroy() override;

  float InitialAlpha() const { return initialAlpha_; }
  // Lifts the object listed for the overlay type (or, with no overlay type, the popup type)
  // above the dimmer and puts every other lifted object back where it came from.
  void LiftObjects(const ViewState& state);

 private:
  void OnOverlayOpening(const std::string& type);
  void OnPopupOpening(const std::string& type);
  void OnOverlayClosed();
  void OnPopupClosed();
  void OnAllPopupsClosed();
  void ShowUnder(platform::Transform* root);
  void Hide();

  float initialAlpha_ = 1;
  platform::Subscriptions subscriptions_;
};

}  // namespace ZorbitNavigation
