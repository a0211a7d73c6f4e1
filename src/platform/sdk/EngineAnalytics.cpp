/*
 * Keeps the analytics switch and appends custom events to a journal, all in one lazily built
 * State; the switch is read from the settings on the first query and then cached.
 */
#include "platform/sdk/EngineAnalytics.h"

#include <optional>

#include "platform/scene/Scene.h"

namespace platform::sdk {
namespace {

struct State {
  SdkJournal journal{"analytics.jsonl"};
  std::optional<bool> enabled;
};

State& S() {
  static State s;
  static const bool hooked = (Scene::RegisterReset([] { EngineAnalytics::Reset(); }), true);
  (void)hooked;
  return s;
}

}  // namespace

bool EngineAnalytics::IsEnabled() {
  State& s = S();
  // An empty optional means not read yet, so a value from SetEnabled wins over the settings until
  // Reset empties it again.
  if (!s.enabled) s.enabled = SettingBool(SettingsSection("analytics"), "analytics", "enabled", true);
  return *s.enabled;
}

void EngineAnalytics::CustomEvent(const std::string& name, const nlohmann::ordered_json& parameters) {
  S().journal.Record("customEvent", {name, parameters});
}

std::string EngineAnalytics::DisplayName() { return "Colony Analytics"; }
void EngineAnalytics::SetEnabled(bool enabled) { S().enabled = enabled; }
SdkJournal& EngineAnalytics::Journal() { return S().journal; }

void EngineAnalytics::Reset() {
  State& s = S();
  s.journal.Clear();
  s.enabled.reset();
}

}  // namespace platform::sdk
