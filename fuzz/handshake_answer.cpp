// Feeds arbitrary text as the body of a handshake answer through the client's reading of it: the
// server result, the whole answer checked before anything is applied, and for an accepted answer
// its settings text put in force. A refused answer changes nothing: the stored copy of the
// settings stays, and it is what runs. A broken settings text never replaces the stored copy.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "gm/client/HandshakeAnswer.h"
#include "gm/client/ZorGmHelper.h"
#include "gm/remote_settings/ZorGmRemoteSettings.h"
#include "platform/prefs/Prefs.h"
#include "FuzzMain.h"

using nlohmann::json;
using ZorbitGM::HandshakeAnswer;
using ZorbitGM::InitializationStatus;
using ZorbitGM::ZorGmHelper;
using ZorbitGM::RemoteSettings::ZorGmRemoteSettings;

namespace {

constexpr const char* kStoredCopy = R"({"stored":1,"levels":[1,2,3]})";

void Check(bool holds) {
  if (!holds) std::abort();
}

std::string Stored() { return platform::Prefs::Instance().GetString(ZorGmRemoteSettings::kStoredSettingsKey); }

// Every reader of the settings in force, on every key: none may fail on any value.
void ReadEverything(ZorGmRemoteSettings& settings) {
  for (const auto& [key, value] : settings.Settings().items()) {
    Check(settings.HasKey(key));
    settings.GetInt(key, 7);
    settings.GetFloat(key, 7);
    settings.GetBool(key, true);
    settings.GetString(key, "default");
    settings.GetArray<int32_t>(key, {1});
    settings.GetArray<float>(key, {1});
    settings.GetArray<bool>(key, {true});
    settings.GetArray<std::string>(key, {"a"});
  }
}

bool SameFields(const HandshakeAnswer& a, const HandshakeAnswer& b) {
  return a.playerId == b.playerId && a.abTestId == b.abTestId && a.abTestGroup == b.abTestGroup &&
         a.serverTimeMs == b.serverTimeMs && a.gameSettings.AppStoreId() == b.gameSettings.AppStoreId() &&
         a.gameSettings.MinClientVersion() == b.gameSettings.MinClientVersion() &&
         a.gameSettings.TrackProgress() == b.gameSettings.TrackProgress();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view body(reinterpret_cast<const char*>(data), size);
  platform::Prefs::Reset();
  platform::Prefs::Instance().SetString(ZorGmRemoteSettings::kStoredSettingsKey, kStoredCopy);
  auto settings = std::make_shared<ZorGmRemoteSettings>();

  json answer;
  std::optional<HandshakeAnswer> read;
  if (ZorGmHelper::GetServerResult(body, answer, {})) read = HandshakeAnswer::Read(answer);
  if (!read) {
    // The client gives up on this answer and reports the failure: the stored copy runs.
    settings->TolvGmOnStatusChanged(InitializationStatus::Failed);
    Check(settings->IsRemoteSettingsReceived);
    Check(settings->Settings() == json::parse(kStoredCopy));
    Check(Stored() == kStoredCopy);
    return 0;
  }

  Check(read->playerId > 0);
  Check(read->abTestId.has_value() == read->abTestGroup.has_value());
  // What the client accepted reads the same once written out again.
  auto again = HandshakeAnswer::Read(json::parse(answer.dump()));
  Check(again && SameFields(*read, *again));
  ZorbitGM::ZorGmGameSettings merged;
  merged.CopyFrom(read->gameSettings);

  settings->TolvGmOnInitialized(answer, read->gameSettings);
  Check(settings->IsRemoteSettingsReceived);
  Check(settings->Settings().is_object());
  auto entry = answer.find("settings");
  if (entry == answer.end() || entry->is_null()) {
    Check(settings->Settings() == json::parse(kStoredCopy));
    Check(Stored() == kStoredCopy);
  } else {
    const std::string text = ZorGmHelper::TextOf(*entry);
    json parsed = json::parse(text, nullptr, false);
    if (!parsed.is_discarded() && parsed.is_object()) {
      Check(settings->Settings() == parsed);
      Check(Stored() == text);
    } else {
      Check(settings->Settings().empty());
      Check(Stored() == kStoredCopy);
    }
  }
  ReadEverything(*settings);
  return 0;
}
