/*
 * Builds the parameter objects for panels, popups and overlays and gives them a readable text. An
 * overlay of type "A" with animation reads "OverlayParams(A, AnimationEnabled: True)".
 */
#include "framework/navigation/ContentParams.h"

#include <typeinfo>

namespace ZorbitNavigation {

std::string ContentParams::ToString() const { return "ContentParams(" + ContentType + ")"; }
std::string PanelParams::ToString() const { return "PanelParams(" + ContentType + ")"; }
std::string OverlayParams::ToString() const {
  return "OverlayParams(" + ContentType + ", AnimationEnabled: " + (AnimationEnabled ? "True" : "False") + ")";
}

// Two popup requests of the same class and content type are equal even when NavigationType or
// ForceShow differ.
bool PopupParams::Equals(const PopupParams& other) const {
  if (this == &other) return true;
  return typeid(*this) == typeid(other) && ContentType == other.ContentType;
}

std::string PopupParams::ToString() const {
  return "PopupParams(" + ContentType + ", " + (NavigationType == ZorbitNavigation::NavigationType::Stack ? "Stack" : "Queue") +
         ", ForceShow: " + (ForceShow ? "True" : "False") + ")";
}

// The unnamed pointer argument is accepted but has no effect.
AsyncPopupParams::AsyncPopupParams(std::string contentType, int32_t waitTimeInSeconds, bool showLoadingOverlay,
                                   std::string loadingOverlayContentType, ZorbitNavigation::NavigationType navigationType,
                                   const void*, bool forceShow)
    : PopupParams(std::move(contentType), navigationType, forceShow),
      WaitTimeInSeconds(waitTimeInSeconds),
      ShowLoadingOverlay(showLoadingOverlay) {
  // An empty name keeps the value the member already has instead of blanking it.
  if (!loadingOverlayContentType.empty()) LoadingOverlayContentType = std::move(loadingOverlayContentType);
}

// Takes only the content type, navigation type and ForceShow from the given popup; all other
// members start at their defaults, callbacks included.
AsyncPopupParams::AsyncPopupParams(const PopupParams& p, int32_t waitTimeInSeconds)
    : PopupParams(p.ContentType, p.NavigationType, p.ForceShow), WaitTimeInSeconds(waitTimeInSeconds) {}

// The navigation type and ForceShow do not appear in this text, unlike in PopupParams.
std::string AsyncPopupParams::ToString() const {
  return "AsyncPopupParams(" + ContentType + ", WaitTimeInSeconds: " + std::to_string(WaitTimeInSeconds) + ")";
}

}  // namespace ZorbitNavigation
