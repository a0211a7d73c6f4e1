// The social SDK's start (order, already started, failure, hide-game and the time scale) and the
// store-rating prompt's tries, switches, ping and store errors.

#include <gtest/gtest.h>

#include "ads/rating/ZorRateUsController.h"
#include "platform/core/Time.h"
#include "platform/net/Ping.h"
#include "platform/sdk/StoreReview.h"
#include "support/MeasureFixture.h"

namespace {

using Lines = std::vector<std::string>;
using ZorbitFacebook::ZorFacebookController;
using ZorbitRateUs::ZorRateUsController;
using Review = platform::sdk::StoreReview;

// Covers two controllers with a fixture each. The social tests start the SDK under different
// conditions and read its whole journal, then check how hiding the game acts on the time scale.
// The rating tests need an initialised GM client and a ping answer, so RatingTest sets up both the
// server and a fake pinger. They call ShowRateUs again and again and tell a prompt by the review
// request it causes, while the controller's counters show what is remembered between tries.
class SocialTest : public testsupport::MeasureTest {};

TEST_F(SocialTest, StartSetsTrackingThenActivates) {
  struct Case {
    const char* name;
    bool already, fails;
    Lines calls;
    size_t errors;
  } cases[] = {
      {"start", false, false, {"init", "onInitComplete", "setAdvertiserTrackingEnabled [true]", "activateApp"}, 0},
      {"already started", true, false, {"setAdvertiserTrackingEnabled [true]", "activateApp"}, 0},
      {"start fails", false, true, {"init", "onInitComplete"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Social::SetAlreadyInitialized(c.already);
    Social::SetStartFails(c.fails);
    log.Clear();
    ZorFacebookController::Initialize();
    Seconds(1);
    Lines calls;
    // Each call becomes its name plus its arguments, as in "setAdvertiserTrackingEnabled [true]".
    // The name stands alone when there are no arguments, and for onInitComplete, whose arguments
    // are not compared.
    for (const auto& e : Social::Journal().Entries())
      calls.push_back(e.arguments.empty() || e.name == "onInitComplete" ? e.name : e.name + " " + e.arguments.dump());
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(LogCount("Failed to Initialize the Social SDK"), c.errors);
    // The ad events are subscribed whatever the start did.
    ZorbitAd::ZorAdController::AdStarted.Raise(ZorbitAd::Models::AdFormat::Interstitial);
    EXPECT_EQ(Social::Journal().Of("logAppEvent").size(), 1u);
  }
}

TEST_F(SocialTest, HideGameStopsTimeUntilShownAgain) {
  ZorFacebookController::Initialize();
  Seconds(1);
  // The argument tells whether the game is shown, so false hides it and stops time, and true
  // starts it again.
  Social::FireHideGame(false);
  Frames(1);
  EXPECT_EQ(platform::Time::timeScale(), 0.0f);
  Social::FireHideGame(true);
  Frames(1);
  EXPECT_EQ(platform::Time::timeScale(), 1.0f);
}

class RatingTest : public testsupport::MeasureTest {
 protected:
  void SetUp() override {
    MeasureTest::SetUp();
    pinger->AnswerAtOnce(12);
    platform::Pinger::Install(pinger);
    UseServer(true);
    server.SetDefault("/tracker/initialize", testsupport::ScriptedAnswer::Json(testsupport::InitializeAnswer(7)));
  }
  void TearDown() override {
    // The pinger is global, so it is taken out before the base fixture ends and does not stay in
    // use for later tests.
    platform::Pinger::Install(nullptr);
    MeasureTest::TearDown();
  }
  void StartGm() {
    CreateHost();
    Seconds(1);
    // A failed ASSERT leaves only this helper, not the test that called it, so the test goes on
    // with a client that is not ready.
    ASSERT_TRUE(ZorbitGM::ZorGm::IsInitialized());
  }
  // One try; true when it asked the store for review information.
  bool Try() {
    // The journal keeps growing over the tries, so a prompt is seen as growth during this call and
    // not as a total. The second that follows leaves time for the ping and the request.
    const size_t before = Review::Journal().Of("requestReviewFlow").size();
    ZorRateUsController::ShowRateUs();
    Seconds(1);
    return Review::Journal().Of("requestReviewFlow").size() > before;
  }
  std::vector<bool> Tries(int n) {
    std::vector<bool> out;
    for (int i = 0; i < n; ++i) out.push_back(Try());
    return out;
  }
  std::shared_ptr<platform::FakePinger> pinger = std::make_shared<platform::FakePinger>();
};

// With the defaults the first prompt comes at try 2 and then at every third try, 5 and 8. Interval
// 1 prompts at each try from the second on, interval 0 allows the first prompt and no more, and
// threshold 0 prevents even that one.
TEST_F(RatingTest, TriesWithTheRemoteSettings) {
  struct Case {
    const char* name;
    nlohmann::json settings;
    std::vector<bool> prompts;
  } cases[] = {
      {"defaults", nlohmann::json::object(), {false, true, false, false, true, false, false, true}},
      {"interval 0", {{"rateUsInterval", "0"}}, {false, true, false, false, false, false}},
      {"interval 1", {{"rateUsInterval", "1"}}, {false, true, true, true}},
      {"threshold 0", {{"rateUsInitialThreshold", "0"}}, {false, false, false}},
      {"switched off", {{"rateUsEnabled", "false"}}, {false, false, false, false}},
  };
  // The check after the loop reads the counter left by the last case, so "switched off" with its
  // four tries has to stay last.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    StartGm();
    ZorRateUsController::Initialize();
    RemoteSettings(c.settings);
    EXPECT_EQ(Tries(static_cast<int>(c.prompts.size())), c.prompts);
  }
  // Switched off, every try is still counted.
  EXPECT_EQ(ZorRateUsController::RateUsTotalTryCount(), 4);
}

TEST_F(RatingTest, CountersLastAcrossARestartAndTheGameConstantsStayApart) {
  StartGm();
  // The game's constants register the same keys with other defaults; they are not read here.
  ZorbitGM::RemoteSettings::RemoteInt otherInterval("rateUsInterval", 16);
  ZorbitGM::RemoteSettings::RemoteInt otherThreshold("rateUsInitialThreshold", 4);
  EXPECT_EQ(Tries(2), (std::vector<bool>{false, true}));
  // A restart: a fresh world with the same preferences.
  ResetWorld();
  ZorbitLog::ZorLog::IsDebugModeOn = true;
  StartGm();
  // These are tries 3 to 5, counted on from before the restart, so the prompt falls on the fifth.
  // Had the counters been lost, the list would begin with false, true again.
  EXPECT_EQ(Tries(3), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(ZorRateUsController::RateUsSuccessfulShownCount(), 2);
  EXPECT_TRUE(ZorRateUsController::RateUsShown());
}

TEST_F(RatingTest, NothingBeforeTheGmClientIsInitialised) {
  // StartGm is left out on purpose. The tries are counted, but the second does not use up the
  // first prompt, unlike the failed ping in the next test.
  EXPECT_EQ(Tries(2), (std::vector<bool>{false, false}));
  EXPECT_EQ(ZorRateUsController::RateUsTotalTryCount(), 2);
  EXPECT_FALSE(ZorRateUsController::RateUsInitialShown());
}

TEST_F(RatingTest, APingFailureAfterTheThresholdStillPassesTheFirstPrompt) {
  StartGm();
  pinger->AnswerAtOnce(-1);
  EXPECT_EQ(Tries(2), (std::vector<bool>{false, false}));
  // Two tries give one message, so the first try, still below the threshold, does not get as far
  // as the ping.
  EXPECT_EQ(LogCount("Ping not successful"), 1u);
  // Reaching the threshold marks the initial prompt as passed and sets the try count back to 0,
  // although the player saw nothing, which is why RateUsShown stays false.
  EXPECT_TRUE(ZorRateUsController::RateUsInitialShown());
  EXPECT_EQ(ZorRateUsController::RateUsTotalTryCount(), 0);
  EXPECT_FALSE(ZorRateUsController::RateUsShown());
}

TEST_F(RatingTest, StoreErrorsEndTheAttemptWithAWarning) {
  struct Case {
    const char* name;
    platform::sdk::ReviewErrorCode request, launch;
    size_t launches;
    const char* warning;
  } cases[] = {
      {"success", platform::sdk::ReviewErrorCode::NoError, platform::sdk::ReviewErrorCode::NoError, 1, nullptr},
      {"request error", platform::sdk::ReviewErrorCode::ErrorRequestingFlow, platform::sdk::ReviewErrorCode::NoError, 0,
       "Request Review Info Error: ErrorRequestingFlow"},
      {"launch error", platform::sdk::ReviewErrorCode::NoError, platform::sdk::ReviewErrorCode::ErrorLaunchingFlow, 1,
       "Launch Review Flow Error: ErrorLaunchingFlow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    StartGm();
    Review::SetRequestOutcome({c.request, 0.1});
    Review::SetLaunchOutcome({c.launch, 0.1});
    log.Clear();
    // Try counts requests and not their success, so the second try is true even when the request
    // ends in an error. Only a launch depends on that outcome, as the next check shows.
    EXPECT_EQ(Tries(2), (std::vector<bool>{false, true}));
    EXPECT_EQ(Review::Journal().Of("launchReviewFlow").size(), c.launches);
    if (c.warning) EXPECT_EQ(LogCount(c.warning), 1u);
    if (!c.warning) EXPECT_EQ(LogCount("Review Info Error") + LogCount("Review Flow Error"), 0u);
    // The message is expected once in each case, so it is logged after a failed request too.
    EXPECT_EQ(LogCount("Request Info Finished. Is PlayReviewInfo null ? "), 1u);
  }
}

}  // namespace
