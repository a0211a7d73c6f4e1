/*
 * Opens and closes the overlay layer's view and remembers the last one closed. Open gets the view
 * from the base class's Initialize and hands it the parameters; Close only asks the view to close,
 * and ContentClosed does the bookkeeping.
 */
#include "framework/navigation/OverlayManager.h"

namespace ZorbitNavigation {

COLONY_COMPONENT(OverlayManager, "ZorbitNavigation", [](auto& f) { ContentManagerFields(f); });

OverlayView* OverlayManager::Open(const std::string& contentType) {
  if (ActiveView) {
    Log.Warning("Can NOT open " + contentType + " overlay because " + ActiveContentType() + " is ALREADY active!");
    return nullptr;
  }
  return Open(std::make_shared<OverlayParams>(contentType, false, true, true));
}

OverlayView* OverlayManager::Open(const std::shared_ptr<OverlayParams>& params) {
  if (params) Log.Debug("Opening Overlay: " + params->ContentType);
  auto* view = dynamic_cast<OverlayView*>(Initialize(params));
  // The cast gives null both for no view and for a view that is not an overlay, and the caller
  // then gets null.
  if (view) view->OpenOverlay(params);
  return view;
}

void OverlayManager::Close() {
  ContentManagerBase::Close();
  ContentBase* view = ActiveView.Get();
  if (!view) return;
  Log.Debug("Closing Overlay: " + view->ContentType);
  view->Close();
}

void OverlayManager::ContentClosed(bool isSuccess) {
  // The previous view and the log text are taken from ActiveView before the base class handles the
  // close.
  if (ActiveView) {
    PreviousOverlayView = platform::Ref<OverlayView>(ActiveOverlayView());
    Log.Debug("Overlay Closed: " + ActiveContentType());
  }
  ContentManagerBase::ContentClosed(isSuccess);
}

void OverlayManager::CloseButtonClicked() {
  OverlayView* view = ActiveOverlayView();
  if (!view) {
    Log.Warning("ActivePopupView is NULL!");
    return;
  }
  view->CloseButtonClicked();
}

OverlayView* OverlayManager::GetOverlayView(const std::string& contentType) const {
  return DefinedAs<OverlayView>(contentType);
}

}  // namespace ZorbitNavigation
