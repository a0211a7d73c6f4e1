#pragma once
// Overlays: one at a time, above everything, opened and closed with an optional scale
// animation on real time (0.3 -> 1 in 0.3 s with an overshooting ease-out; back to 0.3 in 0.2 s
// with a pull-back ease-in).

#include <memory>
#include <vector>

#include "framework/navigation/ContentBase.h"
#include "platform/ui/Button.h"

namespace ZorbitNavigation {

// The close button of a popup or an overlay: its elements, the button, and its click listener.
class CloseButtonSet {
 public:
  // Shows or hides the elements and the button, and adds or removes the click listener.
  void SetVisible(platform::ui::Button* button, const std::vector<platform::Ref<platform::GameObject>>& elements,
                  bool show, std::function<void()> onClick);
  static bool IsShown(platform::ui::Button* button) { return button && button->gameObject().activeSelf(); }

 private:
  std::vector<platform::EventToken> tokens_;
  platform::Ref<platform::ui::Button> listenedButton_;
};

class OverlayView : public ContentBase {
 public:
  platform::Ref<platform::ui::Button> CloseButton;
  std::vector<platform::Ref<platform::GameObject>> _closeButtonElements;
  std::shared_ptr<ZorbitNavigation::OverlayParams> OverlayParams;

  using ContentBase::Open;
  virtual void Open(const std::shared_ptr<ZorbitNavigation::OverlayParams>& params);
  // The opening, with the scale animation when the params ask for it.
  void OpenOverlay(const std::shared_ptr<ZorbitNavigation::OverlayParams>& params);
  // The closing, animated like the opening; stops a running opening first.
  void Close() override;
  void CloseOverlay() { Close(); }
  virtual void CloseButtonClicked();
  virtual void SetCloseButtonVisibility(bool show);

 protected:
  bool Animated() const { return OverlayParams && OverlayParams->AnimationEnabled; }

 private:
  CloseButtonSet closeButton_;
};

// The scale animations shared by popups and overlays, on real time and bound to the view's
// transform, each stopping whatever ran on it before.
struct ScreenAnimations {
  static void Open(platform::Transform& t, std::function<void()> done);
  // Shrinks to 0.3: popups start from full size, overlays from the scale they have now (an
  // overlay closed half way through its opening shrinks from there).
  static void Close(platform::Transform& t, std::function<void()> done, bool fromFullSize);
  static void Stop(platform::Transform& t);
};

}  // namespace ZorbitNavigation
