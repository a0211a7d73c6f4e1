/*
 * Tracks the single active view of a screen manager and turns the view's own events into manager
 * events that carry the content type. Initialize finds the view, makes it active and subscribes to
 * it; ContentOpened and ContentClosed then run when the view reports. Showing the view is not done
 * here, and Close only announces the closing. The active view is cleared when the view raises
 * Closed, not when Close is called.
 */
#include "framework/navigation/ContentManagerBase.h"

#include "framework/timers/CoroutineController.h"

namespace ZorbitNavigation {

ContentManagerBase::ContentManagerBase() { Variations["Default"] = {}; }

const Definitions& ContentManagerBase::GetDefinitions() const {
  // Static, so the returned reference stays valid when there are no definitions.
  static const Definitions kNone;
  auto it = Variations.find("Default");
  return it == Variations.end() ? kNone : it->second;
}

void ContentManagerBase::FillClassMap() {
  classMap_.clear();
  auto it = Variations.find("Default");
  if (it == Variations.end()) {
    Log.Warning(std::string("Variation ") + "Default" + " definitions does not exist. Fallback to Default.");
    return;
  }
  // The key is the view's actual class, so GetDefinition finds exact classes, not bases. If types
  // "A" and "B" use views of one class, "B" wins, as the map is walked in key order.
  for (const auto& [type, view] : it->second)
    if (ContentBase* v = view.Get()) classMap_[std::type_index(typeid(*v))] = type;
}

void ContentManagerBase::Start() { FillClassMap(); }

std::string ContentManagerBase::ActiveContentType() const {
  ContentBase* v = ActiveView.Get();
  return v ? v->ContentType : std::string();
}

void ContentManagerBase::Unsubscribe(std::vector<ViewSubscription>& subs, bool opened, ContentBase* view, bool all) {
  // Walking backwards removes the newest subscription first, and erasing an entry does not shift
  // those still to be visited.
  for (size_t i = subs.size(); i-- > 0;) {
    if (subs[i].view.Get() != view) continue;
    if (view) {
      if (opened)
        view->Opened.Unsubscribe(subs[i].token);
      else
        view->Closed.Unsubscribe(subs[i].token);
    }
    subs.erase(subs.begin() + static_cast<std::ptrdiff_t>(i));
    if (!all) return;
  }
}

// Returns null, with a warning and before any event or state change, when the parameters, the
// definition or its view is missing. The previous view then stays active.
ContentBase* ContentManagerBase::Initialize(const std::shared_ptr<ContentParams>& params) {
  if (!params) {
    Log.Warning("Content Params could NOT be found!");
    return nullptr;
  }
  const Definitions& defs = GetDefinitions();
  auto it = defs.find(params->ContentType);
  ContentBase* view = it == defs.end() ? nullptr : it->second.Get();
  if (!view) {
    Log.Warning("Content Definition could NOT be found!");
    return nullptr;
  }
  std::string type = params->ContentType;
  // Raised before ActiveView changes, so listeners still see the previous view and must use the
  // type they are given.
  Opening.Raise(type);
  ActiveParams = params;
  ActiveView = platform::Ref<ContentBase>(view);
  ActiveViewChanged.Raise(type);
  platform::Ref<ContentManagerBase> self(this);
  openedSubs_.push_back({platform::Ref<ContentBase>(view), view->Opened.Subscribe([self] {
                           if (auto* m = self.Get()) m->ContentOpened();
                         })});
  closedSubs_.push_back({platform::Ref<ContentBase>(view), view->Closed.Subscribe([self](bool ok) {
                           if (auto* m = self.Get()) m->ContentClosed(ok);
                         })});
  return view;
}

void ContentManagerBase::ContentOpened() {
  ContentBase* view = ActiveView.Get();
  if (!view) {
    Log.Warning("ActiveView is NULL!");
    return;
  }
  // The opened subscription serves one report; the closed one stays until the view closes.
  Unsubscribe(openedSubs_, true, view, false);
  std::string type = view->ContentType;
  Opened.Raise(type);
  Log.Info("Content Opened: " + type);
}

void ContentManagerBase::ContentClosed(bool) {
  ContentBase* view = ActiveView.Get();
  if (!view) {
    Log.Warning("ActiveView is NULL!");
    return;
  }
  // Copied now, because ActiveContentType() is empty once the view is reset below.
  std::string type = view->ContentType;
  Unsubscribe(closedSubs_, false, view, false);
  // A view that closed takes no opened report any more (a late one would belong to nobody).
  Unsubscribe(openedSubs_, true, view, true);
  // Cleared before Closed is raised, so listeners find no active view. BlackenManager depends on
  // this to decide whether the dimmer can go.
  ActiveView.Reset();
  ActiveParams.reset();
  Closed.Raise(type);
}

void ContentManagerBase::Close() {
  if (ActiveView) Closing.Raise(ActiveContentType());
}

void ContentManagerBase::UpdateContent(const std::shared_ptr<ContentParams>& params) {
  ContentBase* view = ActiveView.Get();
  // Only the open screen can be updated; parameters for another content type are ignored and do
  // not switch screens.
  if (!view || !params || view->ContentType != params->ContentType) return;
  if (Initialize(params)) view->UpdateContent(params);
}

void ContentManagerBase::CloseAndDo(std::function<void()> action) {
  if (!ActiveView) {
    if (action) action();
    return;
  }
  // Stored before Close is called, since the view may report closed during that call.
  pendingAfterClose_ = std::move(action);
  platform::Ref<ContentManagerBase> self(this);
  afterCloseToken_ = Closed.Subscribe([self](const std::string&) {
    auto* m = self.Get();
    if (!m) return;
    // The subscription is for one closing only; later closings must not schedule the action again.
    m->Closed.Unsubscribe(m->afterCloseToken_);
    ZorbitCoroutine::CoroutineController::DoAfterFixedUpdate([self] {
      auto* mm = self.Get();
      if (!mm) return;
      // Moved out before it runs, so the action can itself call CloseAndDo without its new pending
      // action being wiped.
      auto run = std::move(mm->pendingAfterClose_);
      mm->pendingAfterClose_ = nullptr;
      if (run) run();
    });
  });
  Close();
}

bool ContentManagerBase::CompareActiveContentType(const std::string& contentType) const {
  return ActiveView && ActiveContentType() == contentType;
}

// Creates an unknown variation but never replaces an existing content type: the first view stays
// and a warning is logged.
void ContentManagerBase::AddDefinition(const std::string& contentType, ContentBase* view, const std::string& variation) {
  if (!Variations.count(variation)) {
    Log.Warning("Variation " + variation + " does not exist. Adding new.");
    Variations[variation] = {};
  }
  auto& defs = Variations[variation];
  if (defs.count(contentType)) {
    Log.Warning(contentType + " alreadys EXISTS in definitions!");
    return;
  }
  defs[contentType] = platform::Ref<ContentBase>(view);
  // Keeps GetDefinition working for views added after Start has filled the class map; other
  // variations are not searched by class.
  if (variation == "Default" && view) classMap_[std::type_index(typeid(*view))] = contentType;
}

}  // namespace ZorbitNavigation
