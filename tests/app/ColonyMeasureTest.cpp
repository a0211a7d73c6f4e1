// The colony executable's measurement lines: the first session and the conversion data offline,
// the first open and the attribution post with a GM server, each once per install, and the
// second analytics SDK without its dependencies.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/ColonyRun.h"
#include "support/GmTestServer.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

// Runs the colony program on a fresh data directory and then reads what it left there: logs with
// one JSON object per line, giving a call's name and arguments, and the preferences database. Two
// of the tests run the program twice on the same directory; the logs carry over, so a count that
// is still 1 after the second run shows that the event belongs to the install and not to the run.
// A log line that is not valid JSON throws and fails the test.
std::vector<json> Lines(const testing_support::TempDir& dir, const char* file) {
  std::vector<json> out;
  std::ifstream in(dir / file);
  for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
  return out;
}

// Matches the call's name and its first argument. The check for empty arguments has to come before
// the index, since calls such as activateApp are logged with none.
size_t CountEvent(const std::vector<json>& lines, const char* call, const char* event) {
  size_t n = 0;
  for (const auto& l : lines)
    if (l["name"] == call && !l["arguments"].empty() && l["arguments"][0] == event) ++n;
  return n;
}

// The shared helper returns a pair of type and value; these tests need the value alone.
std::string Stored(const testing_support::TempDir& dir, const char* key) {
  return testing_support::Stored((dir / "prefs.sqlite3").string(), key).second;
}

const std::vector<std::string> kOffline = {"COLONY_GM_BASE_URL=''"};

TEST(ColonyMeasure, FirstSessionAndConversionDataOnceOffline) {
  testing_support::TempDir dir;
  const std::vector<std::string> args = {"--headless", "--frames", "300", "--data-dir", dir.Path().string()};
  auto run = testing_support::RunColony(args, kOffline);
  ASSERT_EQ(run.status, 0) << run.output;
  auto attribution = Lines(dir, "attribution.jsonl");
  ASSERT_EQ(CountEvent(attribution, "sendEvent", "FirstSession"), 1u) << run.output;
  for (const auto& l : attribution)
    if (l["name"] == "sendEvent" && l["arguments"][0] == "FirstSession") EXPECT_EQ(l["arguments"][1], json({{"Source", "Organic"}}));
  std::ifstream idFile(dir / "attribution-device-id");
  std::string id;
  // The program writes this id itself, so the expected text can be built only after the run.
  std::getline(idFile, id);
  const std::string conversion = Stored(dir, "gmConversionData");
  // Compared as text, so key order and spacing count too: an id of "ab12" must give
  // {"af_status":"Organic","appsFlyerId":"ab12"}.
  EXPECT_EQ(conversion, R"({"af_status":"Organic","appsFlyerId":")" + id + R"("})");
  // Keeps two kinds of call in the order they were logged, so the first two entries show that
  // tracking is set before the app is activated.
  std::vector<std::string> social;
  for (const auto& l : Lines(dir, "social.jsonl"))
    if (l["name"] == "setAdvertiserTrackingEnabled" || l["name"] == "activateApp")
      social.push_back(l["name"].get<std::string>() + " " + l["arguments"].dump());
  ASSERT_GE(social.size(), 2u);
  EXPECT_EQ(social[0], "setAdvertiserTrackingEnabled [true]");
  EXPECT_EQ(social[1], "activateApp []");

  run = testing_support::RunColony(args, kOffline);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(CountEvent(Lines(dir, "attribution.jsonl"), "sendEvent", "FirstSession"), 1u) << "the second run adds none";
  EXPECT_EQ(Stored(dir, "gmConversionData"), conversion);
}

TEST(ColonyMeasure, FirstOpenAndTheAttributionPostOncePerInstall) {
  testsupport::GmTestServer server;
  testing_support::TempDir dir;
  const std::vector<std::string> env = {"COLONY_GM_BASE_URL='" + server.BaseUrl() + "'",
                                        "COLONY_GM_SECRET_KEY='measure-test-secret'"};
  // Real time, because the requests travel over real sockets and need actual seconds to be
  // answered.
  const std::vector<std::string> args = {"--headless", "--realtime", "--seconds", "3", "--data-dir", dir.Path().string()};
  auto run = testing_support::RunColony(args, env);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(CountEvent(Lines(dir, "analytics.jsonl"), "customEvent", "FirstOpen"), 1u) << run.output;
  auto posts = server.Requests("/tracker/updatePlayerAppsFlyerAttributes");
  ASSERT_EQ(posts.size(), 1u) << run.output;
  // The posted text must equal the stored one, which ties the request to the data saved by the
  // same run.
  EXPECT_EQ(posts[0].Field("conversionData"), Stored(dir, "gmConversionData"));
  EXPECT_EQ(Stored(dir, "gmIsAttributionUpdated"), "1");

  run = testing_support::RunColony(args, env);
  ASSERT_EQ(run.status, 0) << run.output;
  // The server object lives through both runs and keeps its records, so this total covers the two
  // together.
  EXPECT_EQ(server.Requests("/tracker/updatePlayerAppsFlyerAttributes").size(), 1u) << "not posted again";
  EXPECT_EQ(CountEvent(Lines(dir, "analytics.jsonl"), "customEvent", "FirstOpen"), 1u);
}

TEST(ColonyMeasure, SecondAnalyticsWithoutDependenciesDropsImpressions) {
  testing_support::TempDir dir;
  const std::string settings = (dir / "settings.json").string();
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the program starts and reads it.
  std::ofstream(settings) << R"({"analytics2": {"status": "Failed", "delay": 0.1}})";
  auto run = testing_support::RunColony(
      {"--headless", "--realtime", "--seconds", "3", "--data-dir", dir.Path().string(), "--settings", settings}, kOffline);
  ASSERT_EQ(run.status, 0) << run.output;
  size_t errors = 0;
  // Counts the matches by searching again one character after the last hit; exactly one shows that
  // the failure is logged and not repeated.
  for (size_t at = run.output.find("dependencies: Failed"); at != std::string::npos;
       at = run.output.find("dependencies: Failed", at + 1))
    ++errors;
  EXPECT_EQ(errors, 1u) << run.output;
  size_t impressions = 0;
  for (const auto& l : Lines(dir, "analytics2.jsonl"))
    if (l["name"] == "logEvent" && l["arguments"][0] == "ad_impression") ++impressions;
  EXPECT_EQ(impressions, 0u);
}

}  // namespace
