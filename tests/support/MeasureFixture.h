#pragma once
// An ads scene test with the measurement modules: the attribution controller and the analytics
// hub as scene objects of their own, the social and second analytics controllers started, and
// the measurement SDK stand-ins fresh (the world's reset resets them).

#include <string>
#include <vector>

#include "ads/analytics/ZorAnalyticsController.h"
#include "ads/analytics/ZorFirebaseController.h"
#include "ads/attribution/ZorGMAppsFlyerController.h"
#include "ads/social/ZorFacebookController.h"
#include "platform/sdk/Attribution.h"
#include "platform/sdk/EngineAnalytics.h"
#include "platform/sdk/SecondAnalytics.h"
#include "platform/sdk/Social.h"
#include "support/AdsFixture.h"

namespace testsupport {

class MeasureTest : public AdsTest {
 protected:
  using Attribution = platform::sdk::Attribution;
  using Engine = platform::sdk::EngineAnalytics;
  using Social = platform::sdk::Social;
  using Second = platform::sdk::SecondAnalytics;
  using AppsFlyer = ZorbitGMAppsFlyer::ZorGMAppsFlyerController;
  using Hub = ZorbitAnalytics::ZorAnalyticsController;

  void TearDown() override {
    AppsFlyer::ApplicationIdentifier = nullptr;
    AdsTest::TearDown();
  }

  AppsFlyer* CreateAttribution() {
    return platform::Scene::CreateObject("ZorGMAppsFlyerController").AddComponent<AppsFlyer>();
  }
  Hub* CreateHub() { return platform::Scene::CreateObject("ZorAnalyticsController").AddComponent<Hub>(); }

  // The attribution SDK's sent events as name and values.
  static std::vector<std::string> AttributionEvents() {
    std::vector<std::string> out;
    for (const auto& e : Attribution::Journal().Of("sendEvent"))
      out.push_back(e.arguments[0].get<std::string>() + (e.arguments[1].is_null() ? "" : " " + e.arguments[1].dump()));
    return out;
  }
  // The engine analytics service's custom events as name and parameters.
  static std::vector<std::string> EngineEvents() {
    std::vector<std::string> out;
    for (const auto& e : Engine::Journal().Of("customEvent"))
      out.push_back(e.arguments[0].get<std::string>() + (e.arguments[1].is_null() ? "" : " " + e.arguments[1].dump()));
    return out;
  }
  // Every named call of a journal but `skip`, with its arguments.
  static std::vector<std::string> Calls(const platform::sdk::SdkJournal& journal, const std::vector<std::string>& only) {
    std::vector<std::string> out;
    for (const auto& e : journal.Entries())
      if (std::find(only.begin(), only.end(), e.name) != only.end()) out.push_back(e.name + " " + e.arguments.dump());
    return out;
  }
};

}  // namespace testsupport
