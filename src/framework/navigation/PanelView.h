#pragma once
// Panels: full-screen views, exactly one open at a time, replaced by a close-then-open.

#include <memory>

#include "framework/log/ZorLog.h"
#include "framework/navigation/ContentBase.h"

namespace ZorbitNavigation {

class PanelView : public ContentBase {
 public:
  using ContentBase::Open;
  // Initialises, shows and raises Opening; it raises no Opened (a panel that wants the
  // manager's Opened event calls OnOpened itself).
  virtual void Open(const std::shared_ptr<PanelParams>& params);
  void OpenPanel(const std::shared_ptr<PanelParams>& params);
  // Hides the panel, then reports it closed.
  void ClosePanel();
  const std::shared_ptr<PanelParams>& Parameters() const { return parameters_; }
  void SetParameters(std::shared_ptr<PanelParams> p) { parameters_ = std::move(p); }
  std::shared_ptr<PanelParams> GetParameters() const { return parameters_ ? parameters_->CreateShallowCopy() : nullptr; }

 protected:
  ZorbitLog::ZorLog Log{"PanelView", ZorbitLog::DebugLevels::Info};

 private:
  std::shared_ptr<PanelParams> parameters_;
};

}  // namespace ZorbitNavigation
