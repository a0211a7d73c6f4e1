#pragma once
// The remote-settings provider: owns the settings in force, tells every remote variable when
// settings arrive, and decides when the settings count as initialised (which opens the GM host's
// start-up gate one fixed step later).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/log/ZorLog.h"
#include "platform/core/Event.h"

namespace ZorbitGM::RemoteSettings {

class ZorRemoteSettingsProvider : public std::enable_shared_from_this<ZorRemoteSettingsProvider> {
 public:
  // Raised one fixed time step after each SetRemoteSettingsReceived.
  platform::Event<bool> Initialized;
  // Raised at once by each SetRemoteSettingsReceived; every remote variable listens.
  platform::Event<bool> RemoteSettingsReceived;
  ZorbitLog::ZorLog Log{"ZorRemoteSettingsProvider", ZorbitLog::DebugLevels::Info};
  // True from the first delayed step of SetRemoteSettingsReceived on; never cleared.
  bool IsInitialized = false;
  // True while a settings map is in force (received now or taken from the stored copy).
  bool IsRemoteSettingsReceived = false;

  // The key of the delayed initialisation step.
  static constexpr const char* kInitializationKey = "gmRemoteSettingsInitialization";

  ZorRemoteSettingsProvider() = default;
  ZorRemoteSettingsProvider(const ZorRemoteSettingsProvider&) = delete;
  ZorRemoteSettingsProvider& operator=(const ZorRemoteSettingsProvider&) = delete;
  virtual ~ZorRemoteSettingsProvider() = default;

  virtual bool HasKey(const std::string& key) = 0;
  virtual int32_t GetInt(const std::string& key, int32_t defaultValue) = 0;
  virtual float GetFloat(const std::string& key, float defaultValue) = 0;
  virtual bool GetBool(const std::string& key, bool defaultValue) = 0;
  virtual std::string GetString(const std::string& key, std::string defaultValue) = 0;

  // Runs the action now when initialised, else once at the next Initialized (whatever its
  // argument), then forgets it.
  void DoAfterInitialized(std::function<void()> action);

  // Puts the decision in force: variables update now, Initialized follows one fixed step later
  // in game time.
  void SetRemoteSettingsReceived(bool isSuccess);
};

}  // namespace ZorbitGM::RemoteSettings
