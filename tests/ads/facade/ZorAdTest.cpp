// The ad facade over the SDK stand-in: consent by region and stored answer, the SDK start, the
// banner series, the rewarded wait and its ends, impressions and the destroy step.

#include <gtest/gtest.h>

#include <optional>

#include "support/GmTestServer.h"
#include "support/AdsFixture.h"

namespace {

using testsupport::AdsTest;
using testsupport::InitializeAnswer;
using testsupport::ScriptedAnswer;
using ZorbitAd::ZorAd;

// One mix of stored answer, country and automatic consent switches, followed by what the start
// must do with it. In stored, 1 is consent and -1 is refusal.
struct ConsentCase {
  const char* name;
  std::optional<int32_t> stored;       // "zorAd_userConsent" before the start
  std::optional<std::string> country;  // the handshake's "countryCode"; nullopt: none
  bool gdprAuto, ccpaAuto;
  bool failedFirst;  // the first handshake fails
  // Expected:
  bool started;
  std::optional<bool> consentFlag;    // the last setConsent
  std::optional<int32_t> storedAfter;  // nullopt: absent
  bool triggered;
};

// Runs a real handshake against the test server in each case, because the country comes with its
// answer.
class ConsentTest : public AdsTest, public testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentTest, DecidesTheStartAndTheStoredAnswer) {
  const ConsentCase& c = GetParam();
  UseServer(true);
  // Scripted answers are used up in order: the first attempt meets a closed connection, and the
  // retry gets the answer scripted below.
  if (c.failedFirst) server.Script("/tracker/initialize", ScriptedAnswer::Closed());
  nlohmann::json answer = InitializeAnswer(7);
  if (c.country) answer["countryCode"] = *c.country;
  server.Script("/tracker/initialize", ScriptedAnswer::Json(answer));
  if (c.stored) platform::Prefs::Instance().SetInt(ZorAd::UserConsentKey, *c.stored);

  CreateHost();
  CreateAds(true, c.gdprAuto, c.ccpaAuto);
  // The longer run leaves time for the second handshake attempt after the failed one.
  Seconds(c.failedFirst ? 11.5 : 1.0);
  ASSERT_TRUE(ZorbitGM::ZorGm::IsInitialized()) << "the handshake ran";

  // The SDK is started once per format, so a full start leaves three init entries.
  EXPECT_EQ(Count("init"), c.started ? 3u : 0u);
  auto consents = Sdk::JournalOf("setConsent");
  // An empty flag means that the SDK must not hear about consent at all, which differs from being
  // told false.
  if (c.consentFlag) {
    ASSERT_FALSE(consents.empty());
    EXPECT_EQ(consents.back().arguments[0].get<bool>(), *c.consentFlag);
  } else {
    EXPECT_TRUE(consents.empty());
  }
  auto& prefs = platform::Prefs::Instance();
  // The default of 99 is not a valid answer, so a missing key cannot pass for a stored one.
  if (c.storedAfter)
    EXPECT_EQ(prefs.GetInt(ZorAd::UserConsentKey, 99), *c.storedAfter);
  else
    EXPECT_FALSE(prefs.HasKey(ZorAd::UserConsentKey));
  EXPECT_EQ(std::count(events.begin(), events.end(), "ConsentTriggered"), c.triggered ? 1 : 0);
  // Whatever ran before, the SDK started at most once with one registration per format.
  EXPECT_LE(Count("init"), 3u);
  EXPECT_LE(Sdk::onBannerLoaded.SubscriberCount(), 1u);
}

// A stored 1 or -1 wins over the country, and a refusal still starts the SDK, with the flag false.
// A stored 5 counts as no answer, so the country decides and 1 is saved. A listed country such as
// DE asks the overlay even with gdprAuto on. A failed first handshake starts the ads with a
// consent that is not saved; the country arriving later neither undoes that start nor opens the
// overlay.
INSTANTIATE_TEST_SUITE_P(
    Table, ConsentTest,
    testing::Values(
        ConsentCase{"StoredConsented", 1, "DE", false, true, false, true, true, 1, false},
        ConsentCase{"StoredRejectedStillStarts", -1, "US", false, true, false, true, false, -1, false},
        ConsentCase{"StoredOtherIsUnknown", 5, "BR", false, true, false, true, true, 1, false},
        ConsentCase{"UsWithAutoConsent", std::nullopt, "US", false, true, false, true, true, 1, false},
        ConsentCase{"UsWithoutAutoConsent", std::nullopt, "US", false, false, false, false, std::nullopt, std::nullopt, false},
        ConsentCase{"ListedAsksTheOverlay", std::nullopt, "DE", true, true, false, false, std::nullopt, std::nullopt, true},
        ConsentCase{"OtherCountry", std::nullopt, "BR", false, false, false, true, true, 1, false},
        ConsentCase{"NoCountryGdprAuto", std::nullopt, std::nullopt, true, false, false, true, true, 1, false},
        ConsentCase{"NoCountryCcpaAutoOnline", std::nullopt, std::nullopt, false, true, false, true, true, 1, false},
        ConsentCase{"NoCountryNoSwitch", std::nullopt, std::nullopt, false, false, false, false, std::nullopt, std::nullopt, false},
        ConsentCase{"UsFailedFirstGivesUnsavedConsent", std::nullopt, "US", false, false, true, true, true, std::nullopt, false},
        ConsentCase{"ListedAfterFailureStartedAlready", std::nullopt, "DE", false, true, true, true, true, std::nullopt, false}),
    [](const testing::TestParamInfo<ConsentCase>& info) { return std::string(info.param.name); });

// In a listed country nothing starts until the player answers. After that, a repeated answer or a
// second start of the formats must change nothing.
TEST_F(AdsTest, ConsentOverlayAnswerStartsTheAdsAndRepeatedAnswersStartOnce) {
  UseServer(true);
  nlohmann::json answer = InitializeAnswer(7);
  answer["countryCode"] = "FR";
  server.Script("/tracker/initialize", ScriptedAnswer::Json(answer));
  CreateHost();
  auto* ads = CreateAds();
  Seconds(1.0);
  // Asserted first, since the counts below prove nothing if the SDK was already running before the
  // answer.
  ASSERT_EQ(Count("init"), 0u);
  ASSERT_EQ(events, std::vector<std::string>{"ConsentTriggered"});

  ads->SetContent(true);
  ads->SetContent(true);
  ads->InitializeAds();  // a second start of the formats runs the consent step again
  Seconds(0.1);
  EXPECT_EQ(platform::Prefs::Instance().GetInt(ZorAd::UserConsentKey), 1);
  EXPECT_EQ(Sdk::JournalNames().size() > 0, true);
  EXPECT_EQ(Count("init"), 3u);
  EXPECT_EQ(Count("loadBanner"), 1u);
  EXPECT_EQ(Count("loadInterstitial"), 1u);
  // With a second registration each SDK callback would be handled twice, so one subscriber per
  // event is checked as well as the load counts.
  EXPECT_EQ(Sdk::onBannerLoaded.SubscriberCount(), 1u);
  EXPECT_EQ(Sdk::onInterstitialClosed.SubscriberCount(), 1u);
  EXPECT_EQ(Sdk::onRewardedClosed.SubscriberCount(), 1u);
}

TEST_F(AdsTest, OfflineStartWaitsForTheConnection) {
  reachability->Set(platform::NetworkReachability::NotReachable);
  // With consent already stored, only the missing connection can hold the start back.
  platform::Prefs::Instance().SetInt(ZorAd::UserConsentKey, 1);
  CreateAds();
  RunFor(3.0);
  // Offline, not even the consent step reaches the SDK.
  EXPECT_EQ(Count("setConsent"), 0u);
  reachability->Set(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
  RunFor(1.5);
  EXPECT_EQ(Count("init"), 3u);
}

// Pins the order of the first ten SDK calls: consent and the do-not-sell flag go before the inits,
// and the loads come last.
TEST_F(AdsTest, StartsInTheSdkOrder) {
  CreateAds();  // no GM server: the failed handshake gives an unsaved consent
  RunFor(0.1);
  std::vector<std::string> names = Sdk::JournalNames();
  // Must stop the test when it fails, because the comparison below takes begin() + 10.
  ASSERT_GE(names.size(), 10u);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 10),
            (std::vector<std::string>{"setConsent", "setMetaData", "init", "init", "init", "setAdaptersDebug",
                                      "setImpressionDataCallback", "setUserId", "loadBanner", "loadInterstitial"}));
  auto inits = Sdk::JournalOf("init");
  EXPECT_EQ(inits[0].arguments, nlohmann::json({"android-key", "BANNER"}));
  EXPECT_EQ(inits[1].arguments[1], "REWARDED_VIDEO");
  EXPECT_EQ(inits[2].arguments[1], "INTERSTITIAL");
  EXPECT_EQ(Sdk::JournalOf("setMetaData")[0].arguments, nlohmann::json({"do_not_sell", "false"}));
  // The consent used here was not a decision of the player, so it is not stored and the next
  // launch decides again.
  EXPECT_FALSE(platform::Prefs::Instance().HasKey(ZorAd::UserConsentKey));
}

// Without a key there is nothing to start the SDK with, so no format may load and no callback may
// be registered, even when the formats are switched on later.
TEST_F(AdsTest, AnApplicationMissingFromTheKeyTableStartsAndLoadsNothing) {
  CreateAds(false);
  RunFor(2.0);
  Facade()->ToggleAds(true, true, true);  // later consent steps load nothing either
  RunFor(0.1);
  EXPECT_EQ(Count("init"), 0u);
  EXPECT_EQ(Count("loadBanner"), 0u);
  EXPECT_EQ(Count("loadInterstitial"), 0u);
  EXPECT_EQ(Sdk::onBannerLoaded.SubscriberCount(), 0u);
  EXPECT_EQ(Sdk::onRewardedClosed.SubscriberCount(), 0u);
  EXPECT_FALSE(Facade()->IsInitialized());
}

// ---- banner ----

TEST_F(AdsTest, FailingBannerIsRequestedAgainAfterGrowingDelays) {
  // Each banner request fails at once, so the gaps between loads are the retry delays alone.
  SetOutcome(Kind::Banner, [](Outcome& o) {
    o.load = Outcome::Load::NoFill;
    o.delay = 0;
  });
  CreateAds();
  // The six gaps add up to 130 s, so the seventh load comes at about 130 s and falls within the
  // run; an eighth would come only at about 160 s.
  RunFor(150.0, 0.05);
  auto loads = Sdk::JournalOf("loadBanner");
  ASSERT_GE(loads.size(), 7u);
  // The delay starts at 10 s, grows by 5 s after each failure and stays at 30 s.
  std::vector<double> expected{10, 15, 20, 25, 30, 30};
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(loads[i + 1].t - loads[i].t, expected[i], 0.11) << "gap " << i;
  // Each request must report its own result, with none dropped between the retries.
  EXPECT_EQ(std::count(events.begin(), events.end(), "Request Banner NoFill"), static_cast<long>(loads.size()));
}

// Both loads fail, but the reported result depends on format and code: the banner with 606 is
// reported as NoFill, the interstitial with 700 as Fail.
TEST_F(AdsTest, BannerFailureCodesOtherThanNoFillAreFailures) {
  SetOutcome(Kind::Banner, [](Outcome& o) {
    o.load = Outcome::Load::Fail;
    o.code = 606;
  });
  SetOutcome(Kind::Interstitial, [](Outcome& o) {
    o.load = Outcome::Load::Fail;
    o.code = 700;
  });
  CreateAds();
  RunFor(1.1);
  std::vector<std::string> got;
  // Rewarded videos load in the same second and report too, so their events are left out of the
  // comparison.
  for (const auto& e : events)
    if (e.find("RewardedVideo") == std::string::npos) got.push_back(e);
  EXPECT_EQ(got, (std::vector<std::string>{"Request Banner NoFill", "Request Interstitial Fail"}));
  // At 6.1 s the second interstitial request has been made and a third, another 5 s later, has
  // not.
  RunFor(5.0);
  EXPECT_EQ(Count("loadInterstitial"), 2u) << "an interstitial is requested again 5 s after a failure";
}

// A banner asked for while offline must be remembered and shown as soon as one loads, without a
// second request from the game.
TEST_F(AdsTest, BannerStartedBeforeTheSdkShowsTheNextLoadedBanner) {
  platform::Prefs::Instance().SetInt(ZorAd::UserConsentKey, 1);
  reachability->Set(platform::NetworkReachability::NotReachable);
  auto* ads = CreateAds();
  RunFor(0.1);
  ads->StartBanner();
  RunFor(0.5);
  // Proves that the request really came before the SDK start; otherwise the test would pass
  // without covering that case.
  ASSERT_FALSE(Facade()->IsInitialized());
  reachability->Set(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
  RunFor(2.5);
  EXPECT_TRUE(Facade()->IsBannerVisible);
  EXPECT_TRUE(Sdk::IsBannerVisible());
  // The banner must go straight to visible, not be hidden on load and shown again.
  EXPECT_EQ(Count("hideBanner"), 0u);
}

// Loading and showing are separate: a loaded banner is ready but stays hidden until the game asks
// for it.
TEST_F(AdsTest, BannerLoadedWithoutARequestIsHidden) {
  CreateAds();
  RunFor(1.5);
  EXPECT_TRUE(Facade()->IsBannerReady());
  EXPECT_FALSE(Facade()->IsBannerVisible);
  EXPECT_FALSE(Sdk::IsBannerVisible());
  // Shown on request, hidden while offline.
  auto* ads = ZorbitAd::ZorAdController::Instance();
  ads->ToggleBannerVisibility(true);
  EXPECT_TRUE(Sdk::IsBannerVisible());
  reachability->Set(platform::NetworkReachability::NotReachable);
  RunFor(1.5);
  // Asking for the banner again without a connection must leave it hidden, although the argument
  // is true.
  ads->ToggleBannerVisibility(true);
  EXPECT_FALSE(Sdk::IsBannerVisible());
}

// ---- rewarded ----

struct RewardedCase {
  // The outcome function alters how the SDK plays the video, and expected lists the events from
  // the request on, in order.
  const char* name;
  std::function<void(platform::sdk::AdsOutcome&)> outcome;
  double requestAt;  // seconds after the start
  std::vector<std::string> expected;
};

class RewardedTest : public AdsTest, public testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedTest, EndsAsTheVideoDid) {
  const RewardedCase& c = GetParam();
  // Set before the ads are created, because the first video is requested during the start.
  SetOutcome(Kind::RewardedVideo, c.outcome);
  CreateAds();
  RunFor(c.requestAt);
  // Events up to here belong to the start, such as the fill of a video that is ready at 2 s, and
  // are not part of the expected list.
  const size_t from = events.size();
  // Passed by pointer, so it has to live until the video has ended; its content comes back as JSON
  // in the RewardedFinished event.
  ZorbitAd::RewardedParameters parameters{{"level", 3}};
  ZorbitAd::ZorAdController::Instance()->StartRewarded("upgrade", &parameters);
  // Long enough for the slowest case: a fill at 3 s, the video itself and the result after the
  // close.
  RunFor(12.0);
  std::vector<std::string> got;
  for (const auto& e : EventsSince(from))
    if (e.find("Banner") == std::string::npos && e.find("Interstitial") == std::string::npos) got.push_back(e);
  EXPECT_EQ(got, c.expected);
}

// A request with no video ready opens a wait, which ends in a show or in NotAvailable.
// NotAvailable and Error bring no RewardedFinished event, so only a video that really played
// reports back with its placement. The last fill in five of the cases is the next video being
// loaded. A reward that arrives after the close still counts as Watched, while a close after 2 s
// without one is Aborted.
INSTANTIATE_TEST_SUITE_P(
    Table, RewardedTest,
    testing::Values(
        RewardedCase{"NoFillWithinTheWait", [](auto& o) { o.load = platform::sdk::AdsOutcome::Load::NoFill; }, 2.0,
                     {"WaitStarted", "Request RewardedVideo NoFill", "Watchable true", "Finished RewardedVideo NotAvailable"}},
        RewardedCase{"FillDuringTheWait", [](auto& o) { o.delay = 3.0; }, 0.5,
                     {"WaitStarted", "Request RewardedVideo Fill", "WaitStopped", "Started RewardedVideo",
                      "Finished RewardedVideo Watched", "RewardedFinished upgrade Watched {\"level\":3}",
                      "Request RewardedVideo Fill"}},
        RewardedCase{"WatchedWhenReady", [](auto&) {}, 2.0,
                     {"Started RewardedVideo", "Finished RewardedVideo Watched",
                      "RewardedFinished upgrade Watched {\"level\":3}", "Request RewardedVideo Fill"}},
        RewardedCase{"RewardAfterTheClose", [](auto& o) { o.rewardAfterClose = true; }, 2.0,
                     {"Started RewardedVideo", "Finished RewardedVideo Watched",
                      "RewardedFinished upgrade Watched {\"level\":3}", "Request RewardedVideo Fill"}},
        RewardedCase{"ClosedEarly", [](auto& o) { o.closeAfter = 2.0; }, 2.0,
                     {"Started RewardedVideo", "Finished RewardedVideo Aborted",
                      "RewardedFinished upgrade Aborted {\"level\":3}", "Request RewardedVideo Fill"}},
        RewardedCase{"ShowFailure", [](auto& o) { o.showFails = true; }, 2.0,
                     {"Finished RewardedVideo Error", "Request RewardedVideo Fill"}}),
    [](const testing::TestParamInfo<RewardedCase>& info) { return std::string(info.param.name); });

// The short delay leaves room for a reward that the SDK delivers after the close, as in the
// RewardAfterTheClose case.
TEST_F(AdsTest, RewardedResultComesAFifthOfASecondAfterTheClose) {
  CreateAds();
  RunFor(2.0);
  ZorbitAd::ZorAdController::Instance()->StartRewarded("map", nullptr);
  // Negative start values show whether the callbacks ran at all, since the times they record are
  // positive.
  double closedAt = -1, finishedAt = -1;
  Sdk::onRewardedClosed.Subscribe([&] { closedAt = platform::Time::unscaledTime(); });
  recorders.Add(ZorbitAd::ZorAdController::AdFinished, [&](auto, auto) { finishedAt = platform::Time::unscaledTime(); });
  RunFor(6.0);
  ASSERT_GT(closedAt, 0);
  EXPECT_NEAR(finishedAt - closedAt, 0.2, 0.021);
}

TEST_F(AdsTest, DisabledRewardedVideoIsRefused) {
  CreateAds();
  RunFor(2.0);
  // Only the third flag, for rewarded videos, is set; the other two formats stay on.
  Facade()->RemoveAds(false, false, true);
  ZorbitAd::ZorAdController::Instance()->StartRewarded("x", nullptr);
  RunFor(7.0);
  EXPECT_EQ(Count("showRewardedVideo"), 0u);
  // A refused request gives no result event either, so code that waits for one would wait in vain.
  EXPECT_TRUE(events.empty() || std::none_of(events.begin(), events.end(), [](const std::string& e) {
    // Matches at the start of the text only, so this looks for the Finished events of the ads, not
    // for RewardedFinished.
    return e.rfind("Finished", 0) == 0;
  }));
}

// ---- impressions ----

TEST_F(AdsTest, ImpressionsBecomeRecordsAlsoWithoutRevenueOrUnit) {
  CreateAds();
  RunFor(0.1);
  std::vector<ZorbitAd::ZorImpressionData> got;
  recorders.Add(ZorAd::ImpressionTracked, [&](const ZorbitAd::ZorImpressionData& d) { got.push_back(d); });
  // The missing revenue must become 0 and must not drop the record. The fourth value, the instance
  // name, is expected as AdFormat, and the currency is USD although the impression names none.
  Sdk::EmitImpression({"interstitial", "net", std::nullopt, "Net Bidding", "US", "Home", "ecpm"});
  Sdk::EmitImpression({"", "", 0.5, "inst", "DE", "", ""});
  // The records are checked only after a short run, which gives the SDK callbacks time to be
  // passed on.
  RunFor(0.05);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].AdUnit, "interstitial");
  EXPECT_EQ(got[0].AdNetwork, "net");
  EXPECT_EQ(got[0].Revenue, 0.0);
  EXPECT_EQ(got[0].Currency, "USD");
  EXPECT_EQ(got[0].AdFormat, "Net Bidding");
  EXPECT_EQ(got[0].Country, "US");
  EXPECT_EQ(got[0].Placement, "Home");
  EXPECT_EQ(got[0].EcpmPayload, "ecpm");
  EXPECT_EQ(got[1].Revenue, 0.5);
  EXPECT_EQ(got[1].AdUnit, "");
}

TEST_F(AdsTest, EachShowSendsOneImpression) {
  std::vector<std::string> units;
  // Registered before the ads are created, because the banner sends its impression during the
  // start.
  recorders.Add(ZorAd::ImpressionTracked, [&](const ZorbitAd::ZorImpressionData& d) { units.push_back(d.AdUnit); });
  auto* ads = CreateAds();
  RunFor(1.5);
  ads->RemoveInterstitialCooldown();
  EXPECT_EQ(ads->StartInterstitial(), "AdStarted");
  // The interstitial has to be over before the rewarded video is requested; the expected order of
  // units depends on it.
  RunFor(6.0);
  ads->StartRewarded("r", nullptr);
  RunFor(6.0);
  // The banner is in the list although the game never asked to show one: its impression comes with
  // the load.
  EXPECT_EQ(units, (std::vector<std::string>{"banner", "interstitial", "rewarded_video"}));
}

// ---- destroy ----

TEST_F(AdsTest, DestroyUnregistersEveryFormatItRegistered) {
  CreateAds();
  RunFor(0.1);
  // Makes sure there is a registration to undo, so that the zero below means something.
  ASSERT_EQ(Sdk::onBannerLoaded.SubscriberCount(), 1u);
  Facade()->DisableAllAds();  // no format enabled at the destroy
  platform::Scene::Destroy(&Facade()->gameObject());
  RunFor(0.05);
  // The counts cannot be negative, so a sum of zero proves that each of them is zero. The clean-up
  // has to follow what was registered, not which formats are enabled at that moment.
  EXPECT_EQ(Sdk::onBannerLoaded.SubscriberCount() + Sdk::onBannerLoadFailed.SubscriberCount() +
                Sdk::onInterstitialReady.SubscriberCount() + Sdk::onInterstitialClosed.SubscriberCount() +
                Sdk::onInterstitialShowFailed.SubscriberCount() + Sdk::onRewardedOpened.SubscriberCount() +
                Sdk::onRewardedClosed.SubscriberCount() + Sdk::onRewarded.SubscriberCount() +
                Sdk::onRewardedAvailabilityChanged.SubscriberCount(),
            0u);
  // The impression callback is set apart from the format events, so its removal is checked on its
  // own.
  EXPECT_EQ(Count("clearImpressionDataCallback"), 1u);
}

}  // namespace
