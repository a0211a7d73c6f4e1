/*
 * Drives the GM client from the life cycle of a scene component. OnAwake builds the client's
 * session state and listens for quality changes; Start creates the configuration, starts the
 * handshake and waits for the remote settings, whose arrival opens a static gate, isInitialized_.
 * Once the gate is open, AfterGate runs the authorization step and the minimum-version check. The
 * gate and the events are static and thus shared by all instances, while the first-frame flag and
 * the quality subscription belong to one component. Pause and focus changes are passed on only
 * after the first fixed update.
 */
#include "gm/client/ZorGmControllerBase.h"

#include <algorithm>

#include "framework/connectivity/InternetConnectionController.h"
#include "framework/timers/CoroutineController.h"
#include "gm/client/ZorGm.h"
#include "gm/client/ZorGmIDFAController.h"
#include "gm/live_tune/ZorGmLiveTune.h"
#include "gm/remote_settings/ZorRemoteSettingsProvider.h"
#include "platform/core/NumberText.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/input/Screen.h"
#include "platform/net/HostSettings.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"

namespace ZorbitGames {

// Both fields are declared in the base class, so their member pointers are cast to the derived
// component type being registered.
COLONY_COMPONENT(ZorGmController, "ZorbitGames", [](auto& f) {
  f.Field("GameSettings", static_cast<ZorbitGM::GameSettings ZorGmController::*>(
                              &ZorbitGM::ZorGmControllerBase::GameSettings));
  f.Field("GameId", static_cast<int32_t ZorGmController::*>(&ZorbitGM::ZorGmControllerBase::GameId));
});

}  // namespace ZorbitGames

namespace ZorbitGM {
namespace {

// The constant exists only so that its initializer runs and registers the reset.
const bool kResetRegistered = [] {
  platform::Scene::RegisterReset([] { ZorGmControllerBase::ResetStatics(); });
  return true;
}();

const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

void ZorGmControllerBase::ResetStatics() {
  // Written directly and not through SetIsInitialized, so a reset does not raise Initialized to
  // subscribers about to be dropped.
  isInitialized_ = false;
  Initialized.Clear();
  PauseStateChanged.Clear();
  FocusStateChanged.Clear();
  ApplicationQuit.Clear();
  UpdateRequired.Clear();
  ResolutionChanged.Clear();
}

void ZorGmControllerBase::SetIsInitialized(bool value) {
  if (isInitialized_ == value) return;
  // Set before the event, because the handlers made by DoAfterInitialized read the flag to decide
  // whether to unsubscribe.
  isInitialized_ = value;
  Initialized.Raise();
}

void ZorGmControllerBase::DoAfterInitialized(std::function<void()> action) {
  if (isInitialized_) {
    if (action) action();
    return;
  }
  // Subscribe returns the token only after the handler has been built, so the handler holds a
  // shared slot that is filled in afterwards. Capturing the token by value would keep the
  // unassigned one, and the handler could not remove itself.
  auto token = std::make_shared<platform::EventToken>();
  *token = Initialized.Subscribe([token, action = std::move(action)] {
    if (action) action();
    if (isInitialized_) Initialized.Unsubscribe(*token);
  });
}

void ZorGmControllerBase::OnAwake() {
  platform::Scene::DontDestroyOnLoad(&gameObject());
  firstFrame_ = true;
  const platform::ComponentTypeInfo* info = typeInfo();
  Log = ZorbitLog::ZorLog(info ? info->name : "ZorGmControllerBase", ZorbitLog::DebugLevels::Debug);

  // The callbacks below may run after this component is gone, so they hold a Ref and check it
  // instead of capturing `this`.
  platform::Ref<ZorGmControllerBase> self(this);
  ZorbitCoroutine::CoroutineController::DoAfterFixedUpdate([self] {
    if (auto* host = self.Get()) {
      host->firstFrame_ = false;
      host->Log.Debug("First frame finished!");
    }
  });
  ZorbitUtils::InternetConnectionController::Initialize();

  std::string storeId;
  // Android uses the running application's own id, iPhone the configured one; on other platforms
  // the id stays empty, which OpenStorePage refuses.
  switch (platform::Device::Platform()) {
    case platform::DevicePlatform::Android: storeId = platform::Device::ApplicationId(); break;
    case platform::DevicePlatform::IPhone: storeId = GameSettings.AppStoreId; break;
    default: break;
  }
  ZorGm::Construct(ZorGmGameSettings(storeId, GameSettings.LegacyMarketingEnabled, GameSettings.SubscriptionEnabled,
                                     GameSettings.PersistentProgressEnabled));
  qualityToken_ = ZorGm::LiveTune().QualitySettingsApplied.Subscribe([self](int32_t quality) {
    if (auto* host = self.Get()) host->OnQualitySettingsApplied(quality);
  });
}

void ZorGmControllerBase::OnDestroy() {
  // lock() gives null when the live-tune object no longer exists, and then there is nothing to
  // unsubscribe from.
  if (auto liveTune = ZorGm::ExistingLiveTune().lock()) liveTune->QualitySettingsApplied.Unsubscribe(qualityToken_);
}

void ZorGmControllerBase::OnQualitySettingsApplied(int32_t quality) {
  // Quality 10 gives 18 / 18 = 1, the full size; quality 1 gives 9 / 18 = 0.5, so 1920 becomes
  // 960.
  const float multiplier = static_cast<float>(quality + 8) / 18.0f;
  Log.Debug("QualitySetting: " + platform::NumberText::Int(quality) +
                "Multiplier: " + platform::NumberText::Shortest(multiplier),
            "ApplyQualitySettings");
  const ZorGmLiveTune& liveTune = ZorGm::LiveTune();
  // Halves round to the even number: 1125 at 0.5 is 562.5 and becomes 562. The clamp comes before
  // the cast because converting a double outside the int32_t range is undefined.
  auto scaled = [multiplier](int32_t size) {
    const double value = platform::NumberText::RoundHalfToEven(static_cast<double>(multiplier * static_cast<float>(size)));
    return static_cast<int32_t>(std::clamp(value, -2147483648.0, 2147483647.0));
  };
  // Scaled from the initial size, not the current one, so repeated quality changes do not
  // compound.
  const int32_t width = scaled(liveTune.InitialWidth());
  const int32_t height = scaled(liveTune.InitialHeight());
  platform::Screen::SetResolution(width, height, true);
  Log.Debug("Resolution is set. W: " + platform::NumberText::Int(width) + ", H: " + platform::NumberText::Int(height));
  if (width != liveTune.InitialWidth() || height != liveTune.InitialHeight()) {
    Log.Debug("Resolution is changed!");
    ResolutionChanged.Raise(width, height);
  }
}

void ZorGmControllerBase::Start() {
  Log.Debug("Initializing");
  const platform::HostSettings& host = platform::HostSettings::Current();
  // A non-zero game id from the host settings wins over the component's field. The secret key
  // comes from the host settings alone.
  const int32_t gameId = host.gmGameId != 0 ? host.gmGameId : GameId;
  auto config = std::make_shared<ZorGmConfig>(gameId, host.gmSecretKey);
  // Hooked up before the handshake starts, since without a base URL that fails at once and the
  // remote settings fall back to their stored copy. The gate can therefore open without a
  // successful handshake.
  ZorGm::RemoteSettings().DoAfterInitialized([] { SetIsInitialized(true); });
  ZorGm::Initialize(config);
  platform::Ref<ZorGmControllerBase> self(this);
  // The order against Initialize does not matter here: if the gate is already open, the action
  // runs immediately.
  DoAfterInitialized([self] {
    if (auto* hostComponent = self.Get()) hostComponent->AfterGate();
  });
}

void ZorGmControllerBase::AfterGate() {
  if (IdfaAuthenticationOnInitialize) ZorGmIDFAController::TryToInitiateAuthorization(true, true, {});
  // An unknown answer, as in offline play, counts as no update required.
  if (IsUpdateRequired().value_or(false)) {
    Log.Warning("Min Client Version requirement does NOT satisfied!");
    UpdateRequired.Raise();
  }
}

// Gives no value until a handshake has succeeded. The application version is cut to its first two
// parts, so "1.4.2" compares as 1.4: a minimum of 1.5 requires an update, and an equal minimum
// does not.
std::optional<bool> ZorGmControllerBase::IsUpdateRequired() {
  if (!ZorGm::IsInitialized()) {
    Log.Warning("Zorbit GM is not initialized yet!");
    return std::nullopt;
  }
  const float clientVersion = ZorGmConfig::VersionNumber(platform::Device::ApplicationVersion());
  const float minClientVersion = ZorGm::GameSettings().MinClientVersion();
  Log.Debug("ClientVersion: " + platform::NumberText::Shortest(clientVersion));
  Log.Debug("MinClientVersion: " + platform::NumberText::Shortest(minClientVersion));
  return minClientVersion > clientVersion;
}

void ZorGmControllerBase::OnApplicationPause(bool paused) {
  Log.Debug(std::string("OnApplicationPause: ") + BoolText(paused));
  // Only going into pause records the activity, not resuming. The config is null until Start has
  // run, and the date is kept to the day.
  if (paused && !firstFrame_)
    if (auto config = ZorGm::Config()) config->SetLastActiveAt(platform::Clock::UtcNowMs());
  if (firstFrame_) {
    Log.Debug("On first frame. Will not fire Pause event.");
    return;
  }
  PauseStateChanged.Raise(paused);
}

void ZorGmControllerBase::OnApplicationFocus(bool hasFocus) {
  Log.Debug(std::string("OnApplicationFocus: ") + BoolText(hasFocus));
  if (firstFrame_) {
    Log.Debug("On first frame. Will not fire Focus event.");
    return;
  }
  FocusStateChanged.Raise(hasFocus);
}

void ZorGmControllerBase::OnApplicationQuit() {
  // Unlike pause, quitting has no first-frame check. The date is stored first, so ApplicationQuit
  // handlers already read the new value.
  if (auto config = ZorGm::Config()) config->SetLastActiveAt(platform::Clock::UtcNowMs());
  ApplicationQuit.Raise();
}

bool ZorGmControllerBase::IsCustomBuildNumberUsageForced() {
  return platform::Prefs::Instance().GetInt("IsCustomBuildNumberUsageForced", 0) == 1;
}
void ZorGmControllerBase::SetIsCustomBuildNumberUsageForced(bool value) {
  platform::Prefs::Instance().SetInt("IsCustomBuildNumberUsageForced", value ? 1 : 0);
}
// Stored apart from the forced flag: changing one leaves the other as it is, and the number reads
// 0 until one is set.
float ZorGmControllerBase::CustomBuildNumber() { return platform::Prefs::Instance().GetFloat("CustomBuildNumber", 0.0f); }
void ZorGmControllerBase::SetCustomBuildNumber(float value) {
  platform::Prefs::Instance().SetFloat("CustomBuildNumber", value);
}

}  // namespace ZorbitGM
