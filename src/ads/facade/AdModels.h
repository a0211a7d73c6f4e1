#pragma once
// The ad event vocabulary shared by the ad facade, the ad API and the game.

#include <cstdint>
#include <string>

#include "framework/device/AdFormat.h"

namespace ZorbitAd::Models {

using ZorbitUtils::Models::AdFormat;

// The outcome of a load.
enum class AdNetworkResult : int32_t { Fill = 0, NoFill = 1, Fail = 2 };

// How a full-screen ad ended for the player.
enum class AdUserResult : int32_t { Watched = 0, Aborted = 1, NotAvailable = 2, Error = 3 };

const char* ToString(AdNetworkResult result);
const char* ToString(AdUserResult result);
const char* ToString(AdFormat format);

// The text answers of ZorAdController::StartInterstitial.
struct StartInterstitialResult {
  static constexpr const char* OnCooldown = "OnCooldown";
  static constexpr const char* RateUs = "RateUs";
  static constexpr const char* AdFailed = "AdFailed";
  static constexpr const char* AdStarted = "AdStarted";
};

}  // namespace ZorbitAd::Models
