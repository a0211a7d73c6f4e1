/*
 * Journals social calls and plays back the init answer and the hide-game callbacks. Init stores
 * the hide callback and starts a timer; when it fires, the initialized flag is set, the completion
 * callback runs and, if the settings ask for it, the game is hidden and shown again through
 * FireHideGame. One State is shared by them, and its settings are read at first use and again
 * after Reset.
 */
#include "platform/sdk/Social.h"

#include "platform/scene/Scene.h"

namespace platform::sdk {
namespace {

constexpr const char* kSdk = "social";

struct State {
  SdkJournal journal{"social.jsonl"};
  SdkTimers timers;
  bool settingsRead = false;
  bool startFails = false;
  bool initialized = false;
  bool hideGame = false;
  double delay = 0.2;
  std::function<void(bool)> onHideGame;
};

State& S() {
  static State s;
  static const bool hooked = (Scene::RegisterReset([] { Social::Reset(); }), true);
  (void)hooked;
  if (!s.settingsRead) {
    s.settingsRead = true;
    const nlohmann::json section = SettingsSection(kSdk);
    s.startFails = SettingBool(section, kSdk, "startFails", false);
    s.initialized = SettingBool(section, kSdk, "alreadyStarted", false);
    s.hideGame = SettingBool(section, kSdk, "hideGame", false);
    s.delay = SettingSeconds(section, kSdk, "delay", 0.2);
  }
  return s;
}

}  // namespace

bool Social::IsInitialized() { return S().initialized; }

void Social::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) {
  State& s = S();
  s.journal.Record("init");
  s.onHideGame = std::move(onHideGame);
  s.timers.After(s.delay, [onInitComplete = std::move(onInitComplete)] {
    State& st = S();
    // Set before the callback so that it can ask IsInitialized; the callback runs after a failed
    // start too. `startFails` is read here and not in Init, so a change during the delay still
    // counts.
    st.initialized = !st.startFails;
    st.journal.Record("onInitComplete", {st.initialized});
    if (onInitComplete) onInitComplete();
    if (st.hideGame) {
      FireHideGame(false);
      st.timers.After(1.0, [] { FireHideGame(true); });
    }
  });
}

void Social::SetAdvertiserTrackingEnabled(bool enabled) { S().journal.Record("setAdvertiserTrackingEnabled", {enabled}); }
void Social::ActivateApp() { S().journal.Record("activateApp"); }

void Social::LogAppEvent(const std::string& name, std::optional<float> value, const nlohmann::ordered_json& parameters) {
  // A missing value is journaled as null, which keeps the parameters third in the array.
  S().journal.Record("logAppEvent", {name, value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(), parameters});
}

void Social::LogPurchase(float amount, const std::string& currency, const nlohmann::ordered_json& parameters) {
  // The float is widened to double: 4.99f is journaled as about 4.98999977.
  S().journal.Record("logPurchase", {amount, currency, parameters});
}

void Social::SetStartFails(bool fails) { S().startFails = fails; }
void Social::SetAlreadyInitialized(bool initialized) { S().initialized = initialized; }

void Social::FireHideGame(bool shown) {
  S().timers.After(0, [shown] {
    State& s = S();
    s.journal.Record("onHideGame", {shown});
    // Looked up at delivery, so the callback of the latest Init is the one called.
    if (s.onHideGame) s.onHideGame(shown);
  });
}

SdkJournal& Social::Journal() { return S().journal; }

void Social::Reset() {
  State& s = S();
  s.timers.Cancel();
  s.journal.Clear();
  s.settingsRead = false;
  s.onHideGame = nullptr;
}

}  // namespace platform::sdk
