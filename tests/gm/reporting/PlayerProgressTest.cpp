// Progress steps against the local GM server: GameStart and the level steps, merging, the
// server's answers, storage across a kill, and the level forms' edge cases.

#include <gtest/gtest.h>

#include "gm/client/ZorGm.h"
#include "gm/reporting/ZorGmPlayerProgress.h"
#include "platform/prefs/Prefs.h"
#include "support/GmTestFixture.h"

namespace {

using namespace ZorbitGM;
using nlohmann::json;
using testsupport::GmTest;
using testsupport::InitializeAnswer;
using testsupport::ScriptedAnswer;

const char* kInitialize = "/tracker/initialize";
const char* kProgress = "/tracker/updatePlayerProgress";

class ProgressTest : public GmTest {
 protected:
  void StartOnline(bool trackProgress = true) {
    // A default answer, unlike a scripted one, is not used up, so a repeated handshake gets the
    // same settings. It is set before the host exists because the handshake follows its creation.
    server.SetDefault(kInitialize, ScriptedAnswer::Json(InitializeAnswer(7, {{"trackProgress", trackProgress}})));
    CreateHost();
    Frames(5);
  }
  ZorGmPlayerProgress& Progress() { return ZorGm::PlayerProgress(); }
  json Posted(size_t n) const {
    auto requests = server.Requests(kProgress);
    // A missing post gives JSON null and an unreadable field gives a discarded value. Neither
    // throws here, so the test's own assertions report the problem.
    return n < requests.size() ? json::parse(requests[n].Field("progress"), nullptr, false) : json();
  }
  static bool Stored() { return platform::Prefs::Instance().HasKey("gmPlayerProgress"); }
  // The fallback 1 stands for a player who has not finished a level yet.
  static int32_t Level() { return platform::Prefs::Instance().GetInt("gmProgressLevel", 1); }
};

TEST_F(ProgressTest, FirstLevelStartClosesGameStartAndPostsIt) {
  StartOnline();
  // These two seconds are the stepDuration 2 expected below.
  Seconds(2);
  Progress().StartProgress();
  Frames(3);
  EXPECT_EQ(platform::Prefs::Instance().GetInt("gmProgressGameStart"), 1);
  // L001 is open and not part of the post: a step is sent once it has been closed.
  EXPECT_NE(Progress().OpenSteps().Find("L001"), nullptr);
  ASSERT_EQ(server.Count(kProgress), 1u);
  const auto fields = server.Requests(kProgress)[0].fields->Fields();
  ASSERT_EQ(fields.size(), 5u);
  EXPECT_EQ(fields[3].first, "playerId");
  EXPECT_EQ(fields[4].first, "progress");
  json list = Posted(0);
  ASSERT_TRUE(list.is_array()) << fields[4].second;
  ASSERT_EQ(list.size(), 1u);
  // The parsed list dumps its keys in alphabetical order, so this line checks the values. The next
  // one compares the raw field text and with it the order in which the client writes the fields.
  EXPECT_EQ(list[0].dump(), R"({"status":1,"stepCount":1,"stepDuration":2,"stepName":"GameStart"})");
  EXPECT_EQ(fields[4].second, R"([{"stepName":"GameStart","stepCount":1,"stepDuration":2,"status":1}])");
  EXPECT_EQ(transport->RequestedTimeouts().back(), 30.0);
  EXPECT_FALSE(Stored()) << "delivered";
}

struct StopCase {
  int32_t status;
  int32_t postedStatus;
  int32_t levelAfter;
};

class StopStatusTest : public ProgressTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopStatusTest, PostsTheStatusAndCountsTheLevel) {
  StartOnline();
  Progress().StartProgress();
  Frames(3);
  Progress().StopProgress(GetParam().status);
  Frames(3);
  // The first post is GameStart, sent when the level started. The second is the level just
  // stopped.
  ASSERT_EQ(server.Count(kProgress), 2u);
  json list = Posted(1);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]["stepName"], "L001");
  EXPECT_EQ(list[0]["status"], GetParam().postedStatus);
  EXPECT_EQ(Level(), GetParam().levelAfter);
}

// Status 1 is posted as 1 and moves the level from 1 to 2. Status 2 is posted as 0 and yet moves
// the level on. Status 0 is posted as 0 and leaves the level at 1.
INSTANTIATE_TEST_SUITE_P(Statuses, StopStatusTest,
                         ::testing::Values(StopCase{1, 1, 2}, StopCase{2, 0, 2}, StopCase{0, 0, 1}));

struct AnswerCase {
  const char* name;
  ScriptedAnswer answer;
  // True when the steps must stay stored and be posted a second time.
  bool kept;
};

class ProgressAnswerTest : public ProgressTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ProgressAnswerTest, KeepsAndRetriesOnlyOnAnUnreadableAnswerOrMinusOne) {
  StartOnline();
  server.Script(kProgress, GetParam().answer);
  // Starting the level closes GameStart, and the post of that step meets the scripted answer. The
  // retry, if one comes, gets the default answer.
  Progress().StartProgress();
  Seconds(1);
  ASSERT_EQ(server.Count(kProgress), 1u);
  EXPECT_EQ(Stored(), GetParam().kept);
  // The open L001 is not among the closed steps, so the one kept step is GameStart.
  EXPECT_EQ(Progress().ClosedSteps().Size(), GetParam().kept ? 1u : 0u);
  Seconds(10);
  EXPECT_EQ(server.Count(kProgress), GetParam().kept ? 2u : 1u);
  // Comparing the whole lists shows that waiting for the retry adds neither time nor count to a
  // closed step.
  if (GetParam().kept) EXPECT_EQ(Posted(1), Posted(0)) << "the same steps again";
}

// A readable return code decides, not the HTTP status: status 500 with code 2 drops the steps,
// status 500 with a page of HTML keeps them. The code -1 keeps them both as a number and as text.
// The lambda turns the names into test name suffixes, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers, ProgressAnswerTest,
    ::testing::Values(AnswerCase{"Ok", ScriptedAnswer::Code(0), false},
                      AnswerCase{"CodeOne", ScriptedAnswer::Code(1), false},
                      AnswerCase{"NoCode", ScriptedAnswer::Json(json::object()), false},
                      AnswerCase{"Status500WithCode", ScriptedAnswer::Json({{"ServerReturnCode", 2}}, 500), false},
                      AnswerCase{"MinusOne", ScriptedAnswer::Code(-1), true},
                      AnswerCase{"MinusOneText", ScriptedAnswer::Json({{"ServerReturnCode", "-1"}}), true},
                      AnswerCase{"NotJson", ScriptedAnswer::Text("<html>busy</html>", 500), true},
                      AnswerCase{"JsonNotObject", ScriptedAnswer::Text("[1]"), true},
                      AnswerCase{"TimeOut", ScriptedAnswer::Delayed(2), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressTest, StepsClosedDuringAPostAreStoredAndSentNext) {
  StartOnline();
  server.Script(kProgress, ScriptedAnswer::Delayed(0.2));
  Progress().StartProgress();
  RunFrames(2);  // sent; its answer is not read yet
  ASSERT_TRUE(server.WaitForCount(kProgress, 1, std::chrono::milliseconds(5000)));
  auto inFlight = ProgressMap::FromText(platform::Prefs::Instance().GetString("gmPlayerProgress"));
  ASSERT_TRUE(inFlight) << "the step being posted is stored, so it survives a kill";
  // A closed step is stored under its name followed by its status: GameStart closed with 1 is
  // "GameStart1", and L001 closed with 0 is "L0010".
  EXPECT_NE(inFlight->Find("GameStart1"), nullptr);
  // A step closed now waits, and is stored with the one in flight.
  Progress().StopProgress(0);
  ASSERT_EQ(Progress().WaitingSteps().size(), 1u);
  auto stored = ProgressMap::FromText(platform::Prefs::Instance().GetString("gmPlayerProgress"));
  ASSERT_TRUE(stored);
  EXPECT_NE(stored->Find("GameStart1"), nullptr);
  EXPECT_NE(stored->Find("L0010"), nullptr);
  // The first post delivered: the waiting step, not yet posted, stays stored.
  server.Script(kProgress, ScriptedAnswer::Delayed(0.2));
  // One frame at a time, so the loop stops as soon as the waiting step moves into the next post.
  // The delay scripted above holds that post's answer back, which leaves time to look at the
  // storage before L001 is delivered and removed. The limit of 100 ends the loop if the step never
  // moves.
  for (int i = 0; i < 100 && !Progress().WaitingSteps().empty(); ++i) {
    transport->WaitIdle();
    RunFrames(1);
  }
  ASSERT_TRUE(Progress().WaitingSteps().empty());
  stored = ProgressMap::FromText(platform::Prefs::Instance().GetString("gmPlayerProgress"));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->Find("GameStart1"), nullptr);
  EXPECT_NE(stored->Find("L0010"), nullptr);
  Frames(10);
  ASSERT_EQ(server.Count(kProgress), 2u);
  EXPECT_EQ(Posted(1)[0]["stepName"], "L001");
  EXPECT_FALSE(Stored());
}

TEST_F(ProgressTest, TwoFailuresBeforeADeliveryMergeIntoOneRecord) {
  StartOnline();
  Progress().StartProgress();
  Frames(3);
  // Scripted after the GameStart post, so the first stop of L001 gets -1 and stays behind.
  server.Script(kProgress, ScriptedAnswer::Code(-1));
  Progress().StopProgress(0);
  Frames(3);
  Progress().StartProgress();
  Seconds(1);
  Progress().StopProgress(0);
  Seconds(11);
  // GameStart, the refused L001 and the merged L001. The second stop waits for the retry instead
  // of causing a post of its own.
  ASSERT_EQ(server.Count(kProgress), 3u);
  json list = Posted(2);
  ASSERT_EQ(list.size(), 1u) << list.dump();
  // Both stops end with status 0 and so share the key "L0010". The counts add up to 1 + 1 = 2, and
  // the durations to 0 + 1 = 1.
  EXPECT_EQ(list[0]["stepCount"], 2);
  EXPECT_EQ(list[0]["stepDuration"], 1);
}

TEST_F(ProgressTest, StoredStepsOfAnEarlierRunArePostedAfterTheHandshake) {
  // Marks GameStart as already done, so the stored L003 is the one step to be posted.
  platform::Prefs::Instance().SetInt("gmProgressGameStart", 1);
  platform::Prefs::Instance().SetString(
      "gmPlayerProgress",
      R"({"m_keys":["L0031"],"m_values":[{"stepName":"L003","stepCount":1,"stepDuration":40,"status":1}]})");
  StartOnline();
  Frames(3);
  ASSERT_EQ(server.Count(kProgress), 1u) << "track progress is read before the deferred send";
  EXPECT_EQ(Posted(0)[0]["stepDuration"], 40);
  EXPECT_FALSE(Stored());
}

// The server's setting stops more than the sending: the started level is not kept open and nothing
// is written to storage.
TEST_F(ProgressTest, TrackProgressOffDiscardsEverything) {
  StartOnline(/*trackProgress=*/false);
  Progress().StartProgress();
  Frames(3);
  EXPECT_EQ(server.Count(kProgress), 0u);
  EXPECT_TRUE(Progress().OpenSteps().Empty());
  EXPECT_FALSE(Stored());
  EXPECT_EQ(LogCount("Player Progress is disabled in GM. Please enable it."), 1u);
}

TEST_F(ProgressTest, LevelFormsAndOpenStepRules) {
  StartOnline();
  Progress().StartProgress(0);
  EXPECT_EQ(LogCount("Level can NOT be lower than 1!"), 1u);
  Progress().StartProgress(1234);
  // The level number is padded to three digits but not cut: 1 gives L001 and 1234 gives L1234.
  EXPECT_NE(Progress().OpenSteps().Find("L1234"), nullptr);
  Progress().StartProgress(1234);
  EXPECT_EQ(LogCount("Same progress with key: L1234is ALREADY being tracked!"), 1u);
  Progress().PauseProgress("L9");
  // The single call above is expected to leave two matching log lines.
  EXPECT_EQ(LogCount("Player progress with key L9 does NOT exist!"), 2u);
  Progress().StopProgress("L1234", 3);
  EXPECT_NE(Progress().OpenSteps().Find("L1234"), nullptr) << "a status outside 0 to 2 closes nothing";
}

// No host is needed, so this is a plain TEST. The step starts with 5 seconds already on it. Saving
// twice must not add them twice, which would give 10.
TEST(PlayerProgressStep, StartingDurationIsCreditedOnce) {
  PlayerProgress step("L001", 5.0f);
  step.Pause();
  step.SaveDuration();
  step.SaveDuration();
  step.Finalize(1);
  EXPECT_EQ(step.stepDuration, 5);
  EXPECT_EQ(step.Key(), "L0011");
}

TEST(PlayerProgressStep, UnreadableStoredMapsReadAsNothing) {
  // The stored form is two parallel lists. Different lengths or a key that is not a string make
  // the whole text unreadable, rather than giving a partly filled map.
  for (const char* text : {"", "{", "[1]", R"({"m_keys":["a"],"m_values":[]})", R"({"m_keys":[1],"m_values":[{}]})"})
    EXPECT_FALSE(ProgressMap::FromText(text)) << text;
  // An object without the two lists is a valid empty map, which is not the same as no map.
  EXPECT_TRUE(ProgressMap::FromText("{}"));
}

}  // namespace
