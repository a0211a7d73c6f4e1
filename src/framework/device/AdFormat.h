#pragma once
// The ad formats of the ads SDK.

#include <cstdint>

namespace ZorbitUtils::Models {

enum class AdFormat : int32_t {
  None = 0,
  Banner = 1,
  Interstitial = 2,
  RewardedVideo = 3,
  Native = 4,
};

}  // namespace ZorbitUtils::Models
