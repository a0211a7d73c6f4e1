#pragma once
// Device facts for the GM client, the ad facade and the attribution controller: operating system,
// model and the device id.

#include <string>

namespace ZorbitUtils {

class DeviceUtility {
 public:
  static constexpr const char* SavedDeviceIdKey = "gmDeviceId";

  static std::string GetDeviceOs();
  static std::string GetDeviceModel();
  // The stored "gmDeviceId" when it is not empty, else GetDeviceUniqueId().
  static std::string DeviceUniqueId();
  // The platform's stable app-specific device id (not stored under "gmDeviceId" here).
  static std::string GetDeviceUniqueId();
};

}  // namespace ZorbitUtils
