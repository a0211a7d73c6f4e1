#pragma once
// A scene test with the ad object of the main scene (ZorAd and ZorAdController with the key
// table), the ads SDK stand-in reset, the network reachable and the GM client offline unless a
// test points it at the local server (the GM host is created with the ad object). Every static ad event is recorded as a line of text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/facade/ZorAd.h"
#include "ads/facade/ZorAdController.h"
#include "gm/client/ZorGm.h"
#include "gm/remote_settings/ZorGmRemoteSettings.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/AdsMediation.h"
#include "platform/device/Device.h"
#include "support/GmTestFixture.h"

namespace testsupport {

class AdsTest : public GmTest {
 protected:
  using Sdk = platform::sdk::AdsMediation;
  using Kind = platform::sdk::AdUnitKind;
  using Outcome = platform::sdk::AdsOutcome;

  void SetUp() override {
    GmTest::SetUp();
    UseServer(false);
    platform::sdk::AdsMediation::Reset();
    Record();
  }
  void TearDown() override {
    events.clear();
    recorders.Clear();
    GmTest::TearDown();
    platform::sdk::AdsMediation::Reset();
  }

  // The ad object as the main scene holds it; `listed` false leaves the application out of the key table.
  // The GM host comes too when the test made none (offline, its failed handshake decides the consent).
  ZorbitAd::ZorAdController* CreateAds(bool listed = true, bool gdprAuto = false, bool ccpaAuto = true) {
    if (!platform::Scene::FindObjectOfType<ZorbitGM::ZorGmControllerBase>()) CreateHost();
    platform::GameObject& object = platform::Scene::CreateObject("ZorAd");
    auto* ad = object.AddComponent<ZorbitAd::ZorAd>();
    if (listed) {
      ZorbitAd::ZorAd::AdUnitKeysEntry entry;
      entry.ApplicationId = platform::Device::ApplicationId();
      entry.Android.push_back({ZorbitAd::ZorAd::AdEnvironment::Production, {"android-key"}});
      ad->_adUnitKeys.push_back(entry);
    }
    ad->GDPR.Locations = {"DE", "FR", "GB"};
    ad->GDPR.AutoConsent = gdprAuto;
    ad->CCPA.AutoConsent = ccpaAuto;
    ad->_rewardedVideoAdSettings._extendNextInterstitialDateByRewardedDuration = extendByRewarded;
    return object.AddComponent<ZorbitAd::ZorAdController>();
  }
  ZorbitAd::ZorAd* Facade() { return ZorbitAd::ZorAd::Instance(); }

  void SetOutcome(Kind kind, const std::function<void(Outcome&)>& edit) {
    Outcome o = Sdk::Outcome(kind);
    edit(o);
    Sdk::SetOutcome(kind, o);
  }
  // Puts remote settings in force as a handshake answer would.
  static void RemoteSettings(const nlohmann::json& settings) {
    auto& provider = static_cast<ZorbitGM::RemoteSettings::ZorGmRemoteSettings&>(ZorbitGM::ZorGm::RemoteSettings());
    provider.TolvGmOnInitialized(nlohmann::json{{"settings", settings.dump()}}, ZorbitGM::ZorGm::GameSettings());
  }
  size_t Count(const std::string& name) const { return Sdk::JournalOf(name).size(); }
  std::vector<std::string> EventsSince(size_t from) const {
    return std::vector<std::string>(events.begin() + static_cast<long>(std::min(from, events.size())), events.end());
  }

  void Record() {
    using C = ZorbitAd::ZorAdController;
    using namespace ZorbitAd::Models;
    recorders.Add(C::AdRequestResult, [this](AdFormat f, AdNetworkResult r) {
      events.push_back(std::string("Request ") + ToString(f) + " " + ToString(r));
    });
    recorders.Add(C::AdStarted, [this](AdFormat f) { events.push_back(std::string("Started ") + ToString(f)); });
    recorders.Add(C::AdFinished, [this](AdFormat f, AdUserResult r) {
      events.push_back(std::string("Finished ") + ToString(f) + " " + ToString(r));
    });
    recorders.Add(C::RewardedVideoFinished, [this](std::string reason, AdUserResult r, ZorbitAd::RewardedParameters p) {
      events.push_back("RewardedFinished " + reason + " " + ToString(r) + " " + nlohmann::json(p).dump());
    });
    recorders.Add(C::RewardedVideoWatchableStateChanged,
                  [this](bool w) { events.push_back(std::string("Watchable ") + (w ? "true" : "false")); });
    recorders.Add(C::StartedToWaitForRewardedVideo, [this] { events.push_back("WaitStarted"); });
    recorders.Add(C::StoppedToWaitForRewardedVideo, [this] { events.push_back("WaitStopped"); });
    recorders.Add(C::BannerVisibilityStateChanged,
                  [this](bool v) { events.push_back(std::string("BannerVisible ") + (v ? "true" : "false")); });
    recorders.Add(ZorbitAd::ZorAd::ConsentTriggered, [this] { events.push_back("ConsentTriggered"); });
  }

  bool extendByRewarded = false;
  std::vector<std::string> events;
  platform::Subscriptions recorders;
};

}  // namespace testsupport
