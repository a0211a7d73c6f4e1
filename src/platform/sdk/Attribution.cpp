/*
 * Imitates an attribution SDK: calls are written to a journal, and answers come back later through
 * timers. InitSdk stores the listener, and StartSdk, which does nothing more than journal until
 * then, settles the device id and schedules conversion data or a failure according to the
 * settings. The Deliver, Fail and Fire methods can also be called directly, without a start. All
 * of them share one State, which Reset returns to its initial values.
 */
#include "platform/sdk/Attribution.h"

#include <filesystem>
#include <fstream>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/scene/Scene.h"

namespace platform::sdk {
namespace {

constexpr const char* kSdk = "attribution";
constexpr const char* kIdFile = "attribution-device-id";

struct State {
  SdkJournal journal{"attribution.jsonl"};
  SdkTimers timers;
  AttributionListener* listener = nullptr;
  bool initialized = false;
  bool started = false;
  bool idRead = false;
  bool firstStart = true;
  std::string deviceId;
};

// The state is built on first use, and the same first call registers Reset with the scene; the
// static flag keeps later calls from registering it again.
State& S() {
  static State s;
  static const bool hooked = (Scene::RegisterReset([] { Attribution::Reset(); }), true);
  (void)hooked;
  return s;
}

// The device id, kept in the data folder; its absence marks the first start there.
void ReadDeviceId() {
  State& s = S();
  // Reads once until Reset clears the flag, so an id put in by SetSdkDeviceId is not overwritten
  // by a later call.
  if (s.idRead) return;
  s.idRead = true;
  const std::string dir = DataDir();
  // With no data folder the id lives in memory only, and firstStart stays true.
  if (dir.empty()) {
    s.deviceId = Device::NewUuid();
    return;
  }
  const auto path = std::filesystem::path(dir) / kIdFile;
  std::ifstream in(path);
  std::string id;
  // A missing, empty or malformed file all count as a first start, and the id made below replaces
  // the content.
  if (in && std::getline(in, id) && Device::IsUuid(id)) {
    s.deviceId = id;
    s.firstStart = false;
    return;
  }
  s.deviceId = Device::NewUuid();
  // The error code overload reports failure without throwing. If the file cannot be written, the
  // new id still serves until Reset.
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::ofstream out(path, std::ios::trunc);
  out << s.deviceId << '\n';
}

// Keeps the order of the pairs. A repeated key keeps its first place but takes the last value:
// a=1, b=2, a=3 gives {"a":"3","b":"2"}.
nlohmann::ordered_json Pairs(const std::vector<std::pair<std::string, std::string>>& values) {
  nlohmann::ordered_json map = nlohmann::ordered_json::object();
  for (const auto& [k, v] : values) map[k] = v;
  return map;
}

}  // namespace

const char* ToString(MediationNetwork network) {
  switch (network) {
    case MediationNetwork::GoogleAdMob: return "GoogleAdMob";
    case MediationNetwork::IronSource: return "IronSource";
    case MediationNetwork::ApplovinMax: return "ApplovinMax";
    case MediationNetwork::Fyber: return "Fyber";
    case MediationNetwork::Custom: return "Custom";
    case MediationNetwork::ColonyAds: return "ColonyAds";
  }
  // Reached only by a number cast to the enum that matches none of its values.
  return "Custom";
}

void Attribution::SetIsDebug(bool enabled) { S().journal.Record("setIsDebug", {enabled}); }
void Attribution::AdRevenueStart() { S().journal.Record("adRevenueStart"); }
void Attribution::SetCustomerUserId(const std::string& id) { S().journal.Record("setCustomerUserId", {id}); }

// The listener is kept as a plain pointer and not owned, so it must stay alive until Reset or
// another InitSdk replaces it. Null is allowed: answers are then journalled only.
void Attribution::InitSdk(const std::string& devKey, const std::string& appId, AttributionListener* listener) {
  State& s = S();
  // The key itself stays out of the journal: only whether one was given.
  s.journal.Record("initSdk", {devKey.empty() ? "" : "(set)", appId});
  s.listener = listener;
  s.initialized = true;
}

void Attribution::SetCollectAndroidId(bool collect) { S().journal.Record("setCollectAndroidId", {collect}); }

void Attribution::StartSdk() {
  State& s = S();
  s.journal.Record("startSdk");
  // A call before InitSdk leaves `started` false, so a later call can still start; a second
  // successful start would send the answers twice.
  if (!s.initialized || s.started) return;
  s.started = true;
  // Must come before the default data below, which takes is_first_launch from the firstStart this
  // call settles.
  ReadDeviceId();
  const nlohmann::json section = SettingsSection(kSdk);
  const double delay = SettingSeconds(section, kSdk, "delay", 0.5);
  if (SettingBool(section, kSdk, "fail", false)) {
    s.timers.After(delay, [] { FailConversionData("conversion data unavailable"); });
  } else {
    // A text setting is passed on exactly as written, even if it is not JSON, while an object is
    // serialized first.
    std::string text;
    auto it = section.find("conversionData");
    if (it != section.end() && it->is_string())
      text = it->get<std::string>();
    else if (it != section.end() && it->is_object())
      text = it->dump();
    else {
      if (it != section.end()) Log::Warning("attribution: the setting \"conversionData\" is not an object or a text; the default applies");
      nlohmann::ordered_json data;
      data["af_status"] = "Organic";
      data["af_message"] = "organic install";
      data["is_first_launch"] = s.firstStart;
      text = data.dump();
    }
    s.timers.After(delay, [text] { DeliverConversionData(text); });
  }
  if (SettingBool(section, kSdk, "deepLink", false)) s.timers.After(delay, [] { FireDeepLink(); });
}

void Attribution::SendEvent(const std::string& name,
                            const std::optional<std::vector<std::pair<std::string, std::string>>>& values) {
  // Absent values are journalled as null, an empty list as {}, so the two stay distinguishable.
  S().journal.Record("sendEvent", {name, values ? Pairs(*values) : nlohmann::ordered_json()});
}

void Attribution::LogAdRevenue(const std::string& network, MediationNetwork mediation, double revenue,
                               const std::string& currency,
                               const std::vector<std::pair<std::string, std::string>>& values) {
  S().journal.Record("logAdRevenue", {network, ToString(mediation), revenue, currency, Pairs(values)});
}

// Works before StartSdk too; the first call may create the id file.
std::string Attribution::SdkDeviceId() {
  ReadDeviceId();
  return S().deviceId;
}

AttributionMap Attribution::ParseCallbackString(const std::string& text) {
  // With exceptions turned off, bad JSON yields a discarded value, which fails the object test
  // just as valid JSON such as [1] does.
  AttributionMap map = AttributionMap::parse(text, nullptr, false);
  if (!map.is_object()) {
    Log::Warning("attribution: the callback text is not a JSON object; it reads as an empty map");
    return AttributionMap::object();
  }
  return map;
}

std::string Attribution::ToJson(const AttributionMap& map) { return map.dump(); }

// The zero delay hands the answer to the timers. The listener is looked up when the timer fires,
// so one set by InitSdk in the meantime receives it.
void Attribution::DeliverConversionData(const std::string& text) {
  S().timers.After(0, [text] {
    State& s = S();
    s.journal.Record("onConversionDataSuccess", {text});
    if (s.listener) s.listener->OnConversionDataSuccess(text);
  });
}

void Attribution::FailConversionData(const std::string& error) {
  S().timers.After(0, [error] {
    State& s = S();
    s.journal.Record("onConversionDataFail", {error});
    if (s.listener) s.listener->OnConversionDataFail(error);
  });
}

void Attribution::FireDeepLink() {
  S().timers.After(0, [] {
    S().journal.Record("deepLinkReceived");
    deepLinkReceived.Raise();
  });
}

void Attribution::SetSdkDeviceId(const std::string& id) {
  // Reading first marks the id as read; otherwise the next read would replace the given one. The
  // file is left unchanged, so the override ends at Reset.
  ReadDeviceId();
  S().deviceId = id;
}

bool Attribution::IsStarted() { return S().started; }
SdkJournal& Attribution::Journal() { return S().journal; }

// Clearing idRead makes the next use read the file again. With a data folder, a first start
// reports is_first_launch true, and a start after Reset reports false because the stored id is
// found.
void Attribution::Reset() {
  State& s = S();
  s.timers.Cancel();
  s.journal.Clear();
  s.listener = nullptr;
  s.initialized = s.started = s.idRead = false;
  s.firstStart = true;
  s.deviceId.clear();
  deepLinkReceived.Clear();
}

}  // namespace platform::sdk
