// The colony executable's reports to a local GM server over real sockets: the 30-second session
// report and its acknowledgement, its retry, and a progress step that survives a kill.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ColonyRun.h"
#include "support/GmTestServer.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;
using testsupport::GmTestServer;
using testsupport::ScriptedAnswer;

// Runs the colony program in real time against a local server and compares the requests recorded
// there with what the preferences database holds. The first test lets the run end by itself; the
// other two start it in the background, wait until the server has seen a request, and stop the
// process at a chosen moment. An entry's "k" value links a session report to its stored copy, its
// acknowledgement and its repeat.
const char* kSessionData = "/tracker/updateSessionData";
const char* kSessionSuccess = "/tracker/updateSessionDataSuccess";
const char* kProgress = "/tracker/updatePlayerProgress";

// The ads stand-in's shows send no impressions here, so the session reports carry only play time.
std::vector<std::string> Args(const std::string& dataDir, double seconds) {
  // The file is written and closed within the next statement, so it is complete before a caller
  // can start the program with it. The data directory must already exist.
  const std::string settings = dataDir + "/settings.json";
  std::ofstream(settings) << R"({"ads": {"banner": {"impression": false}, "interstitial": {"impression": false},)"
                          << R"( "rewarded": {"impression": false}}})";
  return {"--headless", "--realtime", "--seconds", std::to_string(static_cast<int>(seconds)),
          "--data-dir", dataDir, "--settings", settings};
}

// The values are bare, as StartColony is given them; the test that uses RunColony adds quotes
// itself.
std::vector<std::string> Env(const GmTestServer& server) {
  return {"COLONY_GM_BASE_URL=" + server.BaseUrl(), "COLONY_GM_SECRET_KEY=reports-test-secret", "COLONY_GM_GAME_ID="};
}

std::string Stored(const testing_support::TempDir& dir, const char* key) {
  return testing_support::Stored((dir / "prefs.sqlite3").string(), key).second;
}

// The form field holds JSON text. Anything but an object with the expected list gives an empty
// array, so a malformed report shows up as a failed size check and not as an exception.
json Entries(const testsupport::RecordedRequest& request) {
  json list = json::parse(request.Field("sessionData"), nullptr, false);
  return list.is_object() && list.contains("impressionDataList") ? list["impressionDataList"] : json::array();
}

TEST(ColonyReports, SessionOfThirtySecondsIsReportedAcknowledgedAndCleared) {
  GmTestServer server;
  testing_support::TempDir dir;
  auto env = Env(server);
  std::vector<std::string> quoted;
  // Splits at the first "=", so one inside the value would survive: A=b=c becomes A='b=c'.
  for (const auto& e : env) quoted.push_back(e.substr(0, e.find('=') + 1) + "'" + e.substr(e.find('=') + 1) + "'");
  // 35 seconds cover the report due at 30 and end well before another 30 could pass.
  const auto run = testing_support::RunColony(Args(dir.Path().string(), 35), quoted);

  auto reports = server.Requests(kSessionData);
  ASSERT_EQ(reports.size(), 1u) << run.output;
  auto handshake = server.Requests("/tracker/initialize");
  ASSERT_FALSE(handshake.empty());
  // Measured from the handshake and not from the process start, so loading time does not eat into
  // the tolerance.
  const double at = std::chrono::duration<double>(reports[0].at - handshake[0].at).count();
  EXPECT_NEAR(at, 30.0, 1.5);
  json entries = Entries(reports[0]);
  ASSERT_EQ(entries.size(), 1u) << reports[0].Field("sessionData");
  EXPECT_EQ(entries[0]["d"], 30);
  // No impressions, because the settings written by Args switch them off.
  EXPECT_EQ(entries[0]["i"], "{}");
  auto acks = server.Requests(kSessionSuccess);
  ASSERT_EQ(acks.size(), 1u);
  EXPECT_EQ(acks[0].Field("keys"), entries[0]["k"].get<std::string>());

  EXPECT_EQ(Stored(dir, "gmSentImpressionData"), "{}");
  // Compares type and value together, so the row must still be a string and not just read as
  // blank.
  EXPECT_EQ(testing_support::Stored((dir / "prefs.sqlite3").string(), "gmUpdatedSessionDataKeys"),
            (std::pair<std::string, std::string>("string", "")));
  EXPECT_EQ(Stored(dir, "gmSessionDuration"), "0");
  EXPECT_EQ(run.output.find("reports-test-secret"), std::string::npos) << "the secret key never reaches the log";
}

TEST(ColonyReports, RejectedSessionReportIsStoredAndSentAgainTenSecondsLater) {
  GmTestServer server;
  // Scripts one failure; the repeat then gets the server's normal answer.
  server.Script(kSessionData, ScriptedAnswer::Text("busy", 500));
  testing_support::TempDir dir;
  const pid_t pid = testing_support::StartColony(Args(dir.Path().string(), 50), Env(server));
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(server.WaitForCount(kSessionData, 1, std::chrono::seconds(60)));
  // Gives the program time to handle the 500 and save the entry, yet stays well inside the 10
  // seconds before the repeat, so the store is read while the entry is waiting.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const std::string key = Entries(server.Requests(kSessionData)[0])[0]["k"];
  EXPECT_NE(Stored(dir, "gmSentImpressionData").find(key), std::string::npos) << "stored while it waits";
  ASSERT_TRUE(server.WaitForCount(kSessionData, 2, std::chrono::seconds(20)));
  testing_support::StopColony(pid);

  auto reports = server.Requests(kSessionData);
  const double gap = std::chrono::duration<double>(reports[1].at - reports[0].at).count();
  EXPECT_NEAR(gap, 10.0, 1.0);
  json again = Entries(reports[1]);
  ASSERT_EQ(again.size(), 1u);
  // The same key proves that the stored entry was sent again and not a new one made in its place.
  EXPECT_EQ(again[0]["k"], key);
}

TEST(ColonyReports, ProgressStepKilledDuringItsPostIsPostedAtTheNextStart) {
  GmTestServer server;
  // Set as the default and not as a one-time script, because both starts do a handshake and both
  // need trackProgress.
  server.SetDefault("/tracker/initialize",
                    ScriptedAnswer::Json(testsupport::InitializeAnswer(42, json{{"trackProgress", true}})));
  // Holds the answer back for long, so the process is stopped while its post is still open.
  server.Script(kProgress, ScriptedAnswer::Delayed(120));
  testing_support::TempDir dir;
  const pid_t pid = testing_support::StartColony(Args(dir.Path().string(), 60), Env(server));
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(server.WaitForCount(kProgress, 1, std::chrono::seconds(30)));
  const std::string posted = server.Requests(kProgress)[0].Field("progress");
  testing_support::StopColony(pid);
  EXPECT_NE(posted.find("\"GameStart\""), std::string::npos) << posted;
  // No answer arrived, so the step has to be in the store still; the next start takes it from
  // there.
  EXPECT_NE(Stored(dir, "gmPlayerProgress").find("\"GameStart\""), std::string::npos);

  const pid_t again = testing_support::StartColony(Args(dir.Path().string(), 20), Env(server));
  ASSERT_GT(again, 0);
  ASSERT_TRUE(server.WaitForCount(kProgress, 2, std::chrono::seconds(30)));
  std::this_thread::sleep_for(std::chrono::seconds(1));
  testing_support::StopColony(again, SIGTERM);
  // Equal text shows that the second start sent the saved step unchanged, with no further step
  // added to it.
  EXPECT_EQ(server.Requests(kProgress)[1].Field("progress"), posted) << "the same step, once";
}

}  // namespace
