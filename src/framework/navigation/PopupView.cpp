/*
 * Takes a popup from opening to its closed report, with a preparation phase for popups whose
 * content takes time. The plain view applies its params, shows itself and animates at once; the
 * callbacks at the end of the animations report opened and closed. The async view first starts a
 * deadline timer and a content routine, and shows itself through ShowPrepared once the content,
 * and the loading overlay if one is up, have ended. Its ClosePopup and ClosePopupNow run
 * EndPreparation before closing, so leftover routines and subscriptions do not act on a closed
 * popup.
 */
#include "framework/navigation/PopupView.h"

#include <limits>

#include "framework/navigation/Nav.h"
#include "framework/navigation/PopupManager.h"
#include "framework/timers/CoroutineController.h"
#include "platform/core/Time.h"
#include "platform/scene/Registry.h"

namespace ZorbitNavigation {

using ZorbitCoroutine::CoroutineController;

COLONY_COMPONENT(PopupView, "ZorbitNavigation", [](auto& f) {
  f.template Inherit<ContentBase>();
  f.Field("CloseButton", &PopupView::CloseButton);
  f.Field("_closeButtonElements", &PopupView::_closeButtonElements);
});
COLONY_COMPONENT(AsyncPopupView, "ZorbitNavigation", [](auto& f) { f.template Inherit<PopupView>(); });

// ---------------- PopupView ----------------

void PopupView::Close() {
  // Hidden before the animation starts, so the button cannot ask for a second close while the
  // popup shrinks.
  SetCloseButtonVisibility(false);
  ClosingAnimation();
}

bool PopupView::OpenPopup(const std::shared_ptr<PopupParams>& params) {
  Open(params);
  // The button stays hidden until the end callback of OpeningAnimation shows it again.
  SetCloseButtonVisibility(false);
  OpeningAnimation();
  return true;
}

bool PopupView::RestorePopup(const std::any& args) {
  Restore(args);
  SetCloseButtonVisibility(false);
  OpeningAnimation();
  return true;
}

void PopupView::Restore(const std::any&) {
  Show();
  Opening.Raise();
}

void PopupView::Open(const std::shared_ptr<PopupParams>& params) {
  Initialize(params);
  Show();
  Opening.Raise();
}

void PopupView::ClosePopup() { Close(); }

void PopupView::ClosePopupNow() {
  SetCloseButtonVisibility(false);
  // A running opening or closing animation must not report later.
  ScreenAnimations::Stop(transform());
  // The qualified call skips PopupView::Close, which would start the closing animation.
  ContentBase::Close();
  OnClosed();
}

void PopupView::CloseButtonClicked() {
  if (!CloseButtonSet::IsShown(CloseButton.Get())) return;
  // The click asks the manager to close instead of closing this view directly; with no manager it
  // does nothing.
  if (auto* m = Nav::Popup()) m->Close();
}

void PopupView::OpeningAnimation() {
  // The callback holds a Ref instead of the bare pointer because the view may be destroyed while
  // the animation runs; nothing is reported then.
  platform::Ref<PopupView> self(this);
  ScreenAnimations::Open(transform(), [self] {
    if (auto* v = self.Get()) {
      v->OnOpened();
      v->SetCloseButtonVisibility(true);
    }
  });
}

void PopupView::ClosingAnimation() {
  platform::Ref<PopupView> self(this);
  ScreenAnimations::Close(
      transform(),
      [self] {
        if (auto* v = self.Get()) {
          // A plain Close() would dispatch to the override and start the closing animation again.
          v->ContentBase::Close();
          v->OnClosed();
        }
      },
      true);
}

void PopupView::SetCloseButtonVisibility(bool show) {
  platform::Ref<PopupView> self(this);
  closeButton_.SetVisible(CloseButton.Get(), _closeButtonElements, show, [self] {
    if (auto* v = self.Get()) v->CloseButtonClicked();
  });
}

// ---------------- AsyncPopupView ----------------

namespace {
platform::NamedRoutine<"AsyncPopupView::InitializeContent"> DefaultContent() { co_yield platform::NextFrame(); }

// Skips a key that was not set yet or that the controller does not list, so callers need not know
// whether the routine still runs.
void StopKey(const std::string& key) {
  if (!key.empty() && CoroutineController::Coroutines.count(key)) CoroutineController::StopCoroutine(key);
}
}  // namespace

bool AsyncPopupView::CheckRequiredConditions(const std::shared_ptr<AsyncPopupParams>&) { return true; }

platform::Routine AsyncPopupView::InitializeContent() { return DefaultContent(); }

platform::NamedRoutine<"AsyncPopupView::WaitingTimer"> WaitingTimerRoutine(platform::Ref<AsyncPopupView> self,
                                                                          std::function<bool(AsyncPopupView&)> due) {
  for (;;) {
    // Checks ten times a second on real time, so a slowed or paused game clock does not stretch
    // the deadline; the close can come about 0.1 seconds late.
    co_yield platform::WaitForSecondsRealtime(0.1);
    AsyncPopupView* v = self.Get();
    if (!v) co_return;
    if (due(*v)) co_return;
  }
}

platform::Routine AsyncPopupView::WaitingTimer(platform::Ref<AsyncPopupView> self) {
  return WaitingTimerRoutine(std::move(self), [](AsyncPopupView& v) {
    if (platform::Clock::UtcNowMs() <= v.deadlineMs_) return false;
    v.AsyncLog.Info("Waiting timer has finished. Closing popup!");
    v.ClosePopup();
    return true;
  });
}

// True means that the preparation has started, not that the popup is visible. Null params and
// refused conditions give false; a refusal also goes through Close.
bool AsyncPopupView::OpenPopup(const std::shared_ptr<PopupParams>& p) {
  contentInitialized_ = false;
  popupOpened_ = false;
  if (!p) return false;
  auto asyncParams = std::dynamic_pointer_cast<AsyncPopupParams>(p);
  const bool givenAsync = static_cast<bool>(asyncParams);
  // Plain params are wrapped with a wait time of -1, which means no deadline.
  if (!asyncParams) asyncParams = std::make_shared<AsyncPopupParams>(*p, -1);
  AsyncParams = asyncParams;
  Initialize(asyncParams);
  // An override gets null when the popup was opened with plain params, so it must accept null.
  if (!CheckRequiredConditions(givenAsync ? asyncParams : nullptr)) {
    Close();
    return false;
  }
  if (asyncParams->ShowLoadingOverlay)
    if (auto* overlays = Nav::Overlay())
      overlays->Open(std::make_shared<OverlayParams>(asyncParams->LoadingOverlayContentType, false, false, false));
  if (asyncParams->WaitTimeInSeconds == -1) {
    deadlineMs_ = std::numeric_limits<int64_t>::max();
  } else {
    // Widened before the multiplication, so the product is computed in 64 bits; a wait of 30 adds
    // 30,000 ms.
    deadlineMs_ = platform::Clock::UtcNowMs() + static_cast<int64_t>(asyncParams->WaitTimeInSeconds) * 1000;
  }
  platform::Ref<AsyncPopupView> self(this);
  // Both run under their routine method's key, read from the routine: the content comes from an
  // override whose method is known only at run time (one without a name runs under the base's).
  platform::Routine timer = WaitingTimer(self);
  timerKey_ = CoroutineController::GenerateKey(timer);
  CoroutineController::StartCoroutine(std::move(timer), timerKey_, false);
  platform::Routine content = InitializeContent();
  contentKey_ = CoroutineController::GenerateKey(content);
  if (contentKey_.empty()) contentKey_ = "AsyncPopupView::InitializeContent";
  CoroutineController::StartCoroutine(std::move(content), contentKey_, false, [self](bool stopped) {
    // A content routine that was stopped does not count as prepared, so cancelling it cannot show
    // the popup.
    if (!stopped)
      if (auto* v = self.Get()) v->ContentReady();
  });
  return true;
}

void AsyncPopupView::ContentReady() {
  // The deadline keeps running until the popup is shown: a wait for the loading overlay that
  // never ends (another overlay took its place) still ends at the deadline.
  contentInitialized_ = true;
  OverlayManager* overlays = Nav::Overlay();
  if (AsyncParams && AsyncParams->ShowLoadingOverlay && overlays && overlays->ActiveView) {
    platform::Ref<AsyncPopupView> self(this);
    std::string loadingType = AsyncParams->LoadingOverlayContentType;
    platform::Ref<OverlayManager> overlaysRef(overlays);
    // Subscribed before overlays->Close() below, so a Closed event raised during that call is not
    // missed.
    overlayClosedToken_ = overlays->Closed.Subscribe([self, loadingType, overlaysRef](const std::string& type) {
      if (type != loadingType) return;
      AsyncPopupView* v = self.Get();
      if (!v) return;
      // The wait ends with its first match; otherwise a later closing of the same overlay type
      // would show the popup again.
      if (auto* o = overlaysRef.Get()) o->Closed.Unsubscribe(v->overlayClosedToken_);
      v->overlayClosedToken_ = {};
      v->ShowPrepared();
    });
    overlays->Close();
    return;
  }
  ShowPrepared();
}

void AsyncPopupView::ShowPrepared() {
  if (!contentInitialized_) return;
  // The deadline covers only the preparation, so a popup that is about to show is no longer closed
  // by it.
  StopKey(timerKey_);
  // Open runs Initialize on these params a second time, after the call in OpenPopup.
  Open(std::static_pointer_cast<PopupParams>(AsyncParams));
  SetCloseButtonVisibility(false);
  OpeningAnimation();
}

void AsyncPopupView::StopWaits(bool stopContent) {
  if (stopContent) StopKey(contentKey_);
  StopKey(timerKey_);
  if (overlayClosedToken_) {
    if (auto* o = Nav::Overlay()) o->Closed.Unsubscribe(overlayClosedToken_);
    overlayClosedToken_ = {};
  }
}

// Before the content is ready, this cancels the content routine and closes the overlay; afterwards
// only the timer and the overlay subscription are left to drop.
void AsyncPopupView::EndPreparation() {
  if (!contentInitialized_) {
    StopWaits(true);
    if (auto* o = Nav::Overlay()) o->Close();
  } else {
    StopWaits(false);
  }
}

void AsyncPopupView::ClosePopup() {
  EndPreparation();
  Close();
  // Cleared last, because EndPreparation reads the flag to choose what to stop.
  contentInitialized_ = false;
}

void AsyncPopupView::ClosePopupNow() {
  EndPreparation();
  PopupView::ClosePopupNow();
  contentInitialized_ = false;
}

void AsyncPopupView::OnOpened() {
  PopupView::OnOpened();
  popupOpened_ = true;
}

void AsyncPopupView::CloseButtonClicked() {
  // Set only in OnOpened, so clicks during preparation or the opening animation are ignored.
  if (!popupOpened_) return;
  PopupView::CloseButtonClicked();
}

}  // namespace ZorbitNavigation
