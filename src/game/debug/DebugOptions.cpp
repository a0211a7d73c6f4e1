/*
 * Connects the developer console to the game's state and services. A load hook calls Register(),
 * which hands the console getters, setters and actions; the console then calls these static
 * functions, which hold no state of their own and forward to the GM, ad, analytics and player-data
 * classes. A setter reports to the console with a text: empty when the value was taken, otherwise
 * the reason it was refused. Both the accepted A-B test update and ClearAllData end in the same
 * wipe and quit.
 */
#include "game/debug/DebugOptions.h"

#include <algorithm>
#include <memory>

#include "ads/analytics/ZorAnalyticsController.h"
#include "ads/facade/ZorAdController.h"
#include "game/flow/InGameController.h"
#include "game/state/PlayerData.h"
#include "game/state/PlayerStats.h"
#include "gm/client/ZorGm.h"
#include "gm/client/ZorGmConfig.h"
#include "gm/client/ZorGmControllerBase.h"
#include "gm/reporting/ZorGmReporting.h"
#include "platform/console/Console.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/loop/Loop.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/LoadHooks.h"
#include "platform/scene/Scene.h"

namespace Game::Scripts {
namespace {

using ZorbitAd::ZorAdController;
using ZorbitAd::Models::AdFormat;
using ZorbitAd::Models::AdUserResult;

// Set during static initialisation, which only queues the hook; developer mode is tested when the
// hook runs, after the first scene.
const bool kRegistered = platform::LoadHooks::Register(platform::LoadHooks::When::AfterFirstScene, [] {
  if (platform::Input::developerMode()) DebugOptions::Register();
});

// May return null, after a warning, so each caller tests the result before using it.
ZorAdController* Ads() {
  ZorAdController* ads = ZorAdController::Instance();
  if (!ads) platform::Log::Warning("DebugOptions: the scene has no ZorAdController");
  return ads;
}

// Every stored entry goes, with the stat store's unsaved changes, and the application quits.
void ClearDataAndQuit() {
  // The store is emptied before Save(), so the emptied state is what gets saved, and the quit is
  // requested last.
  platform::PrefsStore& store = platform::Prefs::Instance();
  store.DeleteAll();
  Plugins::TolvStats::PlayerStats::DropUnsavedChanges();
  store.Save();
  platform::Loop::RequestQuit();
}

std::string NoSession() { return "the GM session is not configured yet"; }

}  // namespace

void DebugOptions::Register() {
  (void)kRegistered;
  using platform::Console;
  using platform::ConsoleLabel;
  // Adapts a setter that returns nothing to the form the console takes, by returning an empty text
  // for success. The setter is captured by value because the inner lambda outlives this call.
  auto done = [](auto setter) {
    return [setter](auto value) {
      setter(value);
      return std::string();
    };
  };
  Console::AddText("Version", {"Version", "", std::nullopt}, Version);
  Console::AddBool("ForceCustomBuildNumberUsage", {"ForceCustomBuildNumberUsage", "Project Settings", std::nullopt},
                   ForceCustomBuildNumberUsage, done(SetForceCustomBuildNumberUsage));
  Console::AddFloat("CustomBuildNumber", {"CustomBuildNumber", "Project Settings", std::nullopt}, CustomBuildNumber,
                    done(SetCustomBuildNumber));
  // SetLevel goes in without the wrapper because it already returns its own refusal text.
  Console::AddInt("Level", {"Level", "GamePlay", std::nullopt}, Level, SetLevel);
  Console::AddText("PlayerId", {"PlayerId", "GamePlay", std::nullopt}, PlayerId);
  Console::AddInt("AbTestId", {"ABTestId", "AbTest", 4}, AbTestId, [](int32_t v) {
    // Checked here because SetAbTestId silently does nothing without a configuration, and the user
    // would see a false success.
    if (!ZorbitGM::ZorGm::Config()) return NoSession();
    SetAbTestId(v);
    return std::string();
  });
  Console::AddInt("AbTestGroup", {"ABTestGroup", "AbTest", 5}, AbTestGroup, [](int32_t v) {
    if (!ZorbitGM::ZorGm::Config()) return NoSession();
    SetAbTestGroup(v);
    return std::string();
  });
  Console::AddAction("UpdateAbTest", {"Update AbTest", "AbTest", 6}, UpdateAbTest);
  Console::AddAction("ClearAbTest", {"Clear AbTest", "AbTest", 7}, ClearAbTest);
  Console::AddAction("StartBanner", {"StartBanner", "Ads", std::nullopt}, StartBanner);
  Console::AddAction("StartRewarded", {"StartRewarded", "Ads", std::nullopt}, StartRewarded);
  Console::AddAction("StartInterstitial", {"StartInterstitial", "Ads", std::nullopt}, StartInterstitial);
  Console::AddAction("SendStringAndIntParameter", {"SendStringAndIntParameter", "AnalyticsTest", std::nullopt},
                     SendStringAndIntParameter);
  Console::AddAction("SendOnlyStringParameter", {"SendOnlyStringParameter", "AnalyticsTest", std::nullopt},
                     SendOnlyStringParameter);
  Console::AddAction("ClearAllData", {}, ClearAllData);
}

std::string DebugOptions::Version() { return platform::Device::ApplicationVersion(); }

bool DebugOptions::ForceCustomBuildNumberUsage() { return ZorbitGM::ZorGmControllerBase::IsCustomBuildNumberUsageForced(); }
void DebugOptions::SetForceCustomBuildNumberUsage(bool value) {
  ZorbitGM::ZorGmControllerBase::SetIsCustomBuildNumberUsageForced(value);
}
float DebugOptions::CustomBuildNumber() { return ZorbitGM::ZorGmControllerBase::CustomBuildNumber(); }
void DebugOptions::SetCustomBuildNumber(float value) { ZorbitGM::ZorGmControllerBase::SetCustomBuildNumber(value); }

int32_t DebugOptions::Level() { return Models::PlayerData::PlayerLevel(); }

// Level ids are compared as text: 3 becomes "3" and must equal an entry of Levels exactly. With no
// InGameController in the scene there is no list to check, so each value is refused.
std::string DebugOptions::SetLevel(int32_t value) {
  using Controllers::InGameController;
  auto* inGame = platform::Scene::FindObjectOfType<InGameController>();
  const std::string id = platform::NumberText::Int(value);
  if (!inGame || std::find(inGame->Levels.begin(), inGame->Levels.end(), id) == inGame->Levels.end()) {
    const std::string reason = "no level asset has the id " + id + "; the level stays " +
                               platform::NumberText::Int(Level());
    platform::Log::Error("DebugOptions: " + reason);
    return reason;
  }
  Models::PlayerData::SetPlayerLevel(value);
  return {};
}

std::string DebugOptions::PlayerId() {
  const int64_t id = ZorbitGM::ZorGm::PlayerId;
  // An id of 0 stands for "none given yet".
  if (id == 0) return "Not Initialized yet.";
  return platform::NumberText::Int(id) + " (Gm)";
}

// A result of 0 can mean either no configuration or an assignment of 0, so test Config() to tell
// them apart.
int32_t DebugOptions::AbTestId() {
  auto config = ZorbitGM::ZorGm::Config();
  return config ? config->AbTestId : 0;
}
void DebugOptions::SetAbTestId(int32_t value) {
  // Changes only the session's configuration object; nothing goes to the server until
  // UpdateAbTest().
  if (auto config = ZorbitGM::ZorGm::Config()) config->AbTestId = value;
}
int32_t DebugOptions::AbTestGroup() {
  auto config = ZorbitGM::ZorGm::Config();
  return config ? config->AbTestGroup : 0;
}
void DebugOptions::SetAbTestGroup(int32_t value) {
  if (auto config = ZorbitGM::ZorGm::Config()) config->AbTestGroup = value;
}

// The answer arrives through the callback. If the server does not accept, nothing is deleted and
// the application keeps running.
void DebugOptions::SendAbTest(int32_t id, int32_t group) {
  ZorbitGM::ZorGm::Reporting().UpdateAbTestAttributes(id, group, [](bool accepted) {
    if (accepted) ClearDataAndQuit();
  });
}
void DebugOptions::UpdateAbTest() { SendAbTest(AbTestId(), AbTestGroup()); }
// Sends zeros without writing them to the configuration, so after a refusal the getters still show
// the old assignment.
void DebugOptions::ClearAbTest() { SendAbTest(0, 0); }

void DebugOptions::StartBanner() {
  if (auto* ads = Ads()) ads->StartBanner();
}

void DebugOptions::StartRewarded() {
  auto* ads = Ads();
  if (!ads) return;
  // The handler needs its own token to unsubscribe, but the token exists only once Subscribe() has
  // returned. Sharing it through a pointer lets the handler read the value filled in afterwards.
  // Subscribing comes before StartRewarded(), so even an immediate finish is logged.
  auto token = std::make_shared<platform::EventToken>();
  *token = ZorAdController::AdFinished.Subscribe([token](AdFormat format, AdUserResult result) {
    // The event covers all formats, so the end of another ad, such as an interstitial, must leave
    // the subscription in place.
    if (format != AdFormat::RewardedVideo) return;
    // Removed at the first rewarded finish, so one request logs one result.
    ZorAdController::AdFinished.Unsubscribe(*token);
    platform::Log::Info(std::string("Rewarded finished with: ") + ZorbitAd::Models::ToString(result));
  });
  ads->StartRewarded("", nullptr);
}

void DebugOptions::StartInterstitial() {
  if (auto* ads = Ads()) ads->StartInterstitial();
}

// Covers mixed parameter types, a text and the integer 33; the other test event sends texts only.
void DebugOptions::SendStringAndIntParameter() {
  ZorbitAnalytics::ZorAnalyticsController::Report(
      "Test Event 1", std::nullopt, ZorbitAnalytics::AnalyticsParameters{{"TestKey1", "TestValue1"}, {"TestKey2", 33}});
}

void DebugOptions::SendOnlyStringParameter() {
  ZorbitAnalytics::ZorAnalyticsController::Report(
      "Test Event 2", std::nullopt,
      ZorbitAnalytics::AnalyticsParameters{{"TestKey1", "TestValue1"}, {"TestKey2", "TestValue2"}});
}

// Wipes at once, without asking the server first as the A-B test actions do.
void DebugOptions::ClearAllData() { ClearDataAndQuit(); }

}  // namespace Game::Scripts
