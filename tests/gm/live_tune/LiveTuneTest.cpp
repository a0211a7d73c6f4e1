// Live tuning: the quality formula, the sampler's outlier filter, where the setting comes from at
// start-up, the evaluation of snapshots down to a final setting and its report, and the host's
// screen sizes for a setting.

#include <gtest/gtest.h>

#include "framework/connectivity/InternetConnectionController.h"
#include "gm/client/ZorGm.h"
#include "gm/live_tune/ZorGmLiveTune.h"
#include "platform/input/Screen.h"
#include "platform/loop/Loop.h"
#include "platform/prefs/Prefs.h"
#include "support/GmTestFixture.h"

namespace {

using namespace ZorbitGM;
using nlohmann::json;
using testsupport::GmTest;
using testsupport::InitializeAnswer;
using testsupport::ScriptedAnswer;

const char* kInitialize = "/tracker/initialize";
const char* kPerformance = "/tracker/performance";

// The setting is fps × 9 / target + 1, rounded and then held between 1 and 10. Halves go to the
// even number: 30 of 60 gives 5.5 and becomes 6, while 50 of 60 gives 8.5 and becomes 8. At 600
// the result of 91 is cut to 10, and zero or negative rates end at 1.
TEST(LiveTuneFormula, CalculateQualitySetting) {
  struct Case {
    float fps;
    int32_t target;
    int32_t setting;
  };
  for (const Case& c : {Case{30, 60, 6}, Case{50, 60, 8}, Case{45, 60, 8}, Case{20, 60, 4}, Case{0, 60, 1},
                        Case{-5, 60, 1}, Case{600, 60, 10}, Case{18, 30, 6}})
    EXPECT_EQ(ZorGmLiveTune::CalculateQualitySetting(c.fps, c.target), c.setting) << c.fps << "/" << c.target;
}

TEST(LiveTuneSampler, OutliersBeyondOneDeviationAreLeftOut) {
  // The mean is 32.5 and the deviation about 39. The value 100 lies 67.5 away and is dropped,
  // while each 10 lies 22.5 away and stays.
  EXPECT_FLOAT_EQ(ZorGmFpsSampler::FilteredAverage({10, 10, 10, 100}), 10.0f);
  EXPECT_FLOAT_EQ(ZorGmFpsSampler::FilteredAverage({30, 30, 30}), 30.0f) << "no deviation keeps all";
  const auto self = [](float v) { return static_cast<double>(v); };
  // Here the mean is 20.75 and the deviation about 16.9, so only 50 is dropped, and the rest keep
  // their order.
  EXPECT_EQ(ZorGmFpsSampler::SkipOutliers(std::vector<float>{10, 12, 50, 11}, 1.0, self),
            (std::vector<float>{10, 12, 11}));
  EXPECT_DOUBLE_EQ(ZorGmFpsSampler::StandardDeviation(std::vector<float>{}, self), 0.0);
  // The squared distances from the mean of 5 add up to 32. Divided by all eight values this gives
  // 4, and so 2; dividing by seven would give about 2.14.
  EXPECT_DOUBLE_EQ(ZorGmFpsSampler::StandardDeviation(std::vector<float>{2, 4, 4, 4, 5, 5, 7, 9}, self), 2.0);
}

class LiveTuneTest : public GmTest {
 protected:
  // liveTuneEnabled goes inside the game settings, whereas answerExtra is merged into the top
  // level of the answer, where qualitySetting is expected. As the default answer it serves every
  // handshake of the test.
  void StartOnline(json answerExtra = json::object(), bool liveTuneEnabled = true) {
    json answer = InitializeAnswer(7, {{"liveTuneEnabled", liveTuneEnabled}});
    answer.update(answerExtra);
    server.SetDefault(kInitialize, ScriptedAnswer::Json(answer));
    host = CreateHost();
    // Subscribed before the test runs its first frame, so settings applied during start-up are
    // recorded as well.
    ZorGm::LiveTune().QualitySettingsApplied.Subscribe([this](int32_t s) { applied.push_back(s); });
  }
  ZorGmLiveTune& Tune() { return ZorGm::LiveTune(); }
  // Frames at `fps` for `seconds`.
  void FramesAt(double fps, double seconds) {
    // Adding 0.5 rounds to the nearest whole frame, so a product that lands just below a whole
    // number does not lose one.
    const int64_t n = static_cast<int64_t>(seconds * fps + 0.5);
    for (int64_t i = 0; i < n; ++i) {
      RunFrames(1, 1.0 / fps);
      transport->WaitIdle();
    }
  }

  ZorGmControllerBase* host = nullptr;
  std::vector<int32_t> applied;
};

struct ConfigCase {
  const char* name;
  const char* stored;  // "qualitySetting", or none
  json answer;         // added to the handshake answer
  int32_t applied;     // 0: nothing applied
  bool completed;
  bool sampled;        // a quick tune ran
  const char* line;
};

class LoadConfigTest : public LiveTuneTest, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(LoadConfigTest, TakesTheStoredThenTheServersSettingElseQuickTunes) {
  // Has to be stored before the start, since the local setting is looked up first. The value -1
  // counts as none, and the server's setting is then used.
  if (GetParam().stored) platform::Prefs::Instance().SetInt("qualitySetting", std::atoi(GetParam().stored));
  StartOnline(GetParam().answer);
  FramesAt(32, 3);  // a quick tune at 32 frames a second ends at 6
  // At most one source applies a setting. StoredNone expects {3} from the server, and Malformed
  // expects {6} from the quick tune: 32 × 9 / 60 + 1 is 5.8.
  std::vector<int32_t> expected;
  if (GetParam().applied) expected.push_back(GetParam().applied);
  if (GetParam().sampled) expected.push_back(6);
  EXPECT_EQ(applied, expected);
  // Only a stored setting closes the tuning. One from the server is applied but can still be
  // improved by later snapshots.
  EXPECT_EQ(Tune().IsTuningCompleted, GetParam().completed);
  EXPECT_EQ(LogCount(GetParam().line), 1u) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Branches, LoadConfigTest,
    ::testing::Values(
        ConfigCase{"Stored", "4", json::object(), 4, true, false, "Local Config will be applied. QualitySetting: 4"},
        ConfigCase{"StoredNone", "-1", json{{"qualitySetting", 3}}, 3, false, false,
                   "Received QualitySetting from Server. QualitySetting: 3"},
        ConfigCase{"Server", nullptr, json{{"qualitySetting", "7"}}, 7, false, false,
                   "Received QualitySetting from Server. QualitySetting: 7"},
        ConfigCase{"Malformed", nullptr, json{{"qualitySetting", "high"}}, 0, false, true,
                   "Server returned MALFORMED QualitySetting"},
        ConfigCase{"NoServerValue", nullptr, json::object(), 0, false, true, "Server did NOT return any QualitySetting"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LiveTuneTest, WithoutAConnectionItQuickTunesWithoutAskingTheServer) {
  StartOnline({{"qualitySetting", 3}});
  Frames(5);
  ASSERT_EQ(applied, (std::vector<int32_t>{3}));
  reachability->Set(platform::NetworkReachability::NotReachable);
  // The controller learns of the lost network only at its next reading, so LoadConfig has to wait
  // until it reports the change.
  ASSERT_GT(FramesUntil([] { return !ZorbitUtils::InternetConnectionController::HasConnection(); }), 0);
  Tune().LoadConfig();
  FramesAt(32, 3);
  EXPECT_EQ(applied, (std::vector<int32_t>{3, 6}));
  EXPECT_EQ(LogCount("Received QualitySetting from Server"), 1u) << "the server is not asked again";
}

TEST_F(LiveTuneTest, SwitchedOffLocallyOrByTheServerNothingIsMeasured) {
  // Each pass turns off one side and leaves the other on, so either switch alone must be enough.
  // At 30 frames a second a quick tune would otherwise lower the setting to 6.
  for (bool local : {true, false}) {
    Restart();
    applied.clear();
    if (local) platform::Prefs::Instance().SetInt("LiveTuneEnabled", 0);
    StartOnline(json::object(), /*liveTuneEnabled=*/local);
    FramesAt(30, 3);
    Tune().TakeSnapshot(1, true);
    FramesAt(30, 2);
    EXPECT_TRUE(applied.empty()) << local;
    EXPECT_EQ(Tune().PreviousSamples().size(), 0u) << local;
  }
}

TEST_F(LiveTuneTest, AFastDeviceKeepsTenAndNeedsNoResult) {
  StartOnline();
  FramesAt(50, 3);
  // The formula would give 8 for 50 of 60, yet nothing is applied: this rate counts as fast
  // enough, so the formula is not used.
  EXPECT_TRUE(applied.empty());
  Tune().TakeSnapshot(1, true);
  FramesAt(50, 2);
  EXPECT_EQ(LogCount("No need to Apply Result!"), 1u);
  EXPECT_FALSE(Tune().IsWaitingForApplyResult());
}

TEST_F(LiveTuneTest, ASlowSnapshotHalvesTheTarget) {
  platform::Prefs::Instance().SetInt("qualitySetting", -1);
  StartOnline();
  FramesAt(50, 3);  // fast enough: no quick tune
  Tune().TakeSnapshot(1, true);
  FramesAt(18, 2);
  // At 18 frames a second the target drops from 60 to 30 before the setting is worked out. The
  // result is 6.4, so 6; against 60 it would have been 3.7, so 4.
  EXPECT_EQ(Tune().TargetFps(), 30);
  EXPECT_EQ(Tune().InitialFps(), 18);
  EXPECT_EQ(applied, (std::vector<int32_t>{6})) << "got better: 18 × 9 / 30 + 1";
}

TEST_F(LiveTuneTest, ComingBackToATriedSettingFinalisesTheBestAndReportsIt) {
  StartOnline();
  FramesAt(32, 3);  // quick tune: 10 measured 32, goes to 6
  ASSERT_EQ(applied, (std::vector<int32_t>{6}));
  Tune().TakeSnapshot(1, true);
  FramesAt(24, 2);  // 6 measured 24: better, try 5
  // 24 × 9 / 60 + 1 is 4.6, which rounds to 5.
  ASSERT_EQ(applied, (std::vector<int32_t>{6, 5}));
  Tune().TakeSnapshot(1, true);
  FramesAt(20, 2);  // 5 measured 20: a little worse, back to 6, which was tried: the best is 10
  // Returning to a setting already measured would go round in circles, so the search ends and
  // picks the highest rate seen: 32 at setting 10, against 24 at 6 and 20 at 5.
  EXPECT_EQ(applied, (std::vector<int32_t>{6, 5, 10}));
  EXPECT_TRUE(Tune().IsTuningCompleted);
  // The final setting is stored, so the next start takes it as the local one and does not tune
  // again.
  EXPECT_EQ(platform::Prefs::Instance().GetInt("qualitySetting"), 10);
  EXPECT_EQ(platform::Application::targetFrameRate(), 32);
  EXPECT_EQ(platform::Application::vSyncCount(), 0);
  EXPECT_EQ(Tune().Source(), ZorGmLiveTune::LiveTuneSource::Runtime);
  Frames(3);
  ASSERT_EQ(server.Count(kPerformance), 1u);
  const auto fields = server.Requests(kPerformance)[0].fields->Fields();
  ASSERT_EQ(fields.size(), 8u);
  EXPECT_EQ(fields[3].first, "deviceModel");
  EXPECT_EQ(fields[4].first, "deviceOs");
  EXPECT_EQ(fields[5], (std::pair<std::string, std::string>("qualitySetting", "10")));
  EXPECT_EQ(fields[6], (std::pair<std::string, std::string>("initialFps", "32")));
  // Both rates are 32 because the winning setting is also the one the tuning started from.
  EXPECT_EQ(fields[7], (std::pair<std::string, std::string>("finalFps", "32")));
  EXPECT_EQ(LogCount("Performance report is sent!"), 1u);
  Tune().TakeSnapshot(1, true);
  EXPECT_EQ(LogCount("Tuning is already completed"), 1u);
}

struct PerformanceCase {
  const char* name;
  ScriptedAnswer answer;
  const char* line;  // nullptr: neither line
};

class PerformanceAnswerTest : public LiveTuneTest, public ::testing::WithParamInterface<PerformanceCase> {};

TEST_P(PerformanceAnswerTest, IsReportedOnceWhateverTheAnswer) {
  // The handshake has to be finished first. The report is then sent directly, without going
  // through a tuning run.
  StartOnline();
  Frames(3);
  server.Script(kPerformance, GetParam().answer);
  Tune().ReportPerformance(5, 20, 30);
  // Longer than the 10 seconds after which a failed handshake is retried, so a similar retry of
  // the report would be seen.
  Seconds(12);
  EXPECT_EQ(server.Count(kPerformance), 1u) << "no retry";
  EXPECT_EQ(LogCount("Performance report is sent!"), std::string(GetParam().name) == "Ok" ? 1u : 0u);
  if (GetParam().line) EXPECT_EQ(LogCount(GetParam().line), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, PerformanceAnswerTest,
    ::testing::Values(PerformanceCase{"Ok", ScriptedAnswer::Code(0), nullptr},
                      PerformanceCase{"CodeOne", ScriptedAnswer::Code(1), "Server Error! ServerReturnCode: 1"},
                      PerformanceCase{"Status500", ScriptedAnswer::Json({{"ServerReturnCode", 0}}, 500),
                                      "Performance report REJECTED! responseCode: 500"},
                      PerformanceCase{"NotJson", ScriptedAnswer::Text("nope"), "Response CAN NOT be parsed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LiveTuneTest, TheHostScalesTheScreenBySetting) {
  // A stored setting ends the tuning at start-up, so no measurement changes the screen while the
  // test raises settings by hand.
  platform::Prefs::Instance().SetInt("qualitySetting", 10);
  StartOnline();
  Frames(5);
  ASSERT_EQ(Tune().InitialWidth(), 720);
  std::vector<std::pair<int32_t, int32_t>> changes;
  ZorGmControllerBase::ResolutionChanged.Subscribe([&](int32_t w, int32_t h) { changes.emplace_back(w, h); });
  struct Case {
    int32_t quality, width, height;
    bool changed;
  };
  // The sizes fit a scale that rises evenly from one half at 1 to full size at 10: setting 4 gives
  // two thirds, so 480 by 853 from 720 by 1280. The last case brings the screen back to full size
  // without raising ResolutionChanged.
  for (const Case& c : {Case{1, 360, 640, true}, Case{4, 480, 853, true}, Case{10, 720, 1280, false}}) {
    changes.clear();
    Tune().QualitySettingsApplied.Raise(c.quality);
    EXPECT_EQ(platform::Screen::resolutionWidth(), c.width) << c.quality;
    EXPECT_EQ(platform::Screen::resolutionHeight(), c.height) << c.quality;
    EXPECT_TRUE(platform::Screen::fullScreen());
    EXPECT_EQ(changes.size(), c.changed ? 1u : 0u) << c.quality;
    if (c.changed) EXPECT_EQ(changes[0], std::make_pair(c.width, c.height));
  }
  // Destroyed, the host no longer listens.
  platform::Scene::DestroyImmediate(&host->gameObject());
  Tune().QualitySettingsApplied.Raise(1);
  EXPECT_EQ(platform::Screen::resolutionWidth(), 720);
}

}  // namespace
