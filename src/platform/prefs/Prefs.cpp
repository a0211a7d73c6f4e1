#include "platform/prefs/Prefs.h"

#include <utility>

#include "platform/prefs/MemoryPrefsStore.h"

namespace platform {

namespace {

std::unique_ptr<PrefsStore>& Installed() {
  static std::unique_ptr<PrefsStore> store = std::make_unique<MemoryPrefsStore>();
  return store;
}

}  // namespace

PrefsStore& Prefs::Instance() { return *Installed(); }

void Prefs::Install(std::unique_ptr<PrefsStore> store) {
  if (!store) store = std::make_unique<MemoryPrefsStore>();
  // The old store is destroyed only after the new one is in place, so nothing it does while
  // going away can reach a half-replaced store.
  std::unique_ptr<PrefsStore> previous = std::exchange(Installed(), std::move(store));
  previous.reset();
}

void Prefs::Reset() { Install(nullptr); }

}  // namespace platform
