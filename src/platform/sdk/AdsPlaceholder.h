#pragma once
// What the ads stand-in shows in the window: a placeholder banner along the bottom while the
// banner is visible, and above every canvas a full-screen placeholder while a full-screen ad
// runs, with the kind of ad, a countdown of its seconds left and a "Close" button (closing it
// early gives no reward); also the store review's placeholder dialog with its "Not now" button.
// Made on the first ad or review dialog that shows while a window draws the UI.

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace platform::sdk {

class AdsPlaceholder : public Component {
 public:
  // Above every canvas of the game.
  static constexpr int32_t kSortingOrder = 30000;

  // Makes the placeholder when a window draws the UI (or when `always`, for tests); returns it.
  static AdsPlaceholder* Ensure(bool always = false);
  static AdsPlaceholder* Instance() { return instance_.Get(); }

  ui::Image* Banner() const { return banner_.Get(); }
  ui::Image* FullScreen() const { return fullScreen_.Get(); }
  ui::Text* Countdown() const { return countdown_.Get(); }
  ui::Button* CloseButton() const { return close_.Get(); }
  ui::Image* ReviewDialog() const { return review_.Get(); }
  ui::Button* ReviewCloseButton() const { return reviewClose_.Get(); }

  void Awake() override;
  // Follows the stand-in's banner and full-screen state.
  void LateUpdate() override;

 private:
  Ref<ui::Image> banner_, fullScreen_, review_;
  Ref<ui::Text> title_, countdown_;
  Ref<ui::Button> close_, reviewClose_;
  static inline Ref<AdsPlaceholder> instance_;
};

}  // namespace platform::sdk
