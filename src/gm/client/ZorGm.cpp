/*
 * Runs the session with the GM server; one process-wide state holds the configuration, settings,
 * clock offset and helper objects that the static methods share. Initialize waits for a
 * connection, StartStep starts the routine that posts the handshake, and the routine either
 * applies a fully checked answer and raises the events or goes through FailureStep, which can
 * schedule Initialize again. Construct and Reset destroy the reporting, tuning, progress and
 * property objects, so references taken from the accessors do not outlive those calls. The
 * connection, retry and server-time callbacks compare the generation they captured with the
 * current one.
 */
#include "gm/client/ZorGm.h"

#include <algorithm>

#include "framework/connectivity/InternetConnectionController.h"
#include "framework/timers/CoroutineController.h"
#include "gm/client/HandshakeAnswer.h"
#include "gm/client/ZorGmHelper.h"
#include "gm/client/ZorGmPlayerProperties.h"
#include "gm/live_tune/ZorGmLiveTune.h"
#include "gm/reporting/ZorGmPlayerProgress.h"
#include "gm/reporting/ZorGmReporting.h"
#include "gm/remote_settings/ZorGmRemoteSettings.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/device/UrlOpener.h"
#include "platform/net/HostSettings.h"
#include "platform/scene/Scene.h"
#include "platform/tasks/MainThread.h"

namespace ZorbitGM {
namespace {

using platform::NumberText;

// The helper pointers may be null at any time, and their accessors fill them on first use. The
// config is different: it stays null until Initialize supplies one, so code that can run earlier
// has to test it.
struct State {
  InitializationStatus status = InitializationStatus::NotStarted;
  ServerTimeStatus serverTimeStatus = ServerTimeStatus::NotStarted;
  // Set by FailureStep and cleared only by Reset; it gives every later handshake the longer
  // timeout.
  bool failedOnce = false;
  nlohmann::json answerParameters;  // null until a handshake succeeds
  ZorGmGameSettings gameSettings;
  std::unique_ptr<ZorGmPlayerProperties> playerProperties;
  std::unique_ptr<ZorGmReporting> reporting;
  std::shared_ptr<ZorGmLiveTune> liveTune;
  std::unique_ptr<ZorGmPlayerProgress> playerProgress;
  std::shared_ptr<RemoteSettings::ZorRemoteSettingsProvider> remoteSettings;
  std::shared_ptr<ZorGmConfig> config;
  int64_t serverTimeMs = 0;
  // Device clock minus server clock, so it is positive when the device runs ahead.
  int64_t serverClientDifferenceMs = 0;
  bool offlineNoted = false;
  // Changes at every reset, so that answers to requests of an earlier run are dropped.
  uint64_t generation = 0;
};

State& S() {
  static State state;
  return state;
}

// The variable exists for the side effect of its initializer, which hooks Reset into the scene
// reset; its value is not read.
const bool kResetRegistered = [] {
  platform::Scene::RegisterReset([] { ZorGm::Reset(); });
  return true;
}();

// "MM/dd/yyyy HH:mm:ss", the invariant general date form.
std::string GeneralDate(int64_t utcMs) {
  // Division truncates toward zero, so a negative time with a remainder needs one second less:
  // -1500 ms gives -1, then -2, the second that contains it.
  int64_t seconds = utcMs / 1000;
  if (utcMs % 1000 < 0) --seconds;
  const platform::Clock::Civil c = platform::Clock::ToCivil(seconds);
  auto two = [](int v) {
    std::string text = std::to_string(v);
    if (v < 10) text.insert(text.begin(), '0');
    return text;
  };
  std::string year = std::to_string(c.year);
  if (year.size() < 4) year.insert(0, 4 - year.size(), '0');
  return two(c.month) + "/" + two(c.day) + "/" + year + " " + two(c.hour) + ":" + two(c.minute) + ":" + two(c.second);
}

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
  if (what.empty()) return text;
  // The search resumes after the inserted text. Otherwise replacing "*" with "***" would find its
  // own output again and never end.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

// Posts the failure instead of calling it here, so the caller's function has returned its error
// through the main-thread queue and not from inside the call. An empty callback is accepted and
// ignored.
void FailLater(std::function<void(const std::string&)> onFailed, std::string error) {
  platform::MainThread::Post([onFailed = std::move(onFailed), error = std::move(error)] {
    if (onFailed) onFailed(error);
  });
}

}  // namespace

ZorbitLog::ZorLog& ZorGm::Log() {
  // Lives outside State, so the same log object survives Reset.
  static ZorbitLog::ZorLog log("ZorGm", ZorbitLog::DebugLevels::Debug);
  return log;
}

// Created on first use. Construct leaves this provider alone, unlike the other helpers; only Reset
// drops it.
RemoteSettings::ZorRemoteSettingsProvider& ZorGm::RemoteSettings() {
  if (!S().remoteSettings) S().remoteSettings = std::make_shared<RemoteSettings::ZorGmRemoteSettings>();
  return *S().remoteSettings;
}

InitializationStatus ZorGm::Status() { return S().status; }
ServerTimeStatus ZorGm::FetchServerTimeStatus() { return S().serverTimeStatus; }
ZorGmGameSettings& ZorGm::GameSettings() { return S().gameSettings; }
std::shared_ptr<ZorGmConfig> ZorGm::Config() { return S().config; }

ZorGmPlayerProperties& ZorGm::PlayerProperties() {
  if (!S().playerProperties) S().playerProperties = std::make_unique<ZorGmPlayerProperties>();
  return *S().playerProperties;
}

ZorGmReporting& ZorGm::Reporting() {
  if (!S().reporting) S().reporting = std::make_unique<ZorGmReporting>();
  return *S().reporting;
}

ZorGmLiveTune& ZorGm::LiveTune() {
  if (!S().liveTune) S().liveTune = std::make_shared<ZorGmLiveTune>();
  return *S().liveTune;
}

// Does not create the object, unlike LiveTune(), and does not keep it alive: the result is already
// expired when none exists.
std::weak_ptr<ZorGmLiveTune> ZorGm::ExistingLiveTune() { return S().liveTune; }

ZorGmPlayerProgress& ZorGm::PlayerProgress() {
  if (!S().playerProgress)
    S().playerProgress = std::make_unique<ZorGmPlayerProgress>(S().gameSettings.PersistentProgressEnabled);
  return *S().playerProgress;
}

std::string ZorGm::ZorGmBaseUrl() { return platform::HostSettings::Current().gmBaseUrl; }

void ZorGm::Construct(ZorGmGameSettings gameSettings) {
  State& s = S();
  PlayerId = 0;
  s.answerParameters = nullptr;
  s.status = InitializationStatus::NotStarted;  // set directly, without an event
  ZorbitCoroutine::CoroutineController::Reset();
  // Stored before the helpers are made, because the progress object below is given
  // PersistentProgressEnabled from these settings.
  s.gameSettings = std::move(gameSettings);
  // The previous ones go first: they unsubscribe from the events the new ones subscribe to.
  s.playerProgress.reset();
  s.liveTune.reset();
  s.reporting.reset();
  s.playerProperties = std::make_unique<ZorGmPlayerProperties>();
  s.reporting = std::make_unique<ZorGmReporting>();
  s.liveTune = std::make_shared<ZorGmLiveTune>();
  s.playerProgress = std::make_unique<ZorGmPlayerProgress>(s.gameSettings.PersistentProgressEnabled);
}

void ZorGm::Reset() {
  State& s = S();
  // Taken before the state is replaced: State{} puts the generation back to 0, and a late callback
  // that captured 0 would then match again.
  const uint64_t generation = s.generation + 1;
  // The provider and the reporters unsubscribe from the events below when they go.
  s.playerProgress.reset();
  s.liveTune.reset();
  s.reporting.reset();
  s = State{};
  ZorGmReporting::ResetStatics();
  s.generation = generation;
  PlayerId = 0;
  SimulatePlatform = 0;
  // Drops every remaining subscriber, including DoAfterInitialized actions still waiting for a
  // handshake; those will not run.
  Initialized.Clear();
  StatusChanged.Clear();
  FetchServerTimeStatusChanged.Clear();
  SentPlayerPropertyToGameMaster.Clear();
  ZorGmConfig::AdvertisingIdReceived.Clear();
}

void ZorGm::SetStatus(InitializationStatus status) {
  // Setting the same status again raises nothing. The field is written before the event, so a
  // listener that calls Status() sees the new value.
  if (S().status == status) return;
  S().status = status;
  StatusChanged.Raise(status);
}

void ZorGm::SetFetchServerTimeStatus(ServerTimeStatus status) {
  if (S().serverTimeStatus == status) return;
  S().serverTimeStatus = status;
  FetchServerTimeStatusChanged.Raise(status);
}

std::string ZorGm::Redact(std::string_view text) {
  std::string out(text);
  // With no config or an empty key there is nothing to hide, and the text comes back unchanged.
  if (!S().config || S().config->SecretKey.empty()) return out;
  const std::string& secret = S().config->SecretKey;
  // The key is replaced as written and then in its percent-encoded form, since a text that quotes
  // form data can hold the second: "a/b" would appear there as "a%2Fb".
  out = ReplaceAll(std::move(out), secret, "***");
  return ReplaceAll(std::move(out), platform::PercentEncode(secret), "***");
}

platform::FormFields ZorGm::CreateRequest() {
  platform::FormFields form;
  const auto& config = S().config;
  form.Add("clientApiVersion", NumberText::Shortest(ClientApiVersion));
  form.Add("secretKey", config ? config->SecretKey : std::string());
  form.Add("gameId", NumberText::Int(config ? config->GameId : 0));
  return form;
}

std::shared_ptr<const platform::HttpOperation> ZorGm::PostToTracker(std::string_view endpoint,
                                                                    const platform::FormFields& form,
                                                                    std::optional<double> timeoutSeconds) {
  return platform::Http::PostForm(ZorGmTrackerUrl() + std::string(endpoint), form, timeoutSeconds);
}

// ---- the handshake ----

void ZorGm::Initialize(std::shared_ptr<ZorGmConfig> config) {
  // A scheduled retry also enters here, so one that fires after another attempt has succeeded ends
  // at this test.
  if (IsInitialized()) {
    Log().Warning("Already initialized!", "Initialize");
    return;
  }
  S().config = std::move(config);
  if (!S().config) return;
  // Without a server there is nothing to identify to: the handshake fails at once (offline).
  if (S().config->GameId == 0 && !ZorGmBaseUrl().empty()) {
    Log().Error("Please change default gameId to a valid value!");
    platform::Log::Error("The GM game id is 0 (set gmGameId or COLONY_GM_GAME_ID); running on the stored settings.");
    // Reported as a failure, not retried: a retry could not succeed, and the remote settings
    // fall back to the stored copy so the start-up gate opens.
    FailureStep(/*retry=*/false);
    return;
  }
  if (!ZorbitUtils::InternetConnectionController::HasConnection()) SetStatus(InitializationStatus::WaitingToConnectInternet);
  // The connection may come much later, so the callback carries the generation and does nothing if
  // a Reset happened in between.
  const uint64_t generation = S().generation;
  ZorbitUtils::InternetConnectionController::DoAfterConnectionAvailable([generation] {
    if (S().generation == generation) StartStep();
  });
}

void ZorGm::StartStep() {
  Log().Debug("Initialization is started");
  SetStatus(InitializationStatus::Initializing);
  ZorbitCoroutine::CoroutineController::StartCoroutine(InitializeRoutine());
}

void ZorGm::FailureStep(bool retry) {
  S().failedOnce = true;
  if (retry) {
    // The retry reuses the config of this attempt, held by the shared pointer until the timer
    // fires.
    std::shared_ptr<ZorGmConfig> config = S().config;
    const uint64_t generation = S().generation;
    ZorbitCoroutine::CoroutineController::DoAfterGivenTime(RetryInterval, [config, generation] {
      if (S().generation == generation) Initialize(config);
    });
  }
  // Raised last, so the retry is already scheduled when listeners hear of the failure. If one of
  // them calls Reset, the changed generation cancels that retry.
  SetStatus(InitializationStatus::Failed);
}

platform::NamedRoutine<"ZorGm::InitializeRoutine"> ZorGm::InitializeRoutine() {
  if (IsInitialized()) {
    Log().Warning("Already initialized!", "InitializeRoutine");
    co_return;
  }
  // The local pointer keeps this config alive and the same across the suspensions below, even if
  // another Initialize replaces the one in the state.
  std::shared_ptr<ZorGmConfig> config = S().config;
  if (ZorGmBaseUrl().empty()) {
    // Each retry without a server comes back to this branch, and the flag keeps the log to one
    // line until Reset.
    if (!S().offlineNoted) {
      S().offlineNoted = true;
      platform::Log::Info("No GM server is configured; the game plays offline.");
    }
    FailureStep(/*retry=*/true);
    co_return;
  }
  if (config->PlatformId() == 1) {
    // iPhone only: wait for the advertising id, at most 5 seconds of game time.
    double remaining = 5.0;
    // The loop ends at whichever comes first, the id or the used-up time. At 60 frames a second,
    // 5.0 lasts about 300 frames; when time runs out the handshake goes on with whatever
    // AdvertisingId() gives.
    while (!config->IsAdvertisingIdReceived && remaining > 0) {
      co_yield platform::NextFrame();
      remaining -= platform::Time::deltaTime();
    }
  }

  const std::string advertisingId = config->AdvertisingId();
  const int32_t userAge = config->UserAge();
  Log().Debug("Initialize: \nGameId: " + NumberText::Int(config->GameId) +
              "\nPlatform: " + NumberText::Int(config->PlatformId()) + "\nDeviceId: " + config->DeviceId +
              "\nAdvertisingId: " + advertisingId + "\nUserAge: " + NumberText::Int(userAge) +
              "\nLanguage: " + config->Language + "\nDeviceModel: " + config->DeviceModel +
              "\nDeviceOs: " + config->DeviceOs);

  platform::FormFields form = CreateRequest();
  form.Add("platform", NumberText::Int(config->PlatformId()));
  form.Add("environment", NumberText::Int(config->Environment()));
  form.Add("deviceId", config->DeviceId);
  form.Add("userAge", NumberText::Int(userAge));
  form.Add("lang", config->Language);
  form.Add("deviceModel", config->DeviceModel);
  form.Add("deviceOs", config->DeviceOs);
  form.Add("clientVersion", NumberText::Shortest(config->ClientVersion()));
  form.Add("locale", config->Locale());
  // Remembers what this request really carried. An id that arrives while the answer is awaited is
  // not in the form and must not be marked as updated further down.
  const bool sentAdvertiserId = !advertisingId.empty();
  if (sentAdvertiserId) form.Add("advertiserId", advertisingId);

  Log().Debug("Sending INITIALIZATION request to server: " + ZorGmTrackerUrl());
  double timeout = 5;
  // The first attempt waits up to 5 seconds; any attempt after a failure shows the retrying status
  // and waits up to 10.
  if (S().failedOnce) {
    SetStatus(InitializationStatus::RetryingToSolveConnectionProblems);
    timeout = 10;
  }
  auto operation = PostToTracker("/initialize", form, timeout);
  // Made before the co_yield: GCC 12 may destroy a temporary inside a co_yield expression twice.
  platform::Wait answered = platform::WaitFor(operation);
  co_yield std::move(answered);
  // The result is a reference into the operation, which stays alive because the routine holds its
  // shared pointer to the end.
  const platform::HttpResult& result = operation->Result();
  Log().Debug("Received initialization response.");

  // Everything is read and checked before anything is applied: an answer with one bad field
  // leaves the session as it was, so the retry runs.
  nlohmann::json answer;
  std::optional<HandshakeAnswer> read;
  std::string why;
  // The tests run left to right, so Read sees the answer only after a completed request, a 200
  // status and a successful GetServerResult. If one of those fails, the reason stays empty and
  // only the general warning is logged.
  if (result.Completed() && result.status == 200 && ZorGmHelper::GetServerResult(result.body, answer, Redact))
    read = HandshakeAnswer::Read(answer, &why);
  if (!read) {
    Log().Warning("Initialization FAILED!\nresponseCode: " + NumberText::Int(result.status) +
                  "\nerror: " + Redact(result.error) + "\ntext: " + Redact(result.body));
    if (!why.empty()) Log().Debug("The answer is not usable: " + Redact(why));
    FailureStep(/*retry=*/true);
    co_return;
  }
  // A bad store id does not fail the handshake. It is taken out before CopyFrom, so the bad value
  // does not reach the session's settings.
  if (read->gameSettings.appStoreId && !read->gameSettings.appStoreId->empty() &&
      !IsValidStoreId(*read->gameSettings.appStoreId)) {
    platform::Log::Warning("The server's \"appStoreId\" is not a valid store id; it is ignored.");
    read->gameSettings.appStoreId.reset();
  }

  // Nothing can be refused from here on. The order matters: player id, test group, settings and
  // clock are all in place before the first Initialized listener runs.
  State& s = S();
  s.answerParameters = std::move(answer);
  PlayerId = read->playerId;
  // Testing the id alone is enough, because Read gives either both values of the pair or neither.
  if (read->abTestId) {
    config->AbTestId = *read->abTestId;
    config->AbTestGroup = *read->abTestGroup;
  }
  if (sentAdvertiserId) config->SetIsAdvertisingIdUpdated(true);
  s.gameSettings.CopyFrom(read->gameSettings);
  if (read->serverTimeMs) {
    // The offset is set before the status, because the status is what lets ServerTimeNow use it
    // and what tells listeners that the time is there.
    SetServerTime(*read->serverTimeMs);
    SetFetchServerTimeStatus(ServerTimeStatus::Initialized);
  }
  // Listeners of this event run before the status changes, so Status() still gives the earlier
  // value while they run.
  Initialized.Raise(s.answerParameters, s.gameSettings);
  SetStatus(InitializationStatus::Initialized);
  Log().Debug("Initialization to GM server completed! PlayerId: " + NumberText::Int(PlayerId), "InitializeRoutine");
}

void ZorGm::DoAfterInitialized(InitializedAction action) {
  // After a successful handshake the action runs at once, inside this call; otherwise it waits for
  // the Initialized event and runs once.
  if (IsInitialized()) {
    if (action) action(S().answerParameters, S().gameSettings);
    return;
  }
  // The token is known only after Subscribe returns, but the handler needs it to unsubscribe. Both
  // share it through the pointer, which is filled before the event is raised.
  auto token = std::make_shared<platform::EventToken>();
  *token = Initialized.Subscribe([token, action = std::move(action)](const nlohmann::json&, const ZorGmGameSettings&) {
    Initialized.Unsubscribe(*token);
    if (action) action(S().answerParameters, S().gameSettings);
  });
}

void ZorGm::DoAfterInitialized(std::function<void()> action) {
  DoAfterInitialized(InitializedAction([action = std::move(action)](const nlohmann::json&, const ZorGmGameSettings&) {
    // The wrapper itself is never empty, so an empty action has to be caught here and not by the
    // overload it is passed to.
    if (action) action();
  }));
}

// ---- store page ----

bool ZorGm::IsValidStoreId(std::string_view id) {
  // The id is put into a URL unescaped, so only characters that need no escaping there are let
  // through: "com.example.game" passes, "a&b" and an empty id do not.
  return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
           return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
                  c == '-';
         });
}

std::string ZorGm::StorePageUrl() {
  const std::string id = S().gameSettings.AppStoreId();
  // The id is tested again here because the settings may hold one that did not come through the
  // handshake's check. An empty result tells OpenStorePage to warn and open nothing.
  if (!IsValidStoreId(id)) return {};
  if (platform::Device::Platform() == platform::DevicePlatform::Android)
    return "https://play.google.com/store/apps/details?id=" + id;
  return "https://apps.apple.com/app/id" + id;
}

void ZorGm::OpenStorePage() {
  const std::string url = StorePageUrl();
  if (url.empty()) {
    platform::Log::Warning("The store page cannot be opened: the app store id is missing or not valid.");
    return;
  }
  platform::UrlOpener::Open(url, /*httpsOnly=*/true);
}

// ---- the server clock ----

void ZorGm::SetServerTime(int64_t utcMs) {
  State& s = S();
  s.serverTimeMs = utcMs;
  // With the device at 10000 ms and the server at 7000 the difference is 3000. When the device
  // reads 12000, ServerTimeNow gives 9000.
  s.serverClientDifferenceMs = platform::Clock::UtcNowMs() - utcMs;
  const int64_t now = platform::Clock::UtcNowMs() - s.serverClientDifferenceMs;
  Log().Info("Server Time is set to " + GeneralDate(now) + " Time Difference is " +
             NumberText::Shortest(static_cast<double>(s.serverClientDifferenceMs) / 1000.0));
}

// The time as last received, which does not advance; 0 until one arrives. ServerTimeNow gives the
// running clock.
int64_t ZorGm::ServerTime() { return S().serverTimeMs; }

int64_t ZorGm::ServerTimeNow() {
  // A forced fetch puts the status back to Initializing, so callers get MinUtcDateTime until the
  // new answer arrives, and after a failed one too, though the old offset is still stored.
  if (S().serverTimeStatus != ServerTimeStatus::Initialized) return MinUtcDateTime();
  return platform::Clock::UtcNowMs() - S().serverClientDifferenceMs;
}

void ZorGm::FetchServerDateTimeAsync(int32_t timeoutSeconds, bool forceFetch) {
  const ServerTimeStatus status = S().serverTimeStatus;
  // One request at a time: a call during a fetch is dropped even with forceFetch, which only
  // allows repeating a finished one. After a failure a plain call fetches again.
  if (status == ServerTimeStatus::Initializing || (status == ServerTimeStatus::Initialized && !forceFetch)) return;
  SetFetchServerTimeStatus(ServerTimeStatus::Initializing);
  const uint64_t generation = S().generation;
  std::optional<double> timeout;
  // Zero or a negative number leaves the timeout unset, so the request is sent without a limit of
  // its own from here.
  if (timeoutSeconds > 0) timeout = timeoutSeconds;
  platform::Http::Get(ZorGmBaseUrl() + "/getServerTime", {{"Content-Type", "application/json"}}, timeout,
                      [generation](const platform::HttpResult& result) {
                        // An answer to a request made before a Reset must not set the clock or
                        // status of the new run.
                        if (S().generation != generation) return;
                        if (!result.Completed() || result.status < 200 || result.status > 299) {
                          std::string error = result.Completed() ? "HTTP " + NumberText::Int(result.status) : result.error;
                          Log().Error("Failed to connect server time endpoint " + Redact(error));
                          SetFetchServerTimeStatus(ServerTimeStatus::Failed);
                          return;
                        }
                        // Parsing without exceptions gives a discarded value for malformed text.
                        // That is not an object, so it ends in the same failure as a missing
                        // timestamp.
                        nlohmann::json body = nlohmann::json::parse(result.body, nullptr, false);
                        std::optional<int64_t> ms;
                        if (body.is_object() && body.contains("timestamp"))
                          ms = NumberText::ParseInt64(ZorGmHelper::TextOf(body["timestamp"]));
                        if (!ms) {
                          Log().Error("Failed to parse unix millie seconds while trying to get date time from server!");
                          SetFetchServerTimeStatus(ServerTimeStatus::Failed);
                          return;
                        }
                        // Same order as in the handshake: offset first, then the status that makes
                        // it usable.
                        SetServerTime(*ms);
                        SetFetchServerTimeStatus(ServerTimeStatus::Initialized);
                      });
}

// ---- not available yet ----

void ZorGm::SendDeviceProperties(const std::string&, const std::string&, std::function<void(const std::string&)> onFailed) {
  // Sends nothing; both texts are ignored and the caller always gets this failure, after the call
  // has returned.
  FailLater(std::move(onFailed),
            "Do not use this function, waiting for end-point url and implementation is not ready yet!");
}

void ZorGm::SendPlayerProperty(int32_t, const std::string&, std::function<void(const std::string&)> onFailed) {
  FailLater(std::move(onFailed), "SendPlayerProperty is not ready for production yet, use it on Local mode.");
}

}  // namespace ZorbitGM
