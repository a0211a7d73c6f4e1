#pragma once
// The host settings: where the GM server is and how the game identifies itself to it. They are
// settings, never constants in code, and the repository holds no secret. Read once at start-up
// from the settings file (`$XDG_CONFIG_HOME/colony/settings.json`, or the file given with
// --settings) and from the environment, which wins:
//   COLONY_GM_BASE_URL, COLONY_GM_GAME_ID, COLONY_GM_SECRET_KEY, COLONY_ATTRIBUTION_DEV_KEY
// File keys: "gmBaseUrl" (text), "gmGameId" (whole number), "gmSecretKey" (text), and the
// attribution SDK's developer key "devKey" (22 letters and digits) in the "attribution" object.
// With no base URL the game plays offline. A missing file is normal; a bad file or a bad value is
// a clear error line and the default for what could not be read. The secret and developer keys'
// values never reach a log line.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

class HostSettings {
 public:
  std::string gmBaseUrl;  // no trailing '/'; empty: play offline
  int32_t gmGameId = 0;
  std::string gmSecretKey;
  std::string attributionDevKey;  // empty when none (or a malformed one) is given
  // The settings file's whole object (empty when there is none), for other modules' settings.
  nlohmann::json document = nlohmann::json::object();

  static bool IsValidDevKey(const std::string& key);

  bool HasServer() const { return !gmBaseUrl.empty(); }

  using Environment = std::function<std::optional<std::string>(const char* name)>;
  // Reads `file` and then the environment; never throws.
  static HostSettings Load(const std::string& file, const Environment& environment = ProcessEnvironment);
  // getenv; an unset or empty variable reads as nothing.
  static std::optional<std::string> ProcessEnvironment(const char* name);

  // The settings in force for the process (defaults until Install).
  static const HostSettings& Current();
  static void Install(HostSettings settings);
  // Back to defaults (process-wide reset for tests).
  static void Reset();
};

}  // namespace platform
