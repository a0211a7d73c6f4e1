#include "platform/device/Haptics.h"

#include <string>

#include "platform/core/Log.h"

namespace platform {
namespace {

std::vector<Haptics::Entry>& Entries() {
  static std::vector<Haptics::Entry> entries;
  return entries;
}

}  // namespace

void Haptics::Vibrate() {
  Entries().push_back({Entry::Kind::Vibrate, 0});
  Log::Info("Haptics: vibrate (no vibration motor on this device)");
}

void Haptics::PerformHapticFeedback(int32_t feedbackConstant) {
  Entries().push_back({Entry::Kind::Feedback, feedbackConstant});
  Log::Info("Haptics: feedback " + std::to_string(feedbackConstant) + " (no vibration motor on this device)");
}

std::vector<Haptics::Entry> Haptics::Journal() { return Entries(); }
void Haptics::ClearJournal() { Entries().clear(); }

}  // namespace platform
