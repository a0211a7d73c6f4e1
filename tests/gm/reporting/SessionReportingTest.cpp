// Session reporting against the local GM server: the 30-second interval report and its
// acknowledgement, retries, the stopwatch around focus changes and ads, the impression
// aggregate, entries left by an earlier run, and the legacy report.

#include <gtest/gtest.h>

#include "gm/client/ZorGm.h"
#include "gm/reporting/ZorGmReporting.h"
#include "platform/loop/Loop.h"
#include "platform/prefs/Prefs.h"
#include "support/GmTestFixture.h"

namespace {

using namespace ZorbitGM;
using nlohmann::json;
using testsupport::GmTest;
using testsupport::InitializeAnswer;
using testsupport::ScriptedAnswer;
using ZorbitUtils::Models::AdFormat;

const char* kInitialize = "/tracker/initialize";
const char* kSessionData = "/tracker/updateSessionData";
const char* kSessionSuccess = "/tracker/updateSessionDataSuccess";
const char* kLegacy = "/tracker/updateSession";

// An entry moves through three stored places: measured time under "gmSessionDuration", entries not
// yet accepted under "gmSentImpressionData", and keys of accepted entries under
// "gmUpdatedSessionDataKeys" until the server has acknowledged them. The tests fill or read these
// preferences directly to enter the sequence at any point.
class SessionTest : public GmTest {
 protected:
  // The host, its handshake (player 7) answered and the gate open.
  void StartOnline(const json& gameSettings = json::object()) {
    // The default answer must be in place before the host is created, because the handshake
    // follows from that.
    server.SetDefault(kInitialize, ScriptedAnswer::Json(InitializeAnswer(7, gameSettings)));
    CreateHost();
    Frames(5);
    ASSERT_TRUE(ZorGmControllerBase::IsInitialized());
  }
  // Some checks pass "?" as the fallback to tell a key that holds an empty text from a key that
  // does not exist.
  static std::string Pref(const char* key, const char* fallback = "") {
    return platform::Prefs::Instance().GetString(key, fallback);
  }
  static int32_t Duration() { return platform::Prefs::Instance().GetInt("gmSessionDuration", 0); }
  // The entries of the n-th "/updateSessionData" post.
  json Entries(size_t n) const {
    auto requests = server.Requests(kSessionData);
    // A missing or unreadable post gives an empty list instead of an exception, so the size checks
    // report it.
    if (n >= requests.size()) return json::array();
    json list = json::parse(requests[n].Field("sessionData"), nullptr, false);
    return list.is_object() && list.contains("impressionDataList") ? list["impressionDataList"] : json::array();
  }
  ZorGmSessionReporting& Session() { return ZorGm::Reporting().SessionReporting(); }
};

TEST_F(SessionTest, IntervalReportIsAcceptedAndItsKeyAcknowledged) {
  StartOnline();
  EXPECT_EQ(server.Count(kSessionData), 0u) << "nothing pending at the handshake";
  // The two waits stand on either side of the 30-second mark: nothing at 29.5 seconds, one report
  // by 31.
  Seconds(29.5);
  EXPECT_EQ(server.Count(kSessionData), 0u);
  Seconds(1.5);
  ASSERT_EQ(server.Count(kSessionData), 1u);
  const auto post = server.Requests(kSessionData)[0];
  const auto fields = post.fields->Fields();
  // Three leading fields, then the player id, the session data and the mediation value.
  ASSERT_EQ(fields.size(), 6u);
  EXPECT_EQ(fields[3], (std::pair<std::string, std::string>("playerId", "7")));
  EXPECT_EQ(fields[4].first, "sessionData");
  EXPECT_EQ(fields[5], (std::pair<std::string, std::string>("mediation", "2")));
  json entries = Entries(0);
  ASSERT_EQ(entries.size(), 1u);
  // The entry's time ends when the interval fires, not when the test looks at it a second later.
  EXPECT_EQ(entries[0]["d"], 30);
  // The impressions are JSON kept as text inside the entry. With no ads watched, that text is an
  // empty object.
  EXPECT_EQ(entries[0]["i"], "{}");
  const std::string key = entries[0]["k"];
  // Searching backwards from position 0 can match just at the start, so this tests the prefix made
  // of the player id and an underscore.
  EXPECT_EQ(key.rfind("7_", 0), 0u) << key;

  ASSERT_EQ(server.Count(kSessionSuccess), 1u);
  const auto ack = server.Requests(kSessionSuccess)[0];
  EXPECT_EQ(ack.Field("keys"), key);
  EXPECT_EQ(ack.Field("playerId"), "") << "the acknowledgement carries no player id";
  // The accepted entry is gone from the waiting entries, and after the acknowledgement its key is
  // gone too. The key list remains as an empty text.
  EXPECT_EQ(Pref("gmSentImpressionData"), "{}");
  EXPECT_EQ(Pref("gmUpdatedSessionDataKeys", "?"), "");
  EXPECT_EQ(Duration(), 0);

  Seconds(30);
  EXPECT_EQ(server.Count(kSessionData), 2u) << "the interval goes on after an accepted report";
}

TEST_F(SessionTest, RejectedReportKeepsItsEntryAndSendsTheSameKeyTenSecondsLater) {
  // The status 500 alone makes the report fail, since the code in the same answer is 0.
  server.Script(kSessionData, ScriptedAnswer::Json({{"ServerReturnCode", 0}}, 500));
  StartOnline();
  Seconds(30.5);
  ASSERT_EQ(server.Count(kSessionData), 1u);
  const std::string key = Entries(0)[0]["k"];
  EXPECT_NE(Pref("gmSentImpressionData").find(key), std::string::npos) << "stored while it waits";
  EXPECT_EQ(server.Count(kSessionSuccess), 0u);
  // The report went out at 30 seconds and the retry is due at 40. This wait ends at 39.5, the next
  // one at 41.
  Seconds(9);
  EXPECT_EQ(server.Count(kSessionData), 1u);
  Seconds(1.5);
  ASSERT_EQ(server.Count(kSessionData), 2u);
  json again = Entries(1);
  ASSERT_EQ(again.size(), 1u) << "a retry adds no time";
  // The same key on both posts lets one entry be recognised when it arrives twice. A new key for
  // each attempt would make it look like new time.
  EXPECT_EQ(again[0]["k"], key);
  EXPECT_EQ(Pref("gmSentImpressionData"), "{}");
}

TEST_F(SessionTest, ReportsAfterAnEmptyHandshakeReportAreNotRefusedAsRunning) {
  // The handshake's report finds nothing pending; a later report must still run.
  StartOnline();
  Seconds(5);
  // Losing focus reports at once, without waiting for the interval, so the entry holds 5 seconds.
  platform::Application::SetFocused(false);
  Frames(2);
  EXPECT_FALSE(Session().IsReportInFlight());
  EXPECT_EQ(LogCount("Task Is Already Running!"), 0u);
  ASSERT_EQ(server.Count(kSessionData), 1u);
  EXPECT_EQ(Entries(0)[0]["d"], 5);
}

TEST_F(SessionTest, IntervalWhileTheStopwatchIsStoppedAddsNoTime) {
  StartOnline();
  Seconds(10);
  platform::Application::SetFocused(false);  // reports the 10 seconds so far, the interval restarts
  Seconds(35);                               // the interval arrives (at 40 s) while out of focus
  EXPECT_FALSE(Session().IsStopwatchRunning()) << "the interval does not start a stopped stopwatch";
  EXPECT_EQ(Duration(), 0);
  ASSERT_EQ(server.Count(kSessionData), 1u) << "no second entry for the same 10 seconds";
  platform::Application::SetFocused(true);   // at 45 s
  Seconds(26);                               // the next interval at 70 s
  ASSERT_EQ(server.Count(kSessionData), 2u);
  // The stopwatch restarts at 45 seconds and the interval comes at 70, which gives 25. Counting
  // from the previous report would wrongly give 60.
  EXPECT_EQ(Entries(1)[0]["d"], 25) << "only the time in focus";
}

TEST_F(SessionTest, AcknowledgementRemovesOnlyTheKeysItSent) {
  StartOnline();
  platform::Prefs::Instance().SetString("gmUpdatedSessionDataKeys", "7_1,7_2");
  // The delay keeps the acknowledgement on its way while the test adds a third key to the stored
  // list.
  server.Script(kSessionSuccess, ScriptedAnswer::Delayed(0.2, ScriptedAnswer::Text("", 200)));
  Session().NotifyServerWithKeys();
  RunFrames(2);  // sent; its answer is not read yet
  ASSERT_TRUE(server.WaitForCount(kSessionSuccess, 1, std::chrono::milliseconds(5000)));
  // Accepted while the acknowledgement is on its way.
  platform::Prefs::Instance().SetString("gmUpdatedSessionDataKeys", "7_1,7_2,7_3");
  Frames(3);
  EXPECT_EQ(server.Requests(kSessionSuccess)[0].Field("keys"), "7_1,7_2");
  // The keys that were sent are taken out one by one. Clearing the list on success would lose 7_3,
  // which the server has not been told about.
  EXPECT_EQ(Pref("gmUpdatedSessionDataKeys"), "7_3");
}

TEST_F(SessionTest, FailedAcknowledgementIsRetriedWithTheStoredKeys) {
  server.Script(kSessionSuccess, ScriptedAnswer::Closed());
  StartOnline();
  Seconds(31);
  ASSERT_EQ(server.Count(kSessionSuccess), 1u);
  const std::string key = Entries(0)[0]["k"];
  // The entry itself was accepted. Its key stays stored until an acknowledgement succeeds, so a
  // failure costs a repeat and not the key.
  EXPECT_EQ(Pref("gmUpdatedSessionDataKeys"), key);
  Seconds(10.5);
  ASSERT_EQ(server.Count(kSessionSuccess), 2u);
  EXPECT_EQ(server.Requests(kSessionSuccess)[1].Field("keys"), key);
  EXPECT_EQ(Pref("gmUpdatedSessionDataKeys", "?"), "");
}

TEST_F(SessionTest, EntriesAndKeysOfAnEarlierRunGoAfterTheHandshake) {
  platform::Prefs::Instance().SetString("gmSentImpressionData",
                                        R"({"impressionDataList":[{"k":"7_100","d":12,"i":"{}"}]})");
  platform::Prefs::Instance().SetString("gmUpdatedSessionDataKeys", "7_50");
  // Four seconds of measured time that never became an entry. The handshake's report turns them
  // into one of their own.
  platform::Prefs::Instance().SetInt("gmSessionDuration", 4);
  StartOnline();
  ASSERT_EQ(server.Count(kSessionData), 1u);
  json entries = Entries(0);
  ASSERT_EQ(entries.size(), 2u) << entries.dump();
  EXPECT_EQ(entries[0]["k"], "7_100");
  EXPECT_EQ(entries[1]["d"], 4) << "time measured before the handshake";
  ASSERT_EQ(server.Count(kSessionSuccess), 1u);
  // Keys are appended in order of acceptance: the old 7_50 first, then the stored entry 7_100,
  // then the new entry. A single acknowledgement carries all three.
  EXPECT_EQ(server.Requests(kSessionSuccess)[0].Field("keys"), "7_50,7_100," + entries[1]["k"].get<std::string>());
}

TEST_F(SessionTest, UnreadableStoredEntriesAreDroppedWithAWarning) {
  platform::Prefs::Instance().SetString("gmSentImpressionData", "{not json");
  StartOnline();
  Seconds(31);
  EXPECT_GE(LogCount("The stored session entries cannot be read"), 1u);
  ASSERT_EQ(server.Count(kSessionData), 1u);
  // The one entry is the new one. The unreadable text neither blocks reporting nor reaches the
  // server.
  EXPECT_EQ(Entries(0).size(), 1u);
}

TEST_F(SessionTest, AnAdStopsTheStopwatchAndIgnoresFocusUntilItEnds) {
  StartOnline();
  Seconds(6);
  ZorGm::Reporting().AdStarted();
  Frames(2);
  ASSERT_EQ(server.Count(kSessionData), 1u);
  EXPECT_EQ(Entries(0)[0]["d"], 6);
  platform::Application::SetFocused(false);
  // Regaining focus would normally start the stopwatch again. During an ad it must not, or the
  // ad's time would count as play time.
  platform::Application::SetFocused(true);
  Frames(2);
  EXPECT_FALSE(Session().IsStopwatchRunning()) << "focus changes during the ad are ignored";
  ZorGm::Reporting().AdFinished();
  EXPECT_TRUE(Session().IsStopwatchRunning());
}

TEST_F(SessionTest, ImpressionsAggregateByNetworkAndFormatAndGoIntoTheNextEntry) {
  StartOnline();
  ZorGmSessionReporting::ImpressionData impression;
  impression.AdGroupType = "group";
  impression.AdNetwork = "NetA";
  impression.AdUnitFormat = "interstitial";
  impression.WatchCount = 1;
  impression.AdRevenue = 0.25;
  ZorGm::Reporting().SaveAdWatched(impression);
  ZorGm::Reporting().SaveAdWatched(impression);
  // This overload knows just the format, so the record gets an empty group, the network text "NaN"
  // and no revenue.
  ZorGm::Reporting().SaveAdWatched(AdFormat::Banner);
  ZorGm::Reporting().SaveAdWatched(AdFormat::Banner);
  ZorGm::Reporting().SaveAdWatched(AdFormat::Native);
  EXPECT_EQ(LogCount("Enter a valid AdFormat! Current AdFormat: Native"), 1u);
  // Equal group, network and format add up in one record: two impressions of 0.25 give c 2 and r
  // 0.5. The refused Native leaves no record. The comparison is on the raw text, so field order
  // and the form 0.0 are fixed as well.
  EXPECT_EQ(Pref("gmRawImpressionData"),
            R"({"impressionDataList":[{"g":"group","n":"NetA","f":"interstitial","c":2,"r":0.5},)"
            R"({"g":"","n":"NaN","f":"banner","c":2,"r":0.0}]})");
  Seconds(31);
  ASSERT_EQ(server.Count(kSessionData), 1u);
  // The aggregate is text inside the entry, so it is parsed a second time.
  json aggregate = json::parse(Entries(0)[0]["i"].get<std::string>());
  EXPECT_EQ(aggregate["impressionDataList"].size(), 2u);
  EXPECT_EQ(Pref("gmRawImpressionData"), "{}") << "cleared once it is in an entry";
}

TEST_F(SessionTest, LastRunsAggregateIsReadBackSoTheFirstImpressionAddsToIt) {
  platform::Prefs::Instance().SetString("gmRawImpressionData",
                                        R"({"impressionDataList":[{"g":"","n":"NaN","f":"banner","c":3,"r":0.0}]})");
  CreateHost();
  // Called before any frame has run, so the stored aggregate must already be loaded by then.
  // Otherwise the count would start at 1 and overwrite the stored 3 instead of giving 4.
  ZorGm::Reporting().SaveAdWatched(AdFormat::Banner);
  const std::string expected = R"({"impressionDataList":[{"g":"","n":"NaN","f":"banner","c":4,"r":0.0}]})";
  EXPECT_EQ(Pref("gmRawImpressionData"), expected);
  Frames(5);
  ASSERT_EQ(server.Count(kSessionData), 1u) << "the handshake reports the aggregate";
  EXPECT_EQ(Entries(0)[0]["i"], expected);
}

TEST_F(SessionTest, LegacyMarketingPostsCountersOnceAtEachStopAndNoSessionData) {
  StartOnline({{"legacyMarketingEnabled", true}});
  ZorGm::Reporting().SaveAdWatched(AdFormat::Interstitial);
  // Revenue is posted as a whole number and cut, not rounded: 0.7 becomes 0 and 2.9 becomes 2.
  // Revenue does not count as a watched ad, so bannerWatched stays 0.
  ZorGm::Reporting().UpdateEstimatedAdRevenue(0.7, AdFormat::Interstitial);
  ZorGm::Reporting().UpdateEstimatedAdRevenue(2.9, AdFormat::Banner);
  Seconds(8);
  platform::Application::SetFocused(false);
  Frames(2);
  // Longer than the 30-second interval, so a running interval routine would show up as a post.
  Seconds(40);
  EXPECT_EQ(server.Count(kSessionData), 0u) << "no interval routine";
  ASSERT_EQ(server.Count(kLegacy), 1u);
  const auto fields = server.Requests(kLegacy)[0].fields->Fields();
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"playerId", "7"},         {"duration", "8"},         {"rewardedWatched", "0"},
      {"interstitialWatched", "1"}, {"bannerWatched", "0"}, {"estBannerRevenue", "2"},
      {"estInterstitialRevenue", "0"}, {"estRewardedRevenue", "0"}};
  // The three leading fields come first here too, so the listed ones start at index 3. Their order
  // is part of the check.
  ASSERT_EQ(fields.size(), 3 + expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(fields[3 + i], expected[i]);
  EXPECT_EQ(Session().InterstitialCount(), 0) << "the counters start again";
  EXPECT_EQ(transport->RequestedTimeouts().back(), std::nullopt) << "no time-out";
}

TEST_F(SessionTest, OfflineTimeAccumulatesAndNothingIsPosted) {
  UseServer(false);
  CreateHost();
  Frames(5);
  Seconds(3);
  platform::Application::SetFocused(false);
  Frames(2);
  // The time is kept in the preferences, where a later handshake can pick it up as an entry.
  EXPECT_EQ(Duration(), 3);
  EXPECT_EQ(server.Count(kSessionData), 0u);
}

}  // namespace
