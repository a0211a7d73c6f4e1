/*
 * Answers tracking-consent requests on a system that has no such prompt.
 * TryToInitiateAuthorization stores a callback and runs it before returning, while
 * TriggerRequestAuthorization either raises the custom overlay event or goes on to
 * RequestAuthorization. The remote variables and the pending callback share one process-wide
 * state; the request flags and the try count live in the stored preferences.
 */
#include "gm/client/ZorGmIDFAController.h"

#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"

namespace ZorbitGM {
namespace {

struct Variables {
  RemoteSettings::RemoteInt interval{"idfaAuthorizationInterval", 3};
  RemoteSettings::RemoteInt initialThreshold{"idfaAuthorizationInitialThreshold", 1};
  RemoteSettings::RemoteBool enabled{"idfaAuthorizationEnabled", true};
  RemoteSettings::RemoteBool withCustomUi{"idfaAuthorizationWithCustomUi", false};
};

struct State {
  std::unique_ptr<Variables> variables;
  std::function<void()> callback;
};

// A function-local static is built on first use, so it does not depend on the order in which
// source files are initialised.
State& S() {
  static State state;
  return state;
}

// Builds the variables on first use and again after a Reset. References taken from them are valid
// only until the next Reset.
Variables& Vars() {
  if (!S().variables) S().variables = std::make_unique<Variables>();
  return *S().variables;
}

// Exists for its initialiser, which registers the reset while the program's statics are being set
// up.
const bool kResetRegistered = [] {
  platform::Scene::RegisterReset([] { ZorGmIDFAController::Reset(); });
  return true;
}();

}  // namespace

ZorbitLog::ZorLog& ZorGmIDFAController::Log() {
  static ZorbitLog::ZorLog log("ZorGmIDFAController", ZorbitLog::DebugLevels::Debug);
  return log;
}

void ZorGmIDFAController::Initialize() { Vars(); }
const RemoteSettings::RemoteInt& ZorGmIDFAController::Interval() { return Vars().interval; }
const RemoteSettings::RemoteInt& ZorGmIDFAController::InitialThreshold() { return Vars().initialThreshold; }
const RemoteSettings::RemoteBool& ZorGmIDFAController::Enabled() { return Vars().enabled; }
const RemoteSettings::RemoteBool& ZorGmIDFAController::WithCustomUi() { return Vars().withCustomUi; }

void ZorGmIDFAController::TryToInitiateAuthorization(bool, bool, std::function<void()> callback) {
  // Replaces a callback that is still waiting; the replaced one is never run.
  S().callback = std::move(callback);
  IsAuthorizationNeeded();
  ExecuteCallback();
}

bool ZorGmIDFAController::IsAuthorizationNeeded() {
  Log().Debug("Request Authorization is ONLY avaliable in iOS");
  return false;
}

void ZorGmIDFAController::ExecuteCallback() {
  // The callback is taken out and the slot emptied before the call, so it runs once, and a new
  // callback stored from inside it is not wiped afterwards.
  std::function<void()> callback = std::move(S().callback);
  S().callback = nullptr;
  if (callback) callback();
}

void ZorGmIDFAController::RequestAuthorization(bool, bool) {
  // The stored flag lets one request through; later calls end here, even after a restart. When the
  // remote switch is off the flag is not written, so a later call can still pass.
  if (!Enabled() || IDFAAuthorizationRequested()) return;
  SetIDFAAuthorizationRequested(true);
  IsAuthorizationNeeded();
}

void ZorGmIDFAController::TriggerRequestAuthorization(bool atStart, bool isInitial) {
  if (!WithCustomUi()) {
    RequestAuthorization(false, false);
    return;
  }
  // The request flag is not set on this path; only RequestAuthorization sets it.
  IDFACustomUiAuthorizationInitiated.Raise(atStart, isInitial);
}

bool ZorGmIDFAController::IDFAAuthorizationRequested() { return platform::Prefs::Instance().GetInt(RequestedKey, 0) == 1; }
void ZorGmIDFAController::SetIDFAAuthorizationRequested(bool value) {
  platform::Prefs::Instance().SetInt(RequestedKey, value ? 1 : 0);
}
bool ZorGmIDFAController::IDFAAuthorizationInGameInitialShown() {
  return platform::Prefs::Instance().GetInt(InGameInitialShownKey, 0) == 1;
}
void ZorGmIDFAController::SetIDFAAuthorizationInGameInitialShown(bool value) {
  platform::Prefs::Instance().SetInt(InGameInitialShownKey, value ? 1 : 0);
}
int32_t ZorGmIDFAController::IDFAAuthorizationTotalTryCount() { return platform::Prefs::Instance().GetInt(TotalTryKey, 0); }
void ZorGmIDFAController::SetIDFAAuthorizationTotalTryCount(int32_t value) {
  platform::Prefs::Instance().SetInt(TotalTryKey, value);
}

// The stored preferences are left alone, so an earlier request still counts after a reset.
void ZorGmIDFAController::Reset() {
  S().variables.reset();
  S().callback = nullptr;
  IDFAAuthorizationStatus = Models::IDFAAuthorizationStatus::NotNecessary;
  AuthorizationStatusChanged.Clear();
  IDFACustomUiAuthorizationInitiated.Clear();
  IDFANativeUiAuthorizationInitiated.Clear();
}

}  // namespace ZorbitGM
