/*
 * Keeps one panel open and swaps panels by closing first and opening later. ChangePanel hands the
 * opening to CloseAndDo as a callback, since Open refuses while ActiveView is set.
 */
#include "framework/navigation/PanelManager.h"

#include <stdexcept>

namespace ZorbitNavigation {

COLONY_COMPONENT(PanelManager, "ZorbitNavigation", [](auto& f) { ContentManagerFields(f); });

PanelView* PanelManager::Open(const std::shared_ptr<PanelParams>& params) {
  if (ActiveView) {
    PanelLog.Warning(ActiveContentType() + " is ALREADY opened. Close it or use ChangePanel");
    return nullptr;
  }
  if (params) PanelLog.Debug("Opening Panel: " + params->ContentType);
  auto* view = dynamic_cast<PanelView*>(Initialize(params));
  if (!view) return nullptr;
  // Set before Open, so a panel's own Open can already read Parameters.
  view->SetParameters(params);
  view->Open(params);
  return view;
}

void PanelManager::ChangePanel(const std::shared_ptr<PanelParams>& params) {
  if (!params) return;
  // Asking for the panel that is already active does nothing: it is not reopened and does not get
  // the new parameters.
  if (ActiveView && ActiveContentType() == params->ContentType) return;
  PanelLog.Debug("Changing Panel To: " + params->ContentType);
  platform::Ref<PanelManager> self(this);
  CloseAndDo([self, params] {
    if (auto* m = self.Get()) m->Open(params);
  });
}

void PanelManager::Close() {
  ContentManagerBase::Close();
  // A copied Ref keeps hold of this view even if ActiveView changes during the close. It is tested
  // again before OnClosed because the view may not outlive its own Close.
  platform::Ref<ContentBase> view = ActiveView;
  if (!view) return;
  PanelLog.Debug("Closing Panel: " + view->ContentType);
  view->Close();
  if (view) view->OnClosed();
}

void PanelManager::ContentClosed(bool isSuccess) {
  if (ActiveView) {
    PreviousPanelView = platform::Ref<PanelView>(dynamic_cast<PanelView*>(ActiveView.Get()));
    PanelLog.Debug("Panel Closed: " + ActiveContentType());
  }
  ContentManagerBase::ContentClosed(isSuccess);
}

PanelView* PanelManager::GetPanelView(const std::string& contentType) const {
  auto* view = DefinedAs<PanelView>(contentType);
  if (!view) throw std::invalid_argument("Content type " + contentType + " is not defined as a panel!");
  return view;
}

}  // namespace ZorbitNavigation
