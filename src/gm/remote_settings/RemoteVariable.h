#pragma once
// Remote variables: a tunable value bound to a settings key and an in-code default. Its value is
// the default until the GM server's settings name the key, and the received value from then on.
// A variable with an empty key is a constant.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/log/ZorLog.h"
#include "platform/core/Event.h"

namespace ZorbitGM::RemoteSettings {

class ZorRemoteSettingsProvider;

class RemoteVariable {
 public:
  // Raised after each update from received settings.
  platform::Event<> ValueUpdated;
  // Set at the first update from received settings; never cleared.
  bool IsUpdated = false;
  std::string RemoteKey;

  RemoteVariable(const RemoteVariable&) = delete;
  RemoteVariable& operator=(const RemoteVariable&) = delete;
  // Removes the variable's handler from the provider.
  virtual ~RemoteVariable();

  virtual std::string ToString() const { return ConvertToString(); }
  virtual std::string ConvertToString() const = 0;
  operator std::string() const { return ConvertToString(); }  // NOLINT: implicit like the value

 protected:
  explicit RemoteVariable(std::string key);
  // Runs the update step once and subscribes it for the variable's life (nothing for an empty
  // key). Called by the concrete constructor once the value is set.
  void Bind();
  virtual void UpdateValue(ZorRemoteSettingsProvider& provider) = 0;

  ZorbitLog::ZorLog log_{"RemoteVariable", ZorbitLog::DebugLevels::Info};

 private:
  void UpdateStep();

  std::weak_ptr<ZorRemoteSettingsProvider> provider_;
  platform::EventToken token_;
};

// The typed part: default and current value.
template <class T>
class RemoteValue : public RemoteVariable {
 public:
  const T DefaultValue;
  T Value;

  T Default() const { return DefaultValue; }
  operator T() const { return Value; }  // NOLINT: implicit like the value

 protected:
  RemoteValue(std::string key, T defaultValue)
      : RemoteVariable(std::move(key)), DefaultValue(defaultValue), Value(std::move(defaultValue)) {}
};

class RemoteBool : public RemoteValue<bool> {
 public:
  RemoteBool(std::string key, bool defaultValue);
  std::string ConvertToString() const override;

 protected:
  void UpdateValue(ZorRemoteSettingsProvider& provider) override;
};

class RemoteInt : public RemoteValue<int32_t> {
 public:
  RemoteInt(std::string key, int32_t defaultValue);
  std::string ConvertToString() const override;

 protected:
  void UpdateValue(ZorRemoteSettingsProvider& provider) override;
};

class RemoteFloat : public RemoteValue<float> {
 public:
  RemoteFloat(std::string key, float defaultValue);
  std::string ConvertToString() const override;

 protected:
  void UpdateValue(ZorRemoteSettingsProvider& provider) override;
};

class RemoteString : public RemoteValue<std::string> {
 public:
  RemoteString(std::string key, std::string defaultValue);
  std::string ConvertToString() const override;

 protected:
  void UpdateValue(ZorRemoteSettingsProvider& provider) override;
};

// A text holding JSON.
class RemoteJsonString : public RemoteString {
 public:
  RemoteJsonString(std::string key, std::string defaultValue) : RemoteString(std::move(key), std::move(defaultValue)) {}
};

}  // namespace ZorbitGM::RemoteSettings
