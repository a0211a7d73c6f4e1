/*
 * Both calls append to one process-wide list, which grows until ClearJournal empties it; Journal
 * hands out a copy, so later calls don't change what a caller holds.
 */
#include "platform/device/Haptics.h"

namespace platform {
namespace {

std::vector<Haptics::Entry>& Entries() {
  static std::vector<Haptics::Entry> entries;
  return entries;
}

}  // namespace

void Haptics::Vibrate() {
  Entries().push_back({Entry::Kind::Vibrate, 0});
}

void Haptics::PerformHapticFeedback(int32_t feedbackConstant) {
  Entries().push_back({Entry::Kind::Feedback, feedbackConstant});
}

std::vector<Haptics::Entry> Haptics::Journal() { return Entries(); }
void Haptics::ClearJournal() { Entries().clear(); }

}  // namespace platform
