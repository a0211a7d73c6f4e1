#pragma once
// The vibration motor. This machine has none: each call is a silent no-op (a vibration is far
// too frequent for a log line), journaled so tests can read what the game asked for.

#include <cstdint>
#include <vector>

namespace platform {

class Haptics {
 public:
  struct Entry {
    enum class Kind { Vibrate, Feedback };
    Kind kind;
    int32_t constant = 0;  // the feedback constant (0 long press, 1 virtual key)
    friend bool operator==(const Entry&, const Entry&) = default;
  };

  // The device's plain vibration.
  static void Vibrate();
  // A haptic tick of the player view with an Android feedback constant.
  static void PerformHapticFeedback(int32_t feedbackConstant);

  static std::vector<Entry> Journal();
  static void ClearJournal();
};

}  // namespace platform
