#pragma once
// The scene component that hosts the GM client. It creates the client when it is created, starts
// the handshake before its first frame, and owns the start-up gate (IsInitialized /
// DoAfterInitialized), which opens as soon as the remote settings are known: received, taken
// from the stored copy, or known to be absent. It also turns the application's pause, focus and
// quit callbacks into static events, and raises UpdateRequired when the server asks for a newer
// app.
//
// The game id and the secret key are host settings (platform::HostSettings), read at the start
// step; they are never fields of the scene file, so no scene holds a secret.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "framework/log/SingletonBehaviour.h"
#include "framework/log/ZorLog.h"
#include "gm/client/ZorGmGameSettings.h"
#include "gm/remote_settings/RemoteVariable.h"
#include "platform/core/Event.h"

namespace ZorbitGM {

class ZorGmControllerBase : public ZorbitUtils::SingletonBehaviour<ZorGmControllerBase> {
 public:
  static inline platform::Event<> Initialized;
  static inline platform::Event<bool> PauseStateChanged;
  static inline platform::Event<bool> FocusStateChanged;
  static inline platform::Event<> ApplicationQuit;
  static inline platform::Event<> UpdateRequired;
  static inline platform::Event<int32_t, int32_t> ResolutionChanged;

  // Set in the editor: the app store id (iPhone) and the persistent-progress switch.
  ZorbitGM::GameSettings GameSettings;
  // The game's id on the GM server as set on the scene's host object; the host settings'
  // id, when given, wins. The secret key is never a scene field (the repository holds no secret).
  int32_t GameId = 0;
  RemoteSettings::RemoteBool IdfaAuthenticationOnInitialize{"idfaAuthenticationOnInitialize", true};
  ZorbitLog::ZorLog Log{"ZorGmControllerBase", ZorbitLog::DebugLevels::Debug};

  // The start-up gate.
  static bool IsInitialized() { return isInitialized_; }
  // Runs the action now when the gate is open; otherwise at the gate's opening.
  static void DoAfterInitialized(std::function<void()> action);
  // Whether the server's minimum client version is above this app's; nothing before a handshake
  // has succeeded.
  std::optional<bool> IsUpdateRequired();

  // Kept for the developers' debug options.
  static bool IsCustomBuildNumberUsageForced();
  static void SetIsCustomBuildNumberUsageForced(bool value);
  static float CustomBuildNumber();
  static void SetCustomBuildNumber(float value);

  bool IsFirstFrame() const { return firstFrame_; }

  // Process-wide reset for tests.
  static void ResetStatics();

 protected:
  void OnAwake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;
  // Live tuning applied a quality setting (normally 1 to 10): the screen resolution becomes
  // (quality + 8) / 18 of the size tuning began with.
  virtual void OnQualitySettingsApplied(int32_t quality);

 private:
  static void SetIsInitialized(bool value);
  void AfterGate();

  bool firstFrame_ = false;
  static inline bool isInitialized_ = false;
  platform::EventToken qualityToken_;
};

}  // namespace ZorbitGM

namespace ZorbitGames {

// The component placed in the first scene.
class ZorGmController : public ZorbitGM::ZorGmControllerBase {
 protected:
  void OnAwake() override { ZorGmControllerBase::OnAwake(); }
  void OnApplicationPause(bool paused) override { ZorGmControllerBase::OnApplicationPause(paused); }
  void OnApplicationFocus(bool hasFocus) override { ZorGmControllerBase::OnApplicationFocus(hasFocus); }
  void OnQualitySettingsApplied(int32_t quality) override { ZorGmControllerBase::OnQualitySettingsApplied(quality); }
};

}  // namespace ZorbitGames
