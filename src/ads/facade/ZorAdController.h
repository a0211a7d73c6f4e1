#pragma once
// The ad API the game calls.

namespace ZorbitAd {

class ZorAdController {
 public:
  // Least form: shows no banner; the ad layer builds banner loading and display.
  static void StartBannerAd() {}
};

}  // namespace ZorbitAd
