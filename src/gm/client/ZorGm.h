#pragma once
// The static client of the GM server: one start-up handshake ("/initialize") that identifies the
// device and receives the player id, the A-B test assignment, the game settings, the server time
// and the remote settings; retried every 10 seconds of real time until it succeeds. Every later
// report is a form post built on CreateRequest and sent to ZorGmTrackerUrl() + an endpoint.
//
// The server's base URL, the game id and the secret key are host settings (platform::HostSettings),
// never constants. With no base URL the game plays offline: the handshake fails at once without
// any network traffic, and the remote settings fall back to the stored copy. The secret key
// travels only as a form field and never reaches a log line.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "framework/log/ZorLog.h"
#include "gm/client/ZorGmConfig.h"
#include "gm/client/ZorGmGameSettings.h"
#include "gm/client/ZorGmStatus.h"
#include "platform/core/Event.h"
#include "platform/net/FormData.h"
#include "platform/net/HttpClient.h"
#include "platform/routines/Routine.h"

namespace ZorbitGM {

namespace RemoteSettings {
class ZorRemoteSettingsProvider;
}
class ZorGmPlayerProperties;
class ZorGmReporting;

class ZorGm {
 public:
  using InitializedAction = std::function<void(const nlohmann::json& answerParameters, const ZorGmGameSettings&)>;

  // Raised once per successful handshake, before the status becomes Initialized.
  static inline platform::Event<const nlohmann::json&, const ZorGmGameSettings&> Initialized;
  static inline platform::Event<InitializationStatus> StatusChanged;
  static inline platform::Event<ServerTimeStatus> FetchServerTimeStatusChanged;
  // Never raised: sending player properties is not available yet.
  static inline platform::Event<> SentPlayerPropertyToGameMaster;

  // The session's player id; 0 until a handshake succeeds.
  static inline int64_t PlayerId = 0;
  // The platform id sent when the device is neither iPhone nor Android.
  static inline int32_t SimulatePlatform = 0;
  static constexpr double ClientApiVersion = 1.2;
  static constexpr float RetryInterval = 10.0f;
  static constexpr const char* GameSettingsKey = "gameSettings";
  static constexpr const char* ServerTimeKey = "serverTime";

  static ZorbitLog::ZorLog& Log();
  // The remote-settings provider, created on first use.
  static RemoteSettings::ZorRemoteSettingsProvider& RemoteSettings();
  static InitializationStatus Status();
  static ServerTimeStatus FetchServerTimeStatus();
  static ZorGmGameSettings& GameSettings();
  static ZorGmPlayerProperties& PlayerProperties();
  // The session and ad reports.
  static ZorGmReporting& Reporting();
  // The session configuration; empty until Initialize.
  static std::shared_ptr<ZorGmConfig> Config();
  static bool IsInitialized() { return PlayerId != 0; }
  // The GM server's base URL (a host setting; empty when none is configured).
  static std::string ZorGmBaseUrl();
  static std::string ZorGmTrackerUrl() { return ZorGmBaseUrl() + "/tracker"; }

  // Creates the client's session state (the GM host's creation step).
  static void Construct(ZorGmGameSettings gameSettings);
  // Starts the handshake (the host's start step and every retry).
  static void Initialize(std::shared_ptr<ZorGmConfig> config);

  // Runs the action now when a handshake has succeeded; otherwise once, at the next success.
  static void DoAfterInitialized(InitializedAction action);
  static void DoAfterInitialized(std::function<void()> action);

  // A form holding the three common fields: "clientApiVersion", "secretKey", "gameId".
  static platform::FormFields CreateRequest();
  // Posts a form to ZorGmTrackerUrl() + endpoint ("/initialize", ...).
  static std::shared_ptr<const platform::HttpOperation> PostToTracker(std::string_view endpoint,
                                                                       const platform::FormFields& form,
                                                                       std::optional<double> timeoutSeconds);

  // Opens the store page of the app (this build answers Android: the Android store's
  // app-details page for GameSettings().AppStoreId()). Refused for a missing or malformed id.
  static void OpenStorePage();
  // The page OpenStorePage opens; empty when the store id is not a valid one.
  static std::string StorePageUrl();
  // Store ids are letters, digits, '.', '_' and '-'.
  static bool IsValidStoreId(std::string_view id);

  // The server clock, in UTC milliseconds since the epoch.
  static void FetchServerDateTimeAsync(int32_t timeoutSeconds, bool forceFetch);
  static int64_t ServerTime();
  // Device UTC now corrected by the server's clock; MinUtcDateTime() until the server time is known.
  static int64_t ServerTimeNow();
  // 0001-01-01T00:00:00Z.
  static int64_t MinUtcDateTime() { return -62135596800000; }

  // Not available yet; always fails (on the main thread) with its error text.
  static void SendDeviceProperties(const std::string& deviceName, const std::string& deviceId,
                                   std::function<void(const std::string& error)> onFailed = {});
  static void SendPlayerProperty(int32_t id, const std::string& value,
                                 std::function<void(const std::string& error)> onFailed = {});

  // `text` with the secret key (plain and form-encoded) masked, for anything that is logged.
  static std::string Redact(std::string_view text);

  // Process-wide reset for tests (also registered with the scene's reset).
  static void Reset();

 private:
  static void SetStatus(InitializationStatus status);
  static void SetFetchServerTimeStatus(ServerTimeStatus status);
  static void SetServerTime(int64_t utcMs);
  static void StartStep();
  static void FailureStep(bool retry);
  static platform::NamedRoutine<"ZorGm::InitializeRoutine"> InitializeRoutine();
};

}  // namespace ZorbitGM
