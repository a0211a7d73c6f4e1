/*
 * Turns the ad result and format enums into fixed text, which ad code such as the rewarded-close
 * log line prints.
 */
#include "ads/facade/AdModels.h"

namespace ZorbitAd::Models {

const char* ToString(AdNetworkResult result) {
  switch (result) {
    case AdNetworkResult::Fill: return "Fill";
    case AdNetworkResult::NoFill: return "NoFill";
    case AdNetworkResult::Fail: return "Fail";
  }
  // Reached when the value matches no enumerator, such as an integer cast to the enum; like the
  // other two overloads, it then answers with the name of value 0.
  return "Fill";
}

const char* ToString(AdUserResult result) {
  switch (result) {
    case AdUserResult::Watched: return "Watched";
    case AdUserResult::Aborted: return "Aborted";
    case AdUserResult::NotAvailable: return "NotAvailable";
    case AdUserResult::Error: return "Error";
  }
  return "Watched";
}

const char* ToString(AdFormat format) {
  switch (format) {
    case AdFormat::None: return "None";
    case AdFormat::Banner: return "Banner";
    case AdFormat::Interstitial: return "Interstitial";
    case AdFormat::RewardedVideo: return "RewardedVideo";
    case AdFormat::Native: return "Native";
  }
  return "None";
}

}  // namespace ZorbitAd::Models
