// The ad API: the interstitial cooldown by session and remote value, watched against failed
// interstitials, the ad-free window and its stored date, the forced-ads flag and the rewarded
// duration extension.

#include <gtest/gtest.h>

#include <optional>

#include "support/AdsFixture.h"

namespace {

using testsupport::AdsTest;
using ZorbitAd::ZorAdController;

constexpr int64_t kStart = 1772892309000;  // 2026-03-07T14:05:09Z

// Starts the tests from a fixed wall clock, so that stored dates can be compared as exact text.
// Times in the tests are seconds since the start, not lengths of a wait.
class AdControllerTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    platform::Clock::Set(kStart);
  }
  // Runs until `at` seconds of real time since the test began.
  void RunUntil(double at) {
    // A moment already passed leaves nothing to run, so the call returns at once.
    const double left = at - platform::Time::unscaledTime();
    if (left > 0) RunFor(left, 0.1);
  }
};

// The interstitial must be refused one second before opensAt and start one second after it.
struct CooldownCase {
  const char* name;
  bool firstSession;
  std::optional<int32_t> lateValue;  // the session's cooldown value arriving 10 s after the start
  double opensAt;
};

class CooldownTest : public AdControllerTest, public testing::WithParamInterface<CooldownCase> {};

// Late values count from the start of the session, not from their arrival: 90 arriving at 10 s
// opens at 90 s, so the test expects a refusal at 89 s and a start at 91 s. Counted from the
// arrival it would open only at 100 s.
TEST_P(CooldownTest, InterstitialWaitsForTheCooldownOfTheSession) {
  const CooldownCase& c = GetParam();
  // A missing key means the first session, so a later launch is made by storing 0 before the
  // controller is created.
  if (!c.firstSession) platform::Prefs::Instance().SetInt(ZorAdController::IsFirstSessionKey, 0);
  auto* ads = CreateAds();
  RunUntil(10.0);
  EXPECT_EQ(ads->IsFirstSession(), c.firstSession);
  // The two kinds of session read different remote keys; the value is sent under the one that
  // applies to this case.
  if (c.lateValue)
    RemoteSettings({{c.firstSession ? "postponeInterstitialsOnFirstSession" : "interstitialCooldown", *c.lateValue}});
  RunUntil(c.opensAt - 1.0);
  EXPECT_EQ(ads->StartInterstitial(), "OnCooldown");
  EXPECT_EQ(ads->LastStartInterstitialResult, "OnCooldown");
  RunUntil(c.opensAt + 1.0);
  EXPECT_EQ(ads->StartInterstitial(), "AdStarted");
  // In the first-session cases the test never wrote this key, so its presence shows that the
  // controller stored it for the next launch.
  EXPECT_TRUE(platform::Prefs::Instance().HasKey(ZorAdController::IsFirstSessionKey));
}

INSTANTIATE_TEST_SUITE_P(Table, CooldownTest,
                         testing::Values(CooldownCase{"FirstLaunch", true, std::nullopt, 120.0},
                                         CooldownCase{"LaterLaunch", false, std::nullopt, 30.0},
                                         CooldownCase{"LateFirstSessionValue", true, 90, 90.0},
                                         CooldownCase{"LateRegularValue", false, 45, 45.0}),
                         [](const testing::TestParamInfo<CooldownCase>& info) { return std::string(info.param.name); });

// One way for an interstitial to end, with the event text, the shown count and the cooldown state
// expected afterwards.
struct EndCase {
  const char* name;
  bool showFails;
  const char* finished;
  int32_t counted;
  bool cooldownAfter;
};

class InterstitialEndTest : public AdControllerTest, public testing::WithParamInterface<EndCase> {};

TEST_P(InterstitialEndTest, OnlyAWatchedInterstitialRestartsTheCooldownAndCounts) {
  const EndCase& c = GetParam();
  SetOutcome(Kind::Interstitial, [&](Outcome& o) { o.showFails = c.showFails; });
  auto* ads = CreateAds();
  RunUntil(2.0);
  // A first session would otherwise refuse interstitials until 120 s.
  ads->RemoveInterstitialCooldown();
  ASSERT_EQ(ads->StartInterstitial(), "AdStarted");
  RunUntil(8.0);
  EXPECT_NE(std::find(events.begin(), events.end(), c.finished), events.end());
  EXPECT_EQ(ZorAdController::ShownInterstitialCount(), c.counted);
  // After a failed show the cooldown stays removed, so the player's next interstitial is not put
  // off by an ad that never appeared.
  EXPECT_EQ(ads->IsInterstitialInCooldown(), c.cooldownAfter);
  if (c.cooldownAfter) {
    // The show starts at 2 s and its result comes at about 7.02 s, so at 8 s some 0.98 s of the 30
    // have gone and about 29.02 s remain.
    EXPECT_NEAR(ads->RemainingInterstitialCooldown(), 30 - (8.0 - 7.02), 0.2) << "the regular value, also in the first session";
    EXPECT_EQ(ads->CurrentInterstitialCooldown, 30);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, InterstitialEndTest,
                         testing::Values(EndCase{"Watched", false, "Finished Interstitial Watched", 1, true},
                                         EndCase{"Error", true, "Finished Interstitial Error", 0, false}),
                         [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// The first-session value may only move the first wait. Once an interstitial has been watched, the
// regular cooldown is running and a late 90 must not replace it.
TEST_F(AdControllerTest, LateFirstSessionValueAfterAWatchedInterstitialLeavesTheRegularCooldown) {
  auto* ads = CreateAds();
  RunUntil(2.0);
  ads->RemoveInterstitialCooldown();
  ASSERT_EQ(ads->StartInterstitial(), "AdStarted");
  RunUntil(10.0);  // watched at about 7 s
  ASSERT_TRUE(ads->IsInterstitialInCooldown());
  const double before = ads->RemainingInterstitialCooldown();
  RemoteSettings({{"postponeInterstitialsOnFirstSession", 90}});
  RunFor(0.1);
  // About 27 s remain at the 10 s mark, and 0.1 s later only that 0.1 s may be missing. Applying
  // the 90 would make the remaining time jump up.
  EXPECT_NEAR(ads->RemainingInterstitialCooldown(), before - 0.1, 0.05);
  EXPECT_EQ(ads->CurrentInterstitialCooldown, 30);
}

TEST_F(AdControllerTest, ForcedAdsOffLeavesOnlyRewardedVideos) {
  // The flag is stored before the controller exists, so the formats are off from the start and not
  // switched off later.
  platform::Prefs::Instance().SetInt(ZorAdController::IsAdsActiveKey, 0);
  CreateAds();
  RunUntil(2.0);
  EXPECT_FALSE(Facade()->IsBannerActive());
  EXPECT_FALSE(Facade()->IsInterstitialActive());
  EXPECT_TRUE(Facade()->IsRewardedVideoActive());
  // The banner is not just hidden: it is never requested.
  EXPECT_EQ(Count("loadBanner"), 0u);
}

TEST_F(AdControllerTest, AdFreeWindowsAddUpAndSurviveARestart) {
  platform::Prefs::Instance().SetInt(ZorbitAd::ZorAd::UserConsentKey, 1);
  auto* ads = CreateAds();
  RunUntil(1.5);
  // The argument is in minutes, and the second call extends the first window instead of starting a
  // new one from now. At 1.5 s the clock reads 14:05:10, and 20 minutes later gives the 14:25:10
  // expected below; the half second is lost in the text.
  ads->DisableForcedAdsFor(10);
  ads->DisableForcedAdsFor(10);
  EXPECT_EQ(platform::Prefs::Instance().GetString(ZorAdController::AdsDisabledUntilDateKey), "03/07/2026 14:25:10");
  EXPECT_FALSE(ads->IsForcedAdsActive());
  EXPECT_FALSE(Facade()->IsBannerActive());
  EXPECT_TRUE(Facade()->IsRewardedVideoActive());

  // A new launch five minutes later, inside the window.
  ResetWorld();
  ZorbitLog::ZorLog::IsDebugModeOn = true;
  // Clears the SDK journal, so the load counts below belong to the second launch alone.
  platform::sdk::AdsMediation::Reset();
  // The clock now reads 14:10:09, which leaves 15 minutes and 1 second of the window.
  platform::Clock::Set(kStart + 5 * 60000);
  ads = CreateAds();
  RunFor(2.0, 0.1);
  EXPECT_FALSE(Facade()->IsBannerActive());
  EXPECT_FALSE(Facade()->IsInterstitialActive());
  EXPECT_EQ(Count("loadBanner"), 0u);
  // Together with the 2 s above this makes 902 s, one second past the end of the window, so the
  // ads must come back without another launch.
  RunFor(15 * 60.0, 0.5);
  EXPECT_TRUE(Facade()->IsBannerActive());
  EXPECT_TRUE(Facade()->IsInterstitialActive());
  EXPECT_TRUE(ads->IsForcedAdsActive());
  EXPECT_EQ(Count("loadBanner"), 1u) << "the formats enabled again are loaded";
}

TEST_F(AdControllerTest, UnreadableStoredWindowIsIgnored) {
  // Read as a date, this would still lie ahead and keep the banner off. The active banner
  // therefore shows that the text was refused and the date stayed at its minimum.
  platform::Prefs::Instance().SetString(ZorAdController::AdsDisabledUntilDateKey, "2026-03-07T15:00:00Z");
  auto* ads = CreateAds();
  RunUntil(1.5);
  EXPECT_EQ(ads->AdsDisabledUntilDate, ZorAdController::MinDate());
  EXPECT_TRUE(Facade()->IsBannerActive());
}

TEST(AdDates, FixedFormatReadsBackAndRejectsOtherForms) {
  EXPECT_EQ(ZorAdController::FormatDate(kStart), "03/07/2026 14:05:09");
  int64_t ms = 0;
  ASSERT_TRUE(ZorAdController::ParseDate("03/07/2026 14:05:09", ms));
  EXPECT_EQ(ms, kStart);
  // Reading accepts a month and day without the leading zero, although FormatDate writes two
  // digits.
  ASSERT_TRUE(ZorAdController::ParseDate("3/7/2026 14:05:09", ms));
  EXPECT_EQ(ms, kStart);
  // The month comes first, so 13 is out of range and not taken for a day. Dates that do not exist,
  // hour 24, a two-digit year, trailing text and a missing time are refused as well.
  for (const char* bad : {"", "garbage", "2026-03-07T14:05:09Z", "13/07/2026 14:05:09", "02/30/2026 10:00:00",
                          "03/07/2026 24:00:00", "03/07/26 14:05:09", "03/07/2026 14:05:09 PM", "03/07/2026"})
    EXPECT_FALSE(ZorAdController::ParseDate(bad, ms)) << bad;
}

struct ExtendCase {
  const char* name;
  double fillDelay;  // the rewarded fill after the start; a wait when it comes after the request
};

class ExtendTest : public AdControllerTest, public testing::WithParamInterface<ExtendCase> {};

// The request comes at 1.5 s. With a fill at 1 s the video shows at once; with a fill at 4 s the
// player first waits about 2.5 s. Both must move the next interstitial by the same 5.2 s, so the
// wait is not counted.
TEST_P(ExtendTest, RewardedDurationMovesTheNextInterstitial) {
  extendByRewarded = true;
  SetOutcome(Kind::RewardedVideo, [&](Outcome& o) { o.delay = GetParam().fillDelay; });
  platform::Prefs::Instance().SetInt(ZorAdController::IsFirstSessionKey, 0);
  auto* ads = CreateAds();
  RunUntil(1.5);
  // The date is in milliseconds, hence the division by 1000 below.
  const int64_t before = ads->NextInterstitalDate;
  ads->StartRewarded("r", nullptr);
  RunUntil(15.0);
  // Counted from the show (at the fill after a wait) to the result 0.2 s after the close.
  EXPECT_NEAR(static_cast<double>(ads->NextInterstitalDate - before) / 1000.0, 5.2, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Table, ExtendTest, testing::Values(ExtendCase{"Ready", 1.0}, ExtendCase{"AfterAWait", 4.0}),
                         [](const testing::TestParamInfo<ExtendCase>& info) { return std::string(info.param.name); });

}  // namespace
