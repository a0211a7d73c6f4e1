// The measurement SDK stand-ins: default outcomes and those set by settings, the journal and its
// JSON lines in the data folder, the attribution device id and first start kept per folder, the
// dependency check completed off the main thread, and bad settings falling back to defaults.

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/net/HostSettings.h"
#include "platform/sdk/Attribution.h"
#include "platform/sdk/EngineAnalytics.h"
#include "platform/sdk/SecondAnalytics.h"
#include "platform/sdk/Social.h"
#include "platform/sdk/StoreReview.h"
#include "support/SceneFixture.h"
#include "support/TempDir.h"

namespace {

using namespace platform::sdk;

// Keeps successes and failures apart so tests can count each. The app-open callbacks are ignored;
// deep links are counted through Attribution::deepLinkReceived instead.
class ConversionListener : public AttributionListener {
 public:
  std::vector<std::string> received, failed;
  void OnConversionDataSuccess(const std::string& text) override { received.push_back(text); }
  void OnConversionDataFail(const std::string& error) override { failed.push_back(error); }
  void OnAppOpenAttribution(const std::string&) override {}
  void OnAppOpenAttributionFailure(const std::string&) override {}
};

class SdkStandInTest : public testing_support::SceneTest {
 protected:
  // Journals and ids go to a temporary folder that belongs to the fixture. ResetWorld within a
  // test leaves that folder in place, which is how a second start in the same folder is simulated.
  void SetUp() override {
    SceneTest::SetUp();
    platform::SetDataDir(dir.Path().string());
  }
  void TearDown() override {
    SceneTest::TearDown();
    platform::SetDataDir("");
    platform::HostSettings::Reset();
  }
  // Tests that call ResetWorld do so before this and start the SDK afterwards. Text that is not
  // valid JSON makes parse throw.
  void Settings(const char* json) {
    platform::HostSettings s;
    s.document = nlohmann::json::parse(json);
    platform::HostSettings::Install(s);
  }
  // Reads one JSON value per line. ordered_json keeps the keys in file order, which the
  // comparisons of dumped text rely on. A missing file gives an empty list.
  std::vector<nlohmann::ordered_json> Lines(const char* file) {
    std::vector<nlohmann::ordered_json> out;
    std::ifstream in(dir / file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::ordered_json::parse(line));
    return out;
  }
  // The listener is passed as a plain pointer, so it has to live until the callbacks have come.
  // The journal check searches for the beginning of this key, so the two literals have to change
  // together.
  void StartAttribution(ConversionListener& listener) {
    Attribution::InitSdk("AbCdEfGhIjKlMnOpQrSt12", "com.example.app", &listener);
    Attribution::StartSdk();
  }
  testing_support::TempDir dir;
};

TEST_F(SdkStandInTest, AttributionIsFirstLaunchOnlyAtTheFirstStartInTheFolder) {
  std::string firstId;
  // The second pass stands for a restart: the world is reset but the folder stays, so
  // is_first_launch turns false and the device id must be the same.
  for (bool expectedFirst : {true, false}) {
    SCOPED_TRACE(expectedFirst ? "first start" : "second start");
    ResetWorld();
    ConversionListener listener;
    StartAttribution(listener);
    RunFor(0.3);
    EXPECT_TRUE(listener.received.empty()) << "the data comes after its delay, never inside the start";
    // The data has to arrive between 0.3 s and 0.8 s after the start.
    RunFor(0.5);
    ASSERT_EQ(listener.received.size(), 1u);
    nlohmann::ordered_json data = nlohmann::ordered_json::parse(listener.received[0]);
    // Parsing and dumping the expected text removes differences in spacing while the order of the
    // keys still counts.
    EXPECT_EQ(data.dump(), nlohmann::ordered_json::parse(std::string(R"({"af_status":"Organic","af_message":"organic install","is_first_launch":)") +
                                                         (expectedFirst ? "true" : "false") + "}")
                               .dump());
    EXPECT_TRUE(platform::Device::IsUuid(Attribution::SdkDeviceId()));
    if (expectedFirst)
      firstId = Attribution::SdkDeviceId();
    else
      EXPECT_EQ(Attribution::SdkDeviceId(), firstId) << "the id is kept in the data folder";
  }
  // Both runs' calls and callbacks are lines of attribution.jsonl; the developer key is in none.
  auto lines = Lines("attribution.jsonl");
  // Three names for each start: the second run appends to the journal and does not replace it.
  std::vector<std::string> names;
  for (const auto& l : lines) {
    names.push_back(l["name"]);
    EXPECT_EQ(l.dump().find("AbCdEf"), std::string::npos);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"initSdk", "startSdk", "onConversionDataSuccess", "initSdk", "startSdk",
                                             "onConversionDataSuccess"}));
}

TEST_F(SdkStandInTest, AttributionOutcomesFromSettings) {
  struct Case {
    const char* name;
    const char* settings;
    // These are the exact counts expected after one start. Bad settings cost one warning each, yet
    // the conversion data still arrives.
    size_t received, failed, deepLinks, warnings;
    const char* text;  // the delivered text, when one
  } cases[] = {
      {"given object", R"({"attribution": {"conversionData": {"af_status": "Non-organic", "media_source": "x"}}})", 1, 0, 0, 0,
       R"({"af_status":"Non-organic","media_source":"x"})"},
      {"given text", R"({"attribution": {"conversionData": "not json"}})", 1, 0, 0, 0, "not json"},
      {"failure", R"({"attribution": {"fail": true}})", 0, 1, 0, 0, nullptr},
      {"deep link", R"({"attribution": {"deepLink": true, "delay": 0.1}})", 1, 0, 1, 0, nullptr},
      {"bad delay", R"({"attribution": {"delay": "soon"}})", 1, 0, 0, 1, nullptr},
      {"bad section", R"({"attribution": 3})", 1, 0, 0, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetWorld();
    Settings(c.settings);
    platform::LogCapture log;
    ConversionListener listener;
    int deepLinks = 0;
    Attribution::deepLinkReceived.Subscribe([&deepLinks] { ++deepLinks; });
    StartAttribution(listener);
    // Longer than both the default delay and the 0.1 s of the deep link case, so what is still
    // missing now counts as not delivered.
    RunFor(1.0);
    EXPECT_EQ(listener.received.size(), c.received);
    EXPECT_EQ(listener.failed.size(), c.failed);
    EXPECT_EQ(static_cast<size_t>(deepLinks), c.deepLinks);
    EXPECT_EQ(log.Count(platform::LogChannel::Warning), c.warnings);
    // A null text means that only the counts matter for that case.
    if (c.text && !listener.received.empty()) EXPECT_EQ(listener.received[0], c.text);
  }
}

TEST_F(SdkStandInTest, AttributionParsesOnlyObjects) {
  platform::LogCapture log;
  EXPECT_EQ(Attribution::ParseCallbackString(R"({"b":1,"a":true})").dump(), R"({"b":1,"a":true})") << "keys in received order";
  EXPECT_EQ(log.Count(platform::LogChannel::Warning), 0u);
  // An array, a bare string and broken JSON are among the refused texts. Each gives an empty
  // result and exactly one warning; the log is cleared per text so the counts don't add up.
  for (const char* text : {"", "[1,2]", "\"text\"", "{broken"}) {
    SCOPED_TRACE(text);
    log.Clear();
    EXPECT_TRUE(Attribution::ParseCallbackString(text).empty());
    EXPECT_EQ(log.Count(platform::LogChannel::Warning), 1u);
  }
}

TEST_F(SdkStandInTest, SocialStartOutcomes) {
  struct Case {
    const char* name;
    const char* settings;
    bool initialized;
    std::vector<std::string> names;
  } cases[] = {
      {"default", "{}", true, {"init", "onInitComplete"}},
      {"start fails", R"({"social": {"startFails": true}})", false, {"init", "onInitComplete"}},
      {"hide game", R"({"social": {"hideGame": true}})", true, {"init", "onInitComplete", "onHideGame", "onHideGame"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetWorld();
    Settings(c.settings);
    std::vector<bool> shown;
    bool completed = false;
    Social::Init([&completed] { completed = true; }, [&shown](bool s) { shown.push_back(s); });
    // Completion must not be reported from inside Init, so callers can finish their own setup
    // first.
    EXPECT_FALSE(completed);
    RunFor(1.5);
    EXPECT_TRUE(completed);
    // A failed start completes as well, so the callback alone does not mean that Social is
    // initialised.
    EXPECT_EQ(Social::IsInitialized(), c.initialized);
    EXPECT_EQ(Social::Journal().Names(), c.names);
    // Only the "hide game" case has four names. Its callback gets false when the game is hidden
    // and true when it is shown again.
    if (c.names.size() == 4) EXPECT_EQ(shown, (std::vector<bool>{false, true}));
  }
  ResetWorld();
  Settings(R"({"social": {"alreadyStarted": true}})");
  // With this setting Social counts as initialised although Init was not called after the reset.
  EXPECT_TRUE(Social::IsInitialized());
}

TEST_F(SdkStandInTest, EngineAnalyticsEnabledBySettingAndWritesItsLines) {
  EXPECT_TRUE(EngineAnalytics::IsEnabled());
  EXPECT_EQ(EngineAnalytics::DisplayName(), "Colony Analytics");
  nlohmann::ordered_json p;
  // "b" is added before "a" so that a writer which sorts its keys would fail the comparison below.
  p["b"] = 1;
  p["a"] = "x";
  EngineAnalytics::CustomEvent("E", p);
  // Read back without running a frame, so the event must be in the file by the time CustomEvent
  // returns.
  auto lines = Lines("analytics.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["arguments"].dump(), R"(["E",{"b":1,"a":"x"}])");
  ResetWorld();
  Settings(R"({"analytics": {"enabled": false}})");
  EXPECT_FALSE(EngineAnalytics::IsEnabled());
}

TEST_F(SdkStandInTest, DependencyCheckCompletesOnItsWorkerAndIsHandledOnTheMainThread) {
  struct Case {
    const char* settings;
    DependencyStatus expected;
    size_t warnings;
  } cases[] = {
      {"{}", DependencyStatus::Available, 0},
      {R"({"analytics2": {"status": "Failed"}})", DependencyStatus::Failed, 0},
      {R"({"analytics2": {"status": "Missing", "delay": 0}})", DependencyStatus::Missing, 0},
      {R"({"analytics2": {"status": "Broken"}})", DependencyStatus::Available, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    ResetWorld();
    Settings(c.settings);
    platform::LogCapture log;
    std::optional<DependencyStatus> status;
    std::thread::id handledOn;
    SecondAnalytics::CheckAndFixDependenciesAsync([&](DependencyStatus s) {
      status = s;
      handledOn = std::this_thread::get_id();
    });
    // Holds even for the case with delay 0: the result is handled on the main thread, during a
    // later frame.
    EXPECT_FALSE(status.has_value());
    // The worker runs in real time, so stepping game time alone would not wait for it. Each round
    // sleeps 10 ms and then runs a frame to deliver the result; 100 rounds give the check about a
    // second before the test fails.
    for (int i = 0; i < 100 && !status; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      RunFrames(1);
    }
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, c.expected);
    EXPECT_EQ(handledOn, std::this_thread::get_id());
    EXPECT_NE(SecondAnalytics::CheckThread(), std::this_thread::get_id());
    // A default thread id stands for no thread. Without this line the one above would also pass if
    // no worker had ever been recorded.
    EXPECT_NE(SecondAnalytics::CheckThread(), std::thread::id());
    EXPECT_EQ(log.Count(platform::LogChannel::Warning), c.warnings);
  }
}

TEST_F(SdkStandInTest, APendingCheckIsDroppedAtOnceByAReset) {
  // With a delay of 60 s the check is certainly still pending when the reset comes.
  Settings(R"({"analytics2": {"delay": 60}})");
  bool handled = false;
  SecondAnalytics::CheckAndFixDependenciesAsync([&handled](DependencyStatus) { handled = true; });
  const auto start = std::chrono::steady_clock::now();
  ResetWorld();
  // The reset has to interrupt the worker's wait; sitting out the delay would take far longer than
  // the 5 s allowed.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // Gives a result that was queued despite the reset the chance to arrive, so the check below
  // means something.
  RunFrames(2);
  EXPECT_FALSE(handled);
}

TEST_F(SdkStandInTest, ReviewStepsFollowTheirSettings) {
  struct Case {
    const char* settings;
    ReviewErrorCode request, launch;
    bool dialog;
  } cases[] = {
      {"{}", ReviewErrorCode::NoError, ReviewErrorCode::NoError, true},
      {R"({"review": {"request": {"error": "ErrorRequestingFlow"}}})", ReviewErrorCode::ErrorRequestingFlow, ReviewErrorCode::NoError, true},
      {R"({"review": {"launch": {"error": "ErrorLaunchingFlow", "delay": 0.1}}})", ReviewErrorCode::NoError, ReviewErrorCode::ErrorLaunchingFlow, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    ResetWorld();
    Settings(c.settings);
    ReviewManager manager;
    auto request = manager.RequestReviewFlow();
    EXPECT_FALSE(request->isDone);
    RunFor(0.4);
    ASSERT_TRUE(request->isDone);
    EXPECT_EQ(request->error, c.request);
    // A result exists only after a successful request.
    EXPECT_EQ(request->result.has_value(), c.request == ReviewErrorCode::NoError);
    // Uses its own ReviewInfo rather than the request's result, so the launch can also be tested
    // in the case where the request failed.
    auto launch = manager.LaunchReviewFlow(ReviewInfo{1});
    RunFor(0.4);
    ASSERT_TRUE(launch->isDone);
    EXPECT_EQ(launch->error, c.launch);
    // The dialog follows the launch alone: it shows after the failed request too, and stays away
    // only when the launch fails.
    EXPECT_EQ(StoreReview::IsDialogShown(), c.dialog);
  }
  // The journal keeps growing across the resets: 3 cases of 4 steps make 12 lines, and the 2
  // dialogs bring them to 14.
  EXPECT_EQ(Lines("review.jsonl").size(), 14u) << "four steps a case and the two dialogs shown";
}

}  // namespace
