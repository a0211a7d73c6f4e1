#pragma once
// The tracking-consent hook: the one place where the game would ask the operating system for
// permission to track the user for advertising. This system needs no such permission: the status
// stays NotNecessary, nothing is ever prompted, and every caller learns at once that no prompt is
// needed. The events, remote switches and stored counters are the interface other modules use.

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/log/ZorLog.h"
#include "gm/remote_settings/RemoteVariable.h"
#include "platform/core/Event.h"

namespace ZorbitGM::Models {

enum class IDFAAuthorizationStatus : int32_t {
  NotNecessary = -1,
  NotDetermined = 0,
  Restricted = 1,
  Denied = 2,
  Authorized = 3,
};

}  // namespace ZorbitGM::Models

namespace ZorbitGM {

class ZorGmIDFAController {
 public:
  // The user answered the platform prompt; never raised on this system.
  static inline platform::Event<Models::IDFAAuthorizationStatus> AuthorizationStatusChanged;
  // Asks the screens to show the custom pre-prompt overlay.
  static inline platform::Event<bool, bool> IDFACustomUiAuthorizationInitiated;
  // The platform prompt is being shown; never raised on this system.
  static inline platform::Event<bool, bool, int32_t> IDFANativeUiAuthorizationInitiated;

  static constexpr const char* RequestedKey = "idfaAuthorizationRequested";
  static constexpr const char* TotalTryKey = "idfaAuthorizationTotalTryCount";
  static constexpr const char* InGameInitialShownKey = "idfaAuthorizationInGameInitialShown";

  static inline Models::IDFAAuthorizationStatus IDFAAuthorizationStatus = Models::IDFAAuthorizationStatus::NotNecessary;

  static ZorbitLog::ZorLog& Log();

  // Creates the four remote variables (the load-time initialiser after the first scene; also
  // done on first use).
  static void Initialize();
  static const RemoteSettings::RemoteInt& Interval();
  static const RemoteSettings::RemoteInt& InitialThreshold();
  static const RemoteSettings::RemoteBool& Enabled();
  static const RemoteSettings::RemoteBool& WithCustomUi();

  static void TryToInitiateAuthorization(bool overrideInterval, bool atStart, std::function<void()> callback);
  // Writes "Request Authorization is ONLY avaliable in iOS" and answers false.
  static bool IsAuthorizationNeeded();
  // Runs the stored callback, if any, and clears it.
  static void ExecuteCallback();
  static void RequestAuthorization(bool atStart, bool isInitial);
  static void TriggerRequestAuthorization(bool atStart, bool isInitial);

  static bool IDFAAuthorizationRequested();
  static void SetIDFAAuthorizationRequested(bool value);
  static bool IDFAAuthorizationInGameInitialShown();
  static void SetIDFAAuthorizationInGameInitialShown(bool value);
  static int32_t IDFAAuthorizationTotalTryCount();
  static void SetIDFAAuthorizationTotalTryCount(int32_t value);

  // Process-wide reset for tests.
  static void Reset();
};

}  // namespace ZorbitGM
