#pragma once
// The second analytics SDK's connector, started once by the game's main controller.

namespace ZorbitFirebase {

class ZorFirebaseController {
 public:
  // Least form: marks the connector started; the second analytics connector builds the SDK check and events.
  static void Initialize() { initialized_ = true; }
  static bool IsInitialized() { return initialized_; }

 private:
  static inline bool initialized_ = false;
};

}  // namespace ZorbitFirebase
