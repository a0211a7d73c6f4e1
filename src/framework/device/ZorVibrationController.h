#pragma once
// Short haptic ticks and plain vibrations, respecting the stored on/off preference
// "zorbitVibrationEnabled" (default 1, read only here) and a minimum gap of 100 ms between haptic
// ticks, measured on the monotonic clock so wall-clock changes neither block nor double ticks.

#include <cstdint>
#include <optional>

#include "framework/device/VibrationIntensity.h"
#include "framework/log/ZorLog.h"

namespace ZorbitVibration {

class ZorVibrationController {
 public:
  static constexpr const char* EnabledKey = "zorbitVibrationEnabled";
  static constexpr int64_t MinimumTickGapMs = 100;

  static ZorbitLog::ZorLog& Log();

  // The preference equals 1.
  static bool VibrationEnabled();
  static void Vibrate(Models::VibrationIntensity intensity);
  // One haptic tick with an Android feedback constant; dropped when the last tick was less than
  // 100 ms ago.
  static void Feedback(int32_t constant);

  // Forgets the last tick (process-wide reset for tests).
  static void Reset();

 private:
  static inline std::optional<int64_t> lastTickMs_;
};

}  // namespace ZorbitVibration
