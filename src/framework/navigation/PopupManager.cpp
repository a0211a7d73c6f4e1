/*
 * Decides when a waiting popup may open, and closes the open one. Register and Restore put an
 * entry in waitList_ and start PopupDrain, which waits for ShouldOpen, for the end of the frame
 * and for the panel's animations, then opens one entry. ContentClosed starts the drain again, so
 * the list empties one popup at a time until AllPopupsClosed is raised. A set ActiveView stops a
 * drain from opening anything, while a direct Open of a defined popup closes the open one first.
 */
#include "framework/navigation/PopupManager.h"

#include <algorithm>

#include "framework/navigation/Nav.h"
#include "framework/timers/CoroutineController.h"
#include "platform/ui/Canvas.h"

namespace ZorbitNavigation {

using ZorbitCoroutine::CoroutineController;

COLONY_COMPONENT(PopupManager, "ZorbitNavigation", [](auto& f) {
  ContentManagerFields(f);
  f.Field("_popupsWithTransparentBackground", &PopupManager::_popupsWithTransparentBackground);
  f.Field("_popupsWithNoRaycastingBackground", &PopupManager::_popupsWithNoRaycastingBackground);
  f.Field("_panelBlackListDictionary", &PopupManager::_panelBlackListDictionary);
  f.Field("_noDuplicateList", &PopupManager::_noDuplicateList);
  f.Field("ShouldOpenPopup", &PopupManager::ShouldOpenPopup);
});

namespace {
bool Contains(const std::vector<std::string>& list, const std::string& v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}
}  // namespace

struct PopupDrain {
  static platform::NamedRoutine<"PopupManager::Drain"> Run(platform::Ref<PopupManager> self, bool skipAnimations) {
    // Limits PopupsHeldBack to one event per drain, however many frames the loop waits.
    bool heldBackReported = false;
    for (;;) {
      PopupManager* m = self.Get();
      if (!m) co_return;
      bool ok = m->ShouldOpen(true);
      if (!ok && !heldBackReported && !m->ActiveView && !m->IsQueueStackEmpty()) {
        // Nothing is open and what waits may not open now: nothing needs the dimmer.
        heldBackReported = true;
        m->PopupsHeldBack.Raise();
      }
      // Even an allowed popup waits for the end of the frame. Another popup may have opened or the
      // manager may have gone by then, so both are checked again below.
      co_yield platform::WaitForEndOfFrame();
      if (ok) break;
    }
    PopupManager* m = self.Get();
    if (!m || m->ActiveView) co_return;  // runs again when the open popup closes
    if (!skipAnimations) {
      PanelManager* panels = Nav::Panel();
      PanelView* panel = panels ? panels->ActivePanelView() : nullptr;
      // A panel that does not implement the handler, or has finished its animations, lets the
      // popup open now. Otherwise this drain ends and the finished event starts a new one.
      if (auto* handler = dynamic_cast<IPanelAnimationsHandler*>(panel); handler && !handler->IsAnimationsFinished()) {
        m->animationsPanel_ = platform::Ref<platform::Component>(panel);
        // The panel and the token are kept in members so the callback can unsubscribe itself; it
        // must fire only once.
        m->animationsToken_ = handler->AllAnimationsFinished.Subscribe([self](bool) {
          PopupManager* mm = self.Get();
          if (!mm) return;
          if (auto* h = dynamic_cast<IPanelAnimationsHandler*>(mm->animationsPanel_.Get()))
            h->AllAnimationsFinished.Unsubscribe(mm->animationsToken_);
          // Passing true skips the animation check, so the new drain does not wait for the same
          // panel again.
          mm->RestartDrain(true);
        });
        co_return;
      }
    }
    // One entry is taken per drain; the next one has to wait until this popup has closed. An empty
    // list here means that nothing is open and nothing waits.
    if (auto entry = m->waitList_.Pop()) {
      if (entry->Restore)
        m->OpenRestored(*entry);
      else
        m->Open(entry->Params);
    } else {
      m->AllPopupsClosed.Raise();
    }
  }
};

PopupManager::PopupManager() {
  // The key is made from a drain routine with an empty Ref, which serves only to identify drains;
  // RegistrationStep uses it to find and stop one.
  drainKey_ = CoroutineController::GenerateKey(PopupDrain::Run(platform::Ref<PopupManager>(), false));
}

void PopupManager::Start() {
  ContentManagerBase::Start();
  if (auto* canvas = GetComponent<platform::ui::Canvas>()) parentOrder_ = canvas->sortingOrder;
}

PopupView* PopupManager::Open(const std::shared_ptr<PopupParams>& params) {
  // A request that opens nothing leaves the open popup alone: the view is looked up first.
  PopupView* defined = params ? DefinedAs<PopupView>(params->ContentType) : nullptr;
  // A type that is defined, but not as a popup, is refused here before Initialize can touch the
  // layer.
  if (params && !defined && GetDefinitions().count(params->ContentType)) {
    PopupLog.Warning("Content type " + params->ContentType + " is not defined as a popup!");
    return nullptr;
  }
  // The layer tracks one popup: the open one closes through its own path first.
  if (defined && ActiveView) CloseNow();
  auto* view = dynamic_cast<PopupView*>(Initialize(params));  // undefined: nothing, after the warning
  if (!view) return nullptr;
  // Written before OpenPopup, so the view already finds its order in the parameters. A view that
  // returns false counts as not opened, and the caller gets null.
  params->SortingOrder = CurrentOrder();
  return view->OpenPopup(params) ? view : nullptr;
}

void PopupManager::Register(const std::shared_ptr<PopupParams>& p) {
  if (!p) return;
  PopupLog.Debug("REGISTER POPUP: " + p->ToString());
  ViewInfo entry = ViewInfo::CreateOpenInfo(p);
  // Types on the no-duplicate list are dropped when the same type is open or waiting. Other types
  // may wait several times.
  if (Contains(_noDuplicateList, p->ContentType) &&
      ((ActiveView && ActiveContentType() == p->ContentType) || ExistsInQueue(p->ContentType))) {
    PopupLog.Warning("Same content with type " + p->ContentType + " exists in queue. Discarding...");
    return;
  }
  IncomingPopupScreen.Raise();
  // A request that cannot open now is switched to Stack in the shared parameters, so it is pushed
  // and not enqueued. The argument false keeps this check from subscribing to the panel manager.
  if (IsBlacklisted(p) || !ShouldOpen(false)) p->NavigationType = NavigationType::Stack;
  if (p->NavigationType == NavigationType::Stack)
    waitList_.Push(std::move(entry));
  else
    waitList_.Enqueue(std::move(entry));
  RestartDrain();
}

ViewInfo PopupManager::CreateRestoreInfo(const std::string& contentType, std::any args) const {
  PopupView* view = GetPopupView(contentType);
  // The parameters come from the view's own Params, so a popup without any yields null here and
  // Restore refuses it. GetPopupView throws for a type that is not a popup.
  return {std::dynamic_pointer_cast<PopupParams>(view->Params), true, std::move(args)};
}

bool PopupManager::Restore(const std::string& contentType, std::any restoreArgs) {
  ViewInfo entry = CreateRestoreInfo(contentType, std::move(restoreArgs));
  if (!entry.Params) {
    PopupLog.Warning("ATTEMPTED TO RESTORE A POPUP NEVER OPENED BEFORE! THIS IS NOT ALLOWED!");
    return false;
  }
  PopupLog.Debug("REGISTER POPUP FOR RESTORE: " + entry.Params->ToString());
  IncomingPopupScreen.Raise();
  // A restore is pushed whatever its navigation type and skips the duplicate check, but the drain
  // still applies ShouldOpen to it.
  waitList_.Push(std::move(entry));
  RestartDrain();
  return true;
}

// Does not close an open popup itself: the drain calls it after finding ActiveView empty.
void PopupManager::OpenRestored(const ViewInfo& entry) {
  auto* view = dynamic_cast<PopupView*>(Initialize(entry.Params));
  if (!view) return;
  entry.Params->SortingOrder = CurrentOrder();
  view->RestorePopup(entry.RestoreArgs);
}

bool PopupManager::IsBlacklisted(const PopupParams* params) const {
  if (!params) return false;
  PanelManager* panels = Nav::Panel();
  if (!panels || !panels->ActiveView) return false;
  // The lists are keyed by the open panel's type. If panel A lists popup B, B is held while A is
  // active and free once another panel that does not list it is active; with no active panel
  // nothing is held.
  auto it = _panelBlackListDictionary.find(panels->ActiveContentType());
  return it != _panelBlackListDictionary.end() && Contains(it->second, params->ContentType);
}

bool PopupManager::IsBlacklisted(const std::shared_ptr<PopupParams>& params) const { return IsBlacklisted(params.get()); }

// ShouldOpenPopup is the master switch: when it is off, the answer is false in every case. When it
// is on, a force-show entry passes at once, and otherwise a blacklisted open popup or front entry
// blocks. Only a blacklist block leads to RegistrationStep; with the switch merely off, the drain
// keeps checking once per frame.
bool PopupManager::ShouldOpen(bool registerForPanelOpening) {
  const ViewInfo* front = waitList_.PeekStack();
  if (ShouldOpenPopup && front && front->Params && front->Params->ForceShow) return true;
  bool held = ActiveView && IsBlacklisted(dynamic_cast<PopupParams*>(ActiveParams.get()));
  if (!held) {
    if (!front) return ShouldOpenPopup;
    if (!IsBlacklisted(front->Params)) return ShouldOpenPopup;
  }
  if (registerForPanelOpening) RegistrationStep();
  return false;
}

// Replaces checking each frame with waiting for an event: a blacklist result can change when
// another panel opens, so the drain is stopped and the next Opening starts a new one.
void PopupManager::RegistrationStep() {
  PanelManager* panels = Nav::Panel();
  if (panels) {
    platform::Ref<PopupManager> self(this);
    platform::Ref<PanelManager> panelsRef(panels);
    // The callback needs its own token to unsubscribe, but Subscribe returns the token only after
    // the callback exists. The shared holder is filled in afterwards and read when the event
    // fires.
    auto token = std::make_shared<platform::EventToken>();
    *token = panels->Opening.Subscribe([self, panelsRef, token](const std::string&) {
      PopupManager* m = self.Get();
      if (!m) return;
      if (auto* p = panelsRef.Get()) p->Opening.Unsubscribe(*token);
      m->RestartDrain();
    });
  }
  if (CoroutineController::Coroutines.count(drainKey_)) CoroutineController::StopCoroutine(drainKey_);
}

void PopupManager::RestartDrain(bool skipAnimations) {
  CoroutineController::StartCoroutine(PopupDrain::Run(platform::Ref<PopupManager>(this), skipAnimations), true);
}

void PopupManager::Close(const std::string& contentType) { CloseIfActive(contentType, false); }
void PopupManager::CloseNow(const std::string& contentType) { CloseIfActive(contentType, true); }
void PopupManager::Close() { CloseActive(false); }
void PopupManager::CloseNow() { CloseActive(true); }

void PopupManager::CloseIfActive(const std::string& contentType, bool now) {
  // With nothing open the type is not compared, and CloseActive still runs the base class's Close.
  // A different open popup is left alone.
  if (!ActiveView || ActiveContentType() == contentType) {
    CloseActive(now);
    return;
  }
  PopupLog.Warning("Popup is NOT active: " + contentType);
}

void PopupManager::CloseActive(bool now) {
  PopupLog.Debug(now ? "Closing Now!" : "Closing...");
  ContentManagerBase::Close();
  PopupView* view = ActivePopupView();
  if (!view) return;
  PopupLog.Warning(now ? "Closing active view Now!" : "Closing active view...", "Close");
  if (now)
    view->ClosePopupNow();
  else
    view->ClosePopup();
}

void PopupManager::CloseButtonClicked() {
  PopupView* view = ActivePopupView();
  if (!view) {
    PopupLog.Warning("ActivePopupView is NULL!");
    return;
  }
  view->CloseButtonClicked();
}

void PopupManager::ContentClosed(bool isSuccess) {
  // The base class handles the close first. The drain is then started after a fixed update and not
  // from inside the closing call, so the next popup does not open while this one is still
  // finishing.
  ContentManagerBase::ContentClosed(isSuccess);
  platform::Ref<PopupManager> self(this);
  CoroutineController::DoAfterFixedUpdate([self] {
    if (auto* m = self.Get()) m->RestartDrain();
  });
}

PopupView* PopupManager::GetPopupView(const std::string& contentType) const {
  auto* view = DefinedAs<PopupView>(contentType);
  if (!view) throw std::invalid_argument("Content type " + contentType + " is not defined as a popup!");
  return view;
}

bool PopupManager::ExistsInQueue(const std::string& contentType) const {
  // Compares content types only, so two requests with different parameters but the same type count
  // as the same popup.
  for (const ViewInfo& e : waitList_)
    if (e.Params && e.Params->ContentType == contentType) return true;
  return false;
}

}  // namespace ZorbitNavigation
