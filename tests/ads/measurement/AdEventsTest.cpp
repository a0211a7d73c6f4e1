// Ad events and impressions as each measurement SDK receives them: the attribution SDK, the
// engine's analytics service (through the hub), the social SDK and the second analytics SDK.

#include <gtest/gtest.h>

#include <thread>

#include "support/CommaLocale.h"
#include "support/MeasureFixture.h"

namespace {

using ZorbitAd::ZorAdController;
using ZorbitAd::ZorImpressionData;
using namespace ZorbitAd::Models;
using Lines = std::vector<std::string>;

// Raises the ad layer's events and compares, as text, what four SDK journals record for them.
// SetUp starts the attribution controller, the hub, the social controller and the second analytics
// controller, waits for the dependency check, and empties the journals so that start-up calls stay
// out of the results. The Lines helpers then reduce each journal to the calls under test, and the
// builder functions below write the text expected for an impression. The table test covers the
// normal routes, and the later tests cover the caller's map, number formatting and a failed
// dependency check.
class AdEventsTest : public testsupport::MeasureTest {
 protected:
  void SetUp() override {
    MeasureTest::SetUp();
    // The status is set before Initialize below, so the check that SetUp waits for finds the
    // dependencies available.
    Second::SetStatus(platform::sdk::DependencyStatus::Available, 0);
    CreateHost();
    CreateAttribution();
    CreateHub();
    ZorbitFacebook::ZorFacebookController::Initialize();
    ZorbitFirebase::ZorFirebaseController::Initialize();
    WaitForCheck();
    // Calls that the SDKs make during this second land before the clear, so they cannot show up in
    // a test's expected lines.
    Seconds(1.0);
    ClearJournals();
  }
  // Each pass sleeps 5 ms of real time and runs one frame, for at most 200 passes, so the wait
  // lasts about a second or more when Status() stays false. Running out of passes is not reported
  // here, so a test must check the outcome itself.
  void WaitForCheck() {
    for (int i = 0; i < 200 && !ZorbitFirebase::ZorFirebaseController::Status(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      Frames(1);
    }
  }
  static void ClearJournals() {
    Attribution::Journal().Clear();
    Engine::Journal().Clear();
    Social::Journal().Clear();
    Second::Journal().Clear();
  }
  // Only the listed call names are kept, so other recorded calls do not disturb the comparison. An
  // ad event that sends a call under a new name is noticed only once that name is added to the
  // list.
  static Lines AttributionLines() { return Calls(Attribution::Journal(), {"sendEvent", "logAdRevenue"}); }
  static Lines EngineLines() { return Calls(Engine::Journal(), {"customEvent"}); }
  static Lines SocialLines() { return Calls(Social::Journal(), {"logAppEvent", "logPurchase"}); }
  static Lines SecondLines() { return Calls(Second::Journal(), {"logEvent"}); }
};

// The four values that vary between the impression cases. The revenue 0.25, country "DE",
// placement "Pl" and payload "ecpm" are fixed both in the trigger and in the expected texts, so
// they have to change together.
struct ImpressionFields {
  std::string unit, network, currency, format;
};

// The revenue appears twice: as the number 0.25 among the arguments and as the text "0.25" in the
// map. Empty fields are expected as empty strings and not left out, and since whole lines are
// compared, the order of the keys counts too.
std::string AttributionRevenue(const ImpressionFields& f) {
  return R"(logAdRevenue [")" + f.network + R"(","ColonyAds",0.25,")" + f.currency + R"(",{"ad_format":")" + f.format +
         R"(","ad_unit":")" + f.unit + R"(","ad_network":")" + f.network + R"(","revenue":"0.25","currency":")" +
         f.currency + R"(","country":"DE","placement":"Pl","ecpmPayload":"ecpm"}])";
}
// Takes no fields because the purchase is expected in "USD" whatever currency the impression
// carries, even for the "EUR" and empty-currency cases.
std::string Purchase() { return R"(logPurchase [0.25,"USD",null])"; }
// One impression gives two events with the same parameters, "ad_impression" first. The currency is
// "USD" here as well, so only the network, unit and format come from the fields.
Lines SecondImpression(const ImpressionFields& f) {
  const std::string p = R"({"ad_platform":"ColonyAds","ad_source":")" + f.network + R"(","ad_unit_name":")" + f.unit +
                        R"(","ad_format":")" + f.format + R"(","currency":"USD","value":0.25})";
  return {R"(logEvent ["ad_impression",)" + p + "]", R"(logEvent ["custom_ad_impression",)" + p + "]"};
}
// The content type is passed on its own because it can differ from the ad unit: "Fullscreen" is
// expected as "Interstitial", while "rewarded_video" stays as it is.
std::string ContentView(const std::string& contentType, const std::string& currency) {
  return R"(customEvent ["mobile_content_view",{"content_type":")" + contentType + R"(","currency_type":")" + currency +
         R"("}])";
}

// An empty list is an expectation too: that SDK must record none of the calls its Lines helper
// looks for. The trigger is stored as a function so that it runs after the journals are cleared.
struct AdEventCase {
  const char* name;
  std::function<void()> trigger;
  Lines attribution, engine, social, second;
};

TEST_F(AdEventsTest, EachSdkGetsItsLines) {
  auto impression = [](const ImpressionFields& f) {
    // The inner lambda copies f because it runs later, from the loop, when the reference passed to
    // the outer lambda can no longer be relied on.
    return [f] { ZorbitAd::ZorAd::ImpressionTracked.Raise(ZorImpressionData(f.unit, f.network, 0.25, f.currency, f.format, "DE", "Pl", "ecpm")); };
  };
  const ImpressionFields valid{"interstitial", "net", "USD", "Inst"};
  // Without a unit or a currency the engine gets no content view, while the other three SDKs still
  // report the impression.
  const ImpressionFields noUnit{"", "net", "USD", "Inst"};
  const ImpressionFields noCurrency{"banner", "net", "", "Inst"};
  // Here the currencies part ways: attribution and the engine get "EUR", the social purchase and
  // the second analytics events get "USD".
  const ImpressionFields fullscreen{"Fullscreen", "net", "EUR", "Inst"};
  const ImpressionFields noNetwork{"rewarded_video", "", "USD", "Inst"};
  // Banners are reported when a request is filled, not when they start, and the other formats the
  // other way round. For a finished rewarded video, attribution gets the result as the text
  // "Aborted" and no "k", while the engine gets the number 1 and keeps "k". An empty reason
  // silences both.
  const std::vector<AdEventCase> cases = {
      {"interstitial attempt", [] { ZorAdController::InterstitialStartAttempted.Raise(); },
       {R"(sendEvent ["InterstitialAttempt",null])"}, {R"(customEvent ["InterstitialAttempt",null])"}, {}, {}},
      {"rewarded attempt", [] { ZorAdController::RewardedStartAttempted.Raise(); },
       {R"(sendEvent ["RewardedAttempt",null])"}, {}, {}, {}},
      {"interstitial started", [] { ZorAdController::AdStarted.Raise(AdFormat::Interstitial); },
       {R"(sendEvent ["InterstitialShow",null])"}, {R"(customEvent ["InterstitialShow",null])"},
       {R"(logAppEvent ["InterstitialShow",null,null])"}, {R"(logEvent ["InterstitialShow"])"}},
      {"rewarded started", [] { ZorAdController::AdStarted.Raise(AdFormat::RewardedVideo); },
       {R"(sendEvent ["RewardedShow",null])"}, {R"(customEvent ["RewardedShow",null])"},
       {R"(logAppEvent ["RewardedShow",null,null])"}, {R"(logEvent ["RewardedShow"])"}},
      {"banner started", [] { ZorAdController::AdStarted.Raise(AdFormat::Banner); }, {}, {}, {}, {}},
      {"banner fill", [] { ZorAdController::AdRequestResult.Raise(AdFormat::Banner, AdNetworkResult::Fill); },
       {R"(sendEvent ["BannerWatched",null])"}, {R"(customEvent ["BannerWatched",null])"}, {}, {}},
      {"banner no fill", [] { ZorAdController::AdRequestResult.Raise(AdFormat::Banner, AdNetworkResult::NoFill); }, {}, {}, {}, {}},
      {"banner fail", [] { ZorAdController::AdRequestResult.Raise(AdFormat::Banner, AdNetworkResult::Fail); }, {}, {}, {}, {}},
      {"interstitial fill", [] { ZorAdController::AdRequestResult.Raise(AdFormat::Interstitial, AdNetworkResult::Fill); }, {}, {}, {}, {}},
      {"rewarded not ready", [] { ZorAdController::AdFinished.Raise(AdFormat::RewardedVideo, AdUserResult::NotAvailable); },
       {R"(sendEvent ["RewardedNotReady",null])"}, {}, {}, {}},
      {"rewarded finished",
       [] { ZorAdController::RewardedVideoFinished.Raise("Coins", AdUserResult::Aborted, ZorbitAd::RewardedParameters{{"k", 1}}); },
       {R"(sendEvent ["RewardedVideoDetails",{"Reason":"Coins","Result":"Aborted"}])"},
       {R"(customEvent ["RewardedVideoDetails",{"k":1,"Reason":"Coins","Result":1}])"}, {}, {}},
      {"rewarded finished, empty reason",
       [] { ZorAdController::RewardedVideoFinished.Raise("", AdUserResult::Watched, ZorbitAd::RewardedParameters{}); }, {}, {}, {}, {}},
      {"impression", impression(valid), {AttributionRevenue(valid)}, {ContentView("interstitial", "USD")}, {Purchase()},
       SecondImpression(valid)},
      {"impression, empty unit", impression(noUnit), {AttributionRevenue(noUnit)}, {}, {Purchase()}, SecondImpression(noUnit)},
      {"impression, empty currency", impression(noCurrency), {AttributionRevenue(noCurrency)}, {}, {Purchase()},
       SecondImpression(noCurrency)},
      {"impression, Fullscreen", impression(fullscreen), {AttributionRevenue(fullscreen)}, {ContentView("Interstitial", "EUR")},
       {Purchase()}, SecondImpression(fullscreen)},
      {"impression, empty network", impression(noNetwork), {AttributionRevenue(noNetwork)},
       {ContentView("rewarded_video", "USD")}, {Purchase()}, SecondImpression(noNetwork)},
  };
  for (const AdEventCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClearJournals();
    c.trigger();
    // The frame gives a call that was put off until the next frame time to arrive, which matters
    // most for the lists expected to be empty.
    Frames(1);
    EXPECT_EQ(AttributionLines(), c.attribution);
    EXPECT_EQ(EngineLines(), c.engine);
    EXPECT_EQ(SocialLines(), c.social);
    EXPECT_EQ(SecondLines(), c.second);
  }
}

// The engine connector writes "Reason" and "Result" into a copy: the caller's map is unchanged.
TEST_F(AdEventsTest, RewardedDetailsLeaveTheCallersMap) {
  ZorbitAd::RewardedParameters parameters{{"k", 1}};
  ZorAdController::RewardedVideoFinished.Raise("Coins", AdUserResult::Watched, parameters);
  EXPECT_EQ(parameters, (ZorbitAd::RewardedParameters{{"k", 1}}));
  // No frame runs after Raise, so the engine's line must be written during the event itself.
  // Watched is sent as 0, where the table above has 1 for Aborted.
  EXPECT_EQ(EngineLines(), Lines{R"(customEvent ["RewardedVideoDetails",{"k":1,"Reason":"Coins","Result":0}])"});
}

// The attribution revenue is invariant shortest text whatever the culture; the number given to
// the ad-revenue module is the revenue unchanged.
TEST_F(AdEventsTest, AttributionRevenueTextIgnoresTheCulture) {
  // The locale object lives until the end of the test, so it covers the whole event. Text
  // formatted by such a culture would read "1234,5678".
  testsupport::CommaLocale comma;
  ZorbitAd::ZorAd::ImpressionTracked.Raise(ZorImpressionData("banner", "net", 1234.5678, "USD", "I", "DE", "P", "e"));
  auto calls = Attribution::Journal().Of("logAdRevenue");
  // This is an ASSERT because the next lines index calls[0], which does not exist when nothing was
  // recorded.
  ASSERT_EQ(calls.size(), 1u);
  // The arguments are network, platform, revenue, currency and map, so index 2 is the number and
  // index 4 the map holding the revenue as text.
  EXPECT_EQ(calls[0].arguments[2].get<double>(), 1234.5678);
  EXPECT_EQ(calls[0].arguments[4]["revenue"], "1234.5678");
}

// A failed dependency check: one error line naming it; impressions are dropped with the warning,
// the ad-start events still go out. An impression before the check completes is dropped too.
TEST_F(AdEventsTest, SecondAnalyticsWithoutItsDependencies) {
  // SetUp has already initialised the controller with available dependencies, so it must be reset
  // before Initialize can meet the failed status.
  ZorbitFirebase::ZorFirebaseController::Reset();
  Second::SetStatus(platform::sdk::DependencyStatus::Failed, 0.2);
  // The counts below start from here, so messages logged during SetUp are left out.
  log.Clear();
  ZorbitFirebase::ZorFirebaseController::Initialize();
  auto impression = [] { ZorbitAd::ZorAd::ImpressionTracked.Raise(ZorImpressionData("banner", "n", 0.25, "USD", "I", "DE", "P", "e")); };
  impression();
  EXPECT_TRUE(SecondLines().empty()) << "before the check";
  EXPECT_EQ(LogCount("is not ready yet"), 1u);
  WaitForCheck();
  EXPECT_EQ(LogCount("dependencies: Failed"), 1u);
  impression();
  ZorAdController::AdStarted.Raise(AdFormat::Interstitial);
  ZorAdController::AdStarted.Raise(AdFormat::RewardedVideo);
  // The journal has not been cleared since SetUp, so this exact list also shows that both
  // impressions were dropped and that the second Initialize did not make the start events go out
  // twice.
  EXPECT_EQ(SecondLines(), (Lines{R"(logEvent ["InterstitialShow"])", R"(logEvent ["RewardedShow"])"}));
  // The count is cumulative: one warning from before the check and one from after it.
  EXPECT_EQ(LogCount("is not ready yet"), 2u);
}

}  // namespace
