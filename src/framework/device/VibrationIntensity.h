#pragma once
// Haptic strength asked of ZorVibrationController::Vibrate.

#include <cstdint>
#include <string>

namespace ZorbitVibration::Models {

enum class VibrationIntensity : int32_t {
  Default = 0,  // the device's plain vibration
  Soft = 1,     // haptic feedback constant 0 (long press)
  Normal = 2,   // haptic feedback constant 0 (long press)
  Hard = 3,     // haptic feedback constant 1 (virtual key)
  None = 4,     // no vibration
};

// The member's name, or its number for a value without one.
std::string ToString(VibrationIntensity intensity);

}  // namespace ZorbitVibration::Models
