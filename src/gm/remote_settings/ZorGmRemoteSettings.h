#pragma once
// The GM client's remote settings: the settings object of the handshake answer, kept as the
// stored copy "settings" in the preferences store so that a launch without a connection, or with
// a failed handshake, still runs on the last settings it received.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gm/client/ZorGmGameSettings.h"
#include "gm/client/ZorGmStatus.h"
#include "gm/remote_settings/ZorRemoteSettingsProvider.h"
#include "platform/core/Event.h"

namespace ZorbitGM::RemoteSettings {

class ZorGmRemoteSettings final : public ZorRemoteSettingsProvider {
 public:
  // The preference key of the stored copy (the exact JSON text of the last good settings).
  static constexpr const char* kStoredSettingsKey = "settings";

  // Subscribes the two handlers to the GM client's events.
  ZorGmRemoteSettings();
  ~ZorGmRemoteSettings() override;

  bool HasKey(const std::string& key) override;
  int32_t GetInt(const std::string& key, int32_t defaultValue) override;
  float GetFloat(const std::string& key, float defaultValue) override;
  bool GetBool(const std::string& key, bool defaultValue) override;
  std::string GetString(const std::string& key, std::string defaultValue) override;
  // Each element of a list value converted to T (int32_t, float, bool or std::string); elements
  // that do not convert are skipped; the default when nothing converted or the value is no list.
  template <class T>
  std::vector<T> GetArray(const std::string& key, const std::vector<T>& defaultValue);

  // Handlers of the GM client's Initialized and StatusChanged.
  void TolvGmOnInitialized(const nlohmann::json& answerParameters, const ZorGmGameSettings& gameSettings);
  void TolvGmOnStatusChanged(InitializationStatus status);

  // The settings in force (an object; empty when nothing is in force).
  const nlohmann::json& Settings() const { return settings_; }

 private:
  // Parses `text` and puts it in force; an object, else the empty map. True for an object.
  bool PutInForce(const std::string& text);
  void OfflineMode();
  bool InForce(const std::string& key, const nlohmann::json** value);
  std::optional<int32_t> AsInt(const nlohmann::json& value);
  std::optional<float> AsFloat(const nlohmann::json& value);
  std::optional<bool> AsBool(const nlohmann::json& value);

  nlohmann::json settings_ = nlohmann::json::object();
  platform::EventToken initializedToken_;
  platform::EventToken statusToken_;
};

}  // namespace ZorbitGM::RemoteSettings
