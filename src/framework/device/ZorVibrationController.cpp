/*
 * Turns a requested strength into either a plain vibration or a haptic tick. Vibrate checks the
 * stored preference first, then sends Default to the plain vibration and looks the rest up in a
 * constant table that feeds Feedback. The last tick time is shared by all callers, and the plain
 * vibration neither reads nor sets it.
 */
#include "framework/device/ZorVibrationController.h"

#include <map>

#include "platform/core/Time.h"
#include "platform/device/Haptics.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"

namespace ZorbitVibration {
namespace {

using Models::VibrationIntensity;

// None is left out on purpose of the lookup: a strength without an entry ends Vibrate silently.
const std::map<VibrationIntensity, int32_t>& HapticConstants() {
  static const std::map<VibrationIntensity, int32_t> constants{
      {VibrationIntensity::Soft, 0},
      {VibrationIntensity::Normal, 0},
      {VibrationIntensity::Hard, 1},
  };
  return constants;
}

const bool kResetRegistered = [] {
  platform::Scene::RegisterReset([] { ZorVibrationController::Reset(); });
  return true;
}();

}  // namespace

std::string Models::ToString(VibrationIntensity intensity) {
  switch (intensity) {
    case VibrationIntensity::Default: return "Default";
    case VibrationIntensity::Soft: return "Soft";
    case VibrationIntensity::Normal: return "Normal";
    case VibrationIntensity::Hard: return "Hard";
    case VibrationIntensity::None: return "None";
  }
  return std::to_string(static_cast<int32_t>(intensity));
}

ZorbitLog::ZorLog& ZorVibrationController::Log() {
  // At this threshold Debug lines are dropped (10 <= 5 is false) until DebugLevel is lowered.
  static ZorbitLog::ZorLog log("ZorVibrationController", ZorbitLog::DebugLevels::Info);
  return log;
}

bool ZorVibrationController::VibrationEnabled() { return platform::Prefs::Instance().GetInt(EnabledKey, 1) == 1; }

void ZorVibrationController::Vibrate(VibrationIntensity intensity) {
  if (!VibrationEnabled()) return;
  std::string name = Models::ToString(intensity);
  Log().Debug("Vibrated Start. Intensity: " + name);
  if (intensity == VibrationIntensity::Default) {
    Log().Debug("Vibrated Default. Intensity: " + name);
    platform::Haptics::Vibrate();
    return;
  }
  auto constant = HapticConstants().find(intensity);
  if (constant != HapticConstants().end()) Feedback(constant->second);
}

void ZorVibrationController::Feedback(int32_t constant) {
  int64_t now = platform::Time::MonotonicMs();
  // After a tick at 1000, a call at 1099 is dropped and one at 1100 passes. Dropped calls leave
  // the stored time alone, so rapid calls cannot postpone the next tick forever.
  if (lastTickMs_ && now - *lastTickMs_ < MinimumTickGapMs) return;
  lastTickMs_ = now;
  platform::Haptics::PerformHapticFeedback(constant);
}

void ZorVibrationController::Reset() { lastTickMs_.reset(); }

}  // namespace ZorbitVibration
