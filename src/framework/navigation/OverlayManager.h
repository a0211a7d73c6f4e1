#pragma once
// The overlay layer: one overlay at a time, above everything.

#include <memory>
#include <string>

#include "framework/navigation/ContentManagerBase.h"
#include "framework/navigation/OverlayView.h"

namespace ZorbitNavigation {

class OverlayManager : public ContentManagerBase {
 public:
  platform::Ref<OverlayView> PreviousOverlayView;

  // Refused while an overlay is open.
  OverlayView* Open(const std::string& contentType);
  // Opens whatever is open (the open overlay is not checked).
  virtual OverlayView* Open(const std::shared_ptr<OverlayParams>& params);
  void Close() override;
  void ContentClosed(bool isSuccess) override;
  void CloseButtonClicked();

  OverlayView* ActiveOverlayView() const { return dynamic_cast<OverlayView*>(ActiveView.Get()); }
  OverlayView* GetOverlayView(const std::string& contentType) const;
};

}  // namespace ZorbitNavigation
