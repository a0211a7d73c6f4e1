#pragma once
// The parameters of screens, and the framework's own content types. Screens are addressed by a
// content-type text (by convention the view's class name) with an optional parameter object;
// parameter objects are shared, so a manager may change the caller's object.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Ref.h"

namespace platform::ui {
class Image;
}

namespace ZorbitNavigation {

struct CommonContentTypes {
  static constexpr const char* MainMenuPanel = "MainMenuPanel";
  static constexpr const char* UpdateRequiredPopup = "UpdateRequiredPopup";
  static constexpr const char* LoadingOverlay = "LoadingOverlay";
  static constexpr const char* NoInternetOverlay = "NoInternetOverlay";
  static constexpr const char* IDFAAuthorizationOverlay = "IDFAAuthorizationOverlay";
};

class ContentParams {
 public:
  std::string ContentType;
  std::function<void(bool isSuccess)> CloseCallback;
  std::function<void()> OpenCallback;

  ContentParams() = default;
  explicit ContentParams(std::string contentType) : ContentType(std::move(contentType)) {}
  virtual ~ContentParams() = default;
  // The text form written in log lines.
  virtual std::string ToString() const;
};

class PanelParams : public ContentParams {
 public:
  // Carried for panels; the framework does not read it.
  platform::Ref<platform::ui::Image> TransitionImage;

  explicit PanelParams(std::string contentType) : ContentParams(std::move(contentType)) {}
  std::shared_ptr<PanelParams> CreateShallowCopy() const { return std::make_shared<PanelParams>(*this); }
  std::string ToString() const override;
};

class OverlayParams : public ContentParams {
 public:
  bool IgnoreCloseButton = false;
  bool ShowBackgroundImage = true;
  bool AnimationEnabled = true;

  explicit OverlayParams(std::string contentType, bool ignoreCloseButton = false, bool showBackgroundImage = true,
                         bool animationEnabled = true)
      : ContentParams(std::move(contentType)),
        IgnoreCloseButton(ignoreCloseButton),
        ShowBackgroundImage(showBackgroundImage),
        AnimationEnabled(animationEnabled) {}
  std::string ToString() const override;
};

class LoadingOverlayParams : public OverlayParams {
 public:
  explicit LoadingOverlayParams(bool animationEnabled = true)
      : OverlayParams(CommonContentTypes::LoadingOverlay, false, true, animationEnabled) {}
};

enum class NavigationType : uint8_t { Queue = 0, Stack = 1 };

class PopupParams : public ContentParams {
 public:
  ZorbitNavigation::NavigationType NavigationType = ZorbitNavigation::NavigationType::Queue;
  bool ForceShow = false;
  // Set by the popup manager to its current order when the popup opens.
  int32_t SortingOrder = 0;

  // The fourth argument has no effect.
  explicit PopupParams(std::string contentType, ZorbitNavigation::NavigationType navigationType = ZorbitNavigation::NavigationType::Queue,
                       bool forceShow = false, bool showBackgroundImage = true)
      : ContentParams(std::move(contentType)), NavigationType(navigationType), ForceShow(forceShow) {
    (void)showBackgroundImage;
  }
  // The same object, or the same content type in the same concrete class.
  bool Equals(const PopupParams& other) const;
  size_t Hash() const { return std::hash<std::string>()(ContentType); }
  std::string ToString() const override;
};

class AsyncPopupParams : public PopupParams {
 public:
  int32_t WaitTimeInSeconds = -1;  // -1: no deadline
  bool ShowLoadingOverlay = true;
  std::string LoadingOverlayContentType = CommonContentTypes::LoadingOverlay;

  // An empty overlay type keeps "LoadingOverlay"; the opening animation argument has no effect.
  explicit AsyncPopupParams(std::string contentType, int32_t waitTimeInSeconds = -1, bool showLoadingOverlay = true,
                            std::string loadingOverlayContentType = {},
                            ZorbitNavigation::NavigationType navigationType = ZorbitNavigation::NavigationType::Queue,
                            const void* customOpeningAnimation = nullptr, bool forceShow = false);
  // Copies the content type, navigation type and force flag; the loading overlay is on.
  explicit AsyncPopupParams(const PopupParams& popupParams, int32_t waitTimeInSeconds = -1);
  std::string ToString() const override;
};

}  // namespace ZorbitNavigation
