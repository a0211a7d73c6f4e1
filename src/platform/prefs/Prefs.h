#pragma once
// The process-wide preferences store, used by the game like a static key-value store. Until the
// app installs the file-backed store it is an in-memory one, so code and tests work without set-up.

#include <memory>

#include "platform/prefs/PrefsStore.h"

namespace platform {

class Prefs {
 public:
  static PrefsStore& Instance();
  // Replaces the store (the previous one is destroyed, which saves it if it persists);
  // nullptr installs a fresh in-memory store.
  static void Install(std::unique_ptr<PrefsStore> store);
  // A fresh, empty in-memory store (process-wide reset for tests).
  static void Reset();
};

}  // namespace platform
