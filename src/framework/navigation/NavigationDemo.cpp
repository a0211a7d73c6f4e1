/*
 * Sample views that run the framework's open and close steps with little of their own. Each Open
 * initialises, shows and then clears IsSuccess; the two popups close by hiding their button and
 * running ClosingAnimation. The async popup adds a routine that polls ContentReady.
 */
#include "framework/navigation/NavigationDemo.h"

#include "platform/scene/Registry.h"

namespace ZorbitNavigation::Demo {

COLONY_COMPONENT(MyPanel, "ZorbitNavigation.Demo", [](auto& f) { f.template Inherit<PanelView>(); });
COLONY_COMPONENT(MyPopup, "ZorbitNavigation.Demo", [](auto& f) { f.template Inherit<PopupView>(); });
COLONY_COMPONENT(MyOverlay, "ZorbitNavigation.Demo", [](auto& f) { f.template Inherit<OverlayView>(); });
COLONY_COMPONENT(MyAsyncPopup, "ZorbitNavigation.Demo", [](auto& f) { f.template Inherit<AsyncPopupView>(); });

void MyPanel::Open(const std::shared_ptr<PanelParams>& params) {
  Initialize(params);
  Show();
  IsSuccess = false;
}
void MyPanel::Close() { ContentBase::Close(); }

void MyPopup::Open(const std::shared_ptr<PopupParams>& params) {
  Initialize(params);
  Show();
  IsSuccess = false;
}
void MyPopup::Close() {
  SetCloseButtonVisibility(false);
  ClosingAnimation();
}

void MyOverlay::Open(const std::shared_ptr<ZorbitNavigation::OverlayParams>& params) {
  Initialize(params);
  Show();
  IsSuccess = false;
}
void MyOverlay::Close() { OverlayView::Close(); }

bool MyAsyncPopup::CheckRequiredConditions(const std::shared_ptr<AsyncPopupParams>&) { return true; }

namespace {
platform::NamedRoutine<"MyAsyncPopup::InitializeContent"> WaitForContent(platform::Ref<MyAsyncPopup> self) {
  // The flag is cleared when the routine first runs, so a value set before that is lost.
  if (auto* v = self.Get()) v->ContentReady = false;
  for (;;) {
    co_yield platform::WaitForSecondsRealtime(0.1);
    // The popup may be gone after the wait, so the Ref is read again each round; a missing popup
    // ends the routine just as ready content does.
    auto* v = self.Get();
    if (!v || v->ContentReady) co_return;
  }
}
}  // namespace

platform::Routine MyAsyncPopup::InitializeContent() { return WaitForContent(platform::Ref<MyAsyncPopup>(this)); }

void MyAsyncPopup::Open(const std::shared_ptr<PopupParams>& params) {
  // AsyncParams wins over the argument when it is set.
  Initialize(AsyncParams ? std::static_pointer_cast<ContentParams>(AsyncParams) : params);
  Show();
  IsSuccess = false;
}
void MyAsyncPopup::Close() {
  SetCloseButtonVisibility(false);
  ClosingAnimation();
}

}  // namespace ZorbitNavigation::Demo
