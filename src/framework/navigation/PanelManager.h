#pragma once
// The panel layer: one panel open at a time; ChangePanel closes the open one and opens the next
// one fixed step (real time) after the old one reported closed.

#include <memory>
#include <string>

#include "framework/navigation/ContentManagerBase.h"
#include "framework/navigation/PanelView.h"

namespace ZorbitNavigation {

class PanelManager : public ContentManagerBase {
 public:
  platform::Ref<PanelView> PreviousPanelView;

  PanelView* Open(const std::string& contentType) { return Open(std::make_shared<PanelParams>(contentType)); }
  virtual PanelView* Open(const std::shared_ptr<PanelParams>& params);
  void ChangePanel(const std::string& contentType) { ChangePanel(std::make_shared<PanelParams>(contentType)); }
  void ChangePanel(const std::shared_ptr<PanelParams>& params);
  void Close() override;
  void ContentClosed(bool isSuccess) override;

  PanelView* ActivePanelView() const { return dynamic_cast<PanelView*>(ActiveView.Get()); }
  // The panel defined for the content type; an undefined one is a programming error.
  PanelView* GetPanelView(const std::string& contentType) const;

 protected:
  ZorbitLog::ZorLog PanelLog{"PanelManager", ZorbitLog::DebugLevels::Info};
};

}  // namespace ZorbitNavigation
