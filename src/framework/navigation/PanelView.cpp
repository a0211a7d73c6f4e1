/*
 * Opens a panel by initialising, showing and raising Opening, and closes it with Close followed by
 * OnClosed; OpenPanel stores the parameters before Open runs.
 */
#include "framework/navigation/PanelView.h"

#include "platform/scene/Registry.h"

namespace ZorbitNavigation {

COLONY_COMPONENT(PanelView, "ZorbitNavigation", [](auto& f) { f.template Inherit<ContentBase>(); });

void PanelView::Open(const std::shared_ptr<PanelParams>& params) {
  Initialize(params);
  Show();
  Opening.Raise();
}

void PanelView::OpenPanel(const std::shared_ptr<PanelParams>& params) {
  parameters_ = params;
  Open(params);
}

void PanelView::ClosePanel() {
  Close();
  OnClosed();
}

}  // namespace ZorbitNavigation
