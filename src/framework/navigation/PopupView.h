#pragma once
// Popups: one open at a time, opened and closed with the scale animation on real time. An
// async popup prepares its content first (with a loading overlay) and can close itself at a
// deadline.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/log/ZorLog.h"
#include "framework/navigation/ContentBase.h"
#include "framework/navigation/OverlayView.h"
#include "platform/routines/Routine.h"
#include "platform/ui/Button.h"

namespace ZorbitNavigation {

class PopupView : public ContentBase {
 public:
  platform::Ref<platform::ui::Button> CloseButton;
  std::vector<platform::Ref<platform::GameObject>> _closeButtonElements;

  // Hides the close button and plays the closing animation.
  void Close() override;
  virtual bool OpenPopup(const std::shared_ptr<PopupParams>& params);
  virtual bool RestorePopup(const std::any& args);
  // Shows the view and raises Opening (the params are not applied again).
  virtual void Restore(const std::any& args);
  using ContentBase::Open;
  virtual void Open(const std::shared_ptr<PopupParams>& params);
  virtual void ClosePopup();
  // Hides and reports closed at once, without animation.
  virtual void ClosePopupNow();
  virtual void CloseButtonClicked();
  virtual void OpeningAnimation();
  virtual void ClosingAnimation();
  void SetCloseButtonVisibility(bool show);
  void CleanCloseCallback() { CloseCallback = nullptr; }
  bool HasCloseButton() const { return CloseButton.Get() != nullptr; }

 private:
  CloseButtonSet closeButton_;
};

class AsyncPopupView : public PopupView {
 public:
  // The parameters of the current opening.
  std::shared_ptr<AsyncPopupParams> AsyncParams;

  void OnOpened() override;
  bool OpenPopup(const std::shared_ptr<PopupParams>& params) override;
  void ClosePopup() override;
  // Ends a preparation still running (and its loading overlay) before closing at once.
  void ClosePopupNow() override;
  void CloseButtonClicked() override;
  // Whether the popup may open (with the async params when it was opened with them).
  virtual bool CheckRequiredConditions(const std::shared_ptr<AsyncPopupParams>& params);
  // Prepares the content; the popup shows once it has ended (by default after one frame).
  virtual platform::Routine InitializeContent();

  bool IsContentInitialized() const { return contentInitialized_; }
  bool IsPopupOpened() const { return popupOpened_; }

 protected:
  ZorbitLog::ZorLog AsyncLog{"AsyncPopupView", ZorbitLog::DebugLevels::Info};

 private:
  void ContentReady();
  void ShowPrepared();
  void StopWaits(bool stopContent);
  // Stops the preparation and its waits; a preparation not yet done takes the overlay with it.
  void EndPreparation();
  static platform::Routine WaitingTimer(platform::Ref<AsyncPopupView> self);

  bool contentInitialized_ = false;
  bool popupOpened_ = false;
  int64_t deadlineMs_ = 0;
  std::string contentKey_;
  std::string timerKey_;
  platform::EventToken overlayClosedToken_;
};

}  // namespace ZorbitNavigation
