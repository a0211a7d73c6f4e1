#pragma once
// Wires the GM client to the common screens: the update-required popup when the server demands
// a newer version, and the tracking pre-prompt when the tracking-consent hook asks for it (after
// the open overlay, if any, has closed). Initialize runs once when the application loads.

namespace ZorbitTemplates {

class CommonUiController {
 public:
  static void Initialize();
  // Undoes Initialize and forgets a waiting request (for tests).
  static void Reset();

 private:
  static void OnUpdateRequired();
  static void OnIDFACustomUiAuthorizationInitiated(bool openedAtStart, bool isInitial);
  static void OpenPrePrompt();

  static inline bool _openedAtStart = false;
  static inline bool _isInitial = false;
};

}  // namespace ZorbitTemplates
