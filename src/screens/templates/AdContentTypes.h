#pragma once
// The content types of the ad screens (the view class names).

namespace ZorbitAd::UI {

struct AdContentTypes {
  static constexpr const char* AdsNotReadyOverlay = "AdsNotReadyOverlay";
  static constexpr const char* ConsentOverlay = "ConsentOverlay";
};

}  // namespace ZorbitAd::UI
