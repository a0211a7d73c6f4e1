#pragma once
// Least form of the GM reports: the ad calls, which report nothing yet; the GM reports complete it.

#include <cstdint>
#include <string>

#include "framework/device/AdFormat.h"

namespace ZorbitGM {

namespace Models::UpdateSession {
struct ImpressionData {
  std::string AdGroupType;
  std::string AdNetwork;
  std::string AdUnitFormat;
  int32_t WatchCount = 0;
  double AdRevenue = 0;
};
}  // namespace Models::UpdateSession

class ZorGmReporting {
 public:
  void AdStarted() {}
  void AdFinished() {}
  void SaveAdWatched(const Models::UpdateSession::ImpressionData&) {}
  void SaveAdWatched(ZorbitUtils::Models::AdFormat) {}
  void UpdateEstimatedAdRevenue(double, ZorbitUtils::Models::AdFormat) {}
};

}  // namespace ZorbitGM
