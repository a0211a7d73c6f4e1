/*
 * Copies received settings into typed variables. Each concrete constructor stores its default and
 * then calls Bind, which runs UpdateStep once and again on every RemoteSettingsReceived;
 * UpdateStep calls the type's UpdateValue and then announces the change.
 */
#include "gm/remote_settings/RemoteVariable.h"

#include "gm/client/ZorGm.h"
#include "gm/remote_settings/ZorRemoteSettingsProvider.h"
#include "platform/core/NumberText.h"

namespace ZorbitGM::RemoteSettings {

RemoteVariable::RemoteVariable(std::string key) : RemoteKey(std::move(key)) {}

RemoteVariable::~RemoteVariable() {
  // The handler captures this, so it must not outlast the variable. The weak pointer covers a
  // provider destroyed earlier and a variable that was never bound.
  if (auto provider = provider_.lock()) provider->RemoteSettingsReceived.Unsubscribe(token_);
}

void RemoteVariable::Bind() {
  if (RemoteKey.empty()) return;
  ZorRemoteSettingsProvider& provider = ZorGm::RemoteSettings();
  provider_ = provider.weak_from_this();
  // Run before subscribing, so a variable created after the settings arrived gets its value at
  // once.
  UpdateStep();
  token_ = provider.RemoteSettingsReceived.Subscribe([this](bool) { UpdateStep(); });
}

void RemoteVariable::UpdateStep() {
  auto provider = provider_.lock();
  if (!provider || !provider->IsRemoteSettingsReceived) return;
  // A missing key leaves the current value in place and raises nothing.
  if (!provider->HasKey(RemoteKey)) {
    log_.Warning("Key: '" + RemoteKey + "' does not exist in TolvRemoteSettings.");
    return;
  }
  UpdateValue(*provider);
  // Value and flag are set before the event, so handlers read the new state.
  IsUpdated = true;
  ValueUpdated.Raise();
}

// Bind may reach UpdateValue, which is pure virtual in the base, so it has to run in this
// constructor body.
RemoteBool::RemoteBool(std::string key, bool defaultValue) : RemoteValue(std::move(key), defaultValue) { Bind(); }
std::string RemoteBool::ConvertToString() const { return std::string(platform::NumberText::Bool(Value)); }
void RemoteBool::UpdateValue(ZorRemoteSettingsProvider& provider) { Value = provider.GetBool(RemoteKey, false); }

RemoteInt::RemoteInt(std::string key, int32_t defaultValue) : RemoteValue(std::move(key), defaultValue) { Bind(); }
std::string RemoteInt::ConvertToString() const { return platform::NumberText::Int(Value); }
void RemoteInt::UpdateValue(ZorRemoteSettingsProvider& provider) { Value = provider.GetInt(RemoteKey, 0); }

RemoteFloat::RemoteFloat(std::string key, float defaultValue) : RemoteValue(std::move(key), defaultValue) { Bind(); }
std::string RemoteFloat::ConvertToString() const { return platform::NumberText::Shortest(Value); }
void RemoteFloat::UpdateValue(ZorRemoteSettingsProvider& provider) { Value = provider.GetFloat(RemoteKey, 0.0f); }

RemoteString::RemoteString(std::string key, std::string defaultValue)
    : RemoteValue(std::move(key), std::move(defaultValue)) {
  Bind();
}
std::string RemoteString::ConvertToString() const { return Value; }
void RemoteString::UpdateValue(ZorRemoteSettingsProvider& provider) { Value = provider.GetString(RemoteKey, ""); }

}  // namespace ZorbitGM::RemoteSettings
