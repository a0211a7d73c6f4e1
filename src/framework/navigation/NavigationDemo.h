#pragma once
// Sample views of the screen framework, to try its behaviour in isolation; the game's scenes
// do not use them.

#include "framework/navigation/OverlayView.h"
#include "framework/navigation/PanelView.h"
#include "framework/navigation/PopupView.h"

namespace ZorbitNavigation::Demo {

class MyPanel : public PanelView {
 public:
  using PanelView::Open;
  void Open(const std::shared_ptr<PanelParams>& params) override;
  void Close() override;
};

class MyPopup : public PopupView {
 public:
  using PopupView::Open;
  void Open(const std::shared_ptr<PopupParams>& params) override;
  void Close() override;
};

class MyOverlay : public OverlayView {
 public:
  using OverlayView::Open;
  void Open(const std::shared_ptr<ZorbitNavigation::OverlayParams>& params) override;
  void Close() override;
};

// Its content never becomes ready by itself, so its deadline closes it.
class MyAsyncPopup : public AsyncPopupView {
 public:
  using AsyncPopupView::Open;
  bool CheckRequiredConditions(const std::shared_ptr<AsyncPopupParams>& params) override;
  platform::Routine InitializeContent() override;
  void Open(const std::shared_ptr<PopupParams>& params) override;
  void Close() override;
  // Set by whoever prepares the content.
  bool ContentReady = false;
};

}  // namespace ZorbitNavigation::Demo
