#pragma once
// Maps an ad-format text of the ads SDK to AdFormat.

#include <string_view>

#include "framework/device/AdFormat.h"

namespace ZorbitUtils::Extensions {

class AdFormatExtensions {
 public:
  // Contains "banner": Banner; else "interstitial": Interstitial; else "rewarded": RewardedVideo;
  // else None. Case-sensitive, tested in that order.
  static Models::AdFormat ToAdFormat(std::string_view text) {
    if (text.find("banner") != std::string_view::npos) return Models::AdFormat::Banner;
    if (text.find("interstitial") != std::string_view::npos) return Models::AdFormat::Interstitial;
    if (text.find("rewarded") != std::string_view::npos) return Models::AdFormat::RewardedVideo;
    return Models::AdFormat::None;
  }
};

}  // namespace ZorbitUtils::Extensions
