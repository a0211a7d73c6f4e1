/*
 * Holds one settings object and decides where it comes from. The constructor listens for the
 * handshake result and for status changes; a handshake answer is parsed and stored, while a lost
 * connection or a failure brings back the stored copy. The getters read that object through
 * InForce and fall back to the caller's default.
 */
#include "gm/remote_settings/ZorGmRemoteSettings.h"

#include "gm/client/ZorGm.h"
#include "gm/client/ZorGmHelper.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/prefs/Prefs.h"

namespace ZorbitGM::RemoteSettings {

using nlohmann::json;

ZorGmRemoteSettings::ZorGmRemoteSettings() {
  initializedToken_ = ZorGm::Initialized.Subscribe(
      [this](const json& parameters, const ZorGmGameSettings& settings) { TolvGmOnInitialized(parameters, settings); });
  statusToken_ = ZorGm::StatusChanged.Subscribe([this](InitializationStatus status) { TolvGmOnStatusChanged(status); });
}

ZorGmRemoteSettings::~ZorGmRemoteSettings() {
  ZorGm::Initialized.Unsubscribe(initializedToken_);
  ZorGm::StatusChanged.Unsubscribe(statusToken_);
}

bool ZorGmRemoteSettings::PutInForce(const std::string& text) {
  // With exceptions switched off, broken text yields a discarded value instead of a throw.
  json parsed = json::parse(text, nullptr, false);
  const bool isObject = !parsed.is_discarded() && parsed.is_object();
  // Valid JSON that is not an object, such as [1, 2], also becomes the empty map. settings_ is
  // therefore an object at all times, which the lookups by key rely on.
  settings_ = isObject ? std::move(parsed) : json::object();
  return isObject;
}

void ZorGmRemoteSettings::OfflineMode() {
  platform::PrefsStore& prefs = platform::Prefs::Instance();
  const bool found = prefs.HasKey(kStoredSettingsKey);
  if (found) {
    if (!PutInForce(prefs.GetString(kStoredSettingsKey)))
      platform::Log::Warning("The stored remote settings are not a JSON object; running on the defaults.");
  } else {
    settings_ = json::object();
  }
  // Passes on whether a copy exists, not whether it parsed: an unreadable copy still reports true,
  // with an empty map in force.
  SetRemoteSettingsReceived(found);
}

void ZorGmRemoteSettings::TolvGmOnInitialized(const json& answerParameters, const ZorGmGameSettings&) {
  // One handshake answer is enough. Dropping the status handler as well keeps a later failure from
  // putting the stored copy over the server's settings.
  ZorGm::Initialized.Unsubscribe(initializedToken_);
  ZorGm::StatusChanged.Unsubscribe(statusToken_);
  initializedToken_ = {};
  statusToken_ = {};

  auto entry = answerParameters.is_object() ? answerParameters.find("settings") : answerParameters.end();
  // The null test comes last because the iterator may be the end, which must not be dereferenced.
  if (!answerParameters.is_object() || entry == answerParameters.end() || entry->is_null()) {
    Log.Debug("Server did NOT return any RemoteSettings");
    OfflineMode();
    return;
  }
  const std::string text = ZorGmHelper::TextOf(*entry);
  // The text is stored only after it has parsed as an object.
  if (PutInForce(text)) {
    platform::Prefs::Instance().SetString(kStoredSettingsKey, text);
  } else {
    // In force as the empty map, but a broken answer never replaces the last good copy.
    platform::Log::Warning("The server's remote settings are not a JSON object; the stored copy is kept.");
  }
  // Reported as received even when the answer was broken; the map is then empty and the getters
  // return their defaults.
  SetRemoteSettingsReceived(true);
}

void ZorGmRemoteSettings::TolvGmOnStatusChanged(InitializationStatus status) {
  // Other statuses return with the subscription intact, so a later failure is still noticed.
  if (status != InitializationStatus::WaitingToConnectInternet && status != InitializationStatus::Failed) return;
  // Only the status handler is removed. The Initialized handler stays, so a handshake that
  // succeeds later replaces the stored settings.
  ZorGm::StatusChanged.Unsubscribe(statusToken_);
  statusToken_ = {};
  OfflineMode();
}

// ---- getters ----

bool ZorGmRemoteSettings::InForce(const std::string& key, const json** value) {
  *value = nullptr;
  if (!IsRemoteSettingsReceived) {
    Log.Error("TolvRemoteSettings did NOT received!");
    return false;
  }
  auto it = settings_.find(key);
  // An absent key and a JSON null both leave *value null while the method returns true; false
  // means that no settings have been received. The pointer refers into settings_ and is valid only
  // until that is replaced.
  if (it != settings_.end() && !it->is_null()) *value = &*it;
  return true;
}

std::optional<int32_t> ZorGmRemoteSettings::AsInt(const json& value) {
  return platform::NumberText::ParseInt32(ZorGmHelper::TextOf(value));
}

std::optional<float> ZorGmRemoteSettings::AsFloat(const json& value) {
  return platform::NumberText::ParseFloat(ZorGmHelper::TextOf(value));
}

std::optional<bool> ZorGmRemoteSettings::AsBool(const json& value) {
  return platform::NumberText::ParseBool(ZorGmHelper::TextOf(value));
}

bool ZorGmRemoteSettings::HasKey(const std::string& key) {
  if (!IsRemoteSettingsReceived) {
    Log.Error("TolvRemoteSettings did NOT received!");
    return false;
  }
  // True also for a key whose value is null, which the getters treat as absent.
  return settings_.contains(key);
}

int32_t ZorGmRemoteSettings::GetInt(const std::string& key, int32_t defaultValue) {
  const json* value = nullptr;
  if (!InForce(key, &value) || !value) return defaultValue;
  // The default covers a second case here: a value that is present but does not convert.
  return AsInt(*value).value_or(defaultValue);
}

float ZorGmRemoteSettings::GetFloat(const std::string& key, float defaultValue) {
  const json* value = nullptr;
  if (!InForce(key, &value) || !value) return defaultValue;
  return AsFloat(*value).value_or(defaultValue);
}

bool ZorGmRemoteSettings::GetBool(const std::string& key, bool defaultValue) {
  const json* value = nullptr;
  if (!InForce(key, &value) || !value) return defaultValue;
  return AsBool(*value).value_or(defaultValue);
}

std::string ZorGmRemoteSettings::GetString(const std::string& key, std::string defaultValue) {
  const json* value = nullptr;
  if (!InForce(key, &value) || !value) return defaultValue;
  return ZorGmHelper::TextOf(*value);
}

template <class T>
std::vector<T> ZorGmRemoteSettings::GetArray(const std::string& key, const std::vector<T>& defaultValue) {
  std::vector<T> copy = defaultValue;
  const json* value = nullptr;
  if (!InForce(key, &value) || !value) return copy;
  if (!value->is_array()) {
    Log.Error("Incoming object is NOT list!!!!");
    return copy;
  }
  std::vector<T> converted;
  for (const json& element : *value) {
    if constexpr (std::is_same_v<T, std::string>) {
      // Nulls are dropped explicitly, since text has no failing conversion to filter them as the
      // other types do.
      if (!element.is_null()) converted.push_back(ZorGmHelper::TextOf(element));
    } else {
      std::optional<T> v;
      if constexpr (std::is_same_v<T, int32_t>) v = AsInt(element);
      if constexpr (std::is_same_v<T, float>) v = AsFloat(element);
      if constexpr (std::is_same_v<T, bool>) v = AsBool(element);
      // Skipped elements leave no gap, so positions can shift: [1, "x", 3] read as integers gives
      // 1 and 3.
      if (v) converted.push_back(*v);
    }
  }
  // An empty list from the server also ends here and yields the default.
  return converted.empty() ? copy : converted;
}

// The template body is visible only in this source file, so these four instantiations are the ones
// other code can link against; a new element type needs its own line here and a conversion branch
// above.
template std::vector<int32_t> ZorGmRemoteSettings::GetArray(const std::string&, const std::vector<int32_t>&);
template std::vector<float> ZorGmRemoteSettings::GetArray(const std::string&, const std::vector<float>&);
template std::vector<bool> ZorGmRemoteSettings::GetArray(const std::string&, const std::vector<bool>&);
template std::vector<std::string> ZorGmRemoteSettings::GetArray(const std::string&, const std::vector<std::string>&);

}  // namespace ZorbitGM::RemoteSettings
