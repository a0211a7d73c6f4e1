#pragma once
// Unix timestamps to date-times. A date-time is milliseconds since 1970-01-01 00:00:00 UTC;
// MinValue, 0001-01-01 00:00:00 UTC, stands for "no date".

#include <cstdint>

namespace ZorbitUtils {

class DateTimeExtensions {
 public:
  static constexpr int64_t MinValue = -62'135'596'800'000;

  // Seconds since the epoch; a value <= 0 gives MinValue.
  static int64_t FromUnixTimestamp(int32_t seconds) { return seconds <= 0 ? MinValue : int64_t{seconds} * 1000; }
  // Milliseconds since the epoch; a value <= 0 gives MinValue.
  static int64_t FromUnixTimestamp(int64_t milliseconds) { return milliseconds <= 0 ? MinValue : milliseconds; }
};

}  // namespace ZorbitUtils
