/*
 * Reads device facts straight from the platform on every call; only the device id has a second
 * source, a non-empty value in the preferences, which this code never writes.
 */
#include "framework/device/DeviceUtility.h"

#include "platform/device/Device.h"
#include "platform/prefs/Prefs.h"

namespace ZorbitUtils {

std::string DeviceUtility::GetDeviceOs() { return platform::Device::OperatingSystem(); }
std::string DeviceUtility::GetDeviceModel() { return platform::Device::Model(); }

std::string DeviceUtility::DeviceUniqueId() {
  std::string saved = platform::Prefs::Instance().GetString(SavedDeviceIdKey);
  return saved.empty() ? GetDeviceUniqueId() : saved;
}

std::string DeviceUtility::GetDeviceUniqueId() { return platform::Device::UniqueId(); }

}  // namespace ZorbitUtils
