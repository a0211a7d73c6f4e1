// The colony executable against a local GM server: the start-up handshake over real sockets.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "support/ColonyRun.h"
#include "support/GmTestServer.h"
#include "support/TempDir.h"

namespace {

// Runs the colony program headless for some eleven real seconds against a scripted local server.
// It then judges the run from outside, by the requests the server recorded, the settings row in
// the preferences database and the printed output. The answers are scripted before the start, so
// the first handshake already meets the failure. One constant holds the key, because the test
// looks for it in the request and also checks that the output does not contain it.
const char* kSecret = "app-test-secret-7f3a";

std::string RunColony(const std::string& baseUrl, const std::string& dataDir, double seconds) {
  // The game id variable is passed without a value; the handshake is then expected to carry the
  // scene's own id.
  return testing_support::RunColony({"--headless", "--realtime", "--seconds", std::to_string(seconds), "--data-dir", dataDir},
                                    {"COLONY_GM_BASE_URL='" + baseUrl + "'", std::string("COLONY_GM_SECRET_KEY='") + kSecret + "'",
                                     "COLONY_GM_GAME_ID="})
      .output;
}

TEST(ColonyGm, HandshakeAfterAFailureRetriesTenSecondsLaterAndStoresTheSettings) {
  testsupport::GmTestServer server;
  server.Script("/tracker/initialize", testsupport::ScriptedAnswer::Closed());
  server.Script("/tracker/initialize", testsupport::ScriptedAnswer::Json(testsupport::InitializeAnswer(
                                           42, nlohmann::json::object(), nlohmann::json{{"levelPassPercent", 70}})));
  testing_support::TempDir dir;
  // 11.5 seconds reach past a retry due 10 seconds after the failure, but not as far as 20.
  std::string output = RunColony(server.BaseUrl(), dir.Path().string(), 11.5);

  auto requests = server.Requests("/tracker/initialize");
  ASSERT_EQ(requests.size(), 2u) << output;
  ASSERT_TRUE(requests[0].fields.has_value());
  const auto& fields = requests[0].fields->Fields();
  ASSERT_GE(fields.size(), 3u);
  EXPECT_EQ(fields[0].first, "clientApiVersion");
  EXPECT_EQ(fields[0].second, "1.2");
  EXPECT_EQ(fields[1].first, "secretKey");
  EXPECT_EQ(fields[1].second, kSecret);
  EXPECT_EQ(fields[2].first, "gameId");
  EXPECT_EQ(fields[2].second, "1") << "the main scene's game id";
  double gap = std::chrono::duration<double>(requests[1].at - requests[0].at).count();
  EXPECT_NEAR(gap, 10.0, 1.0);

  std::string settings = testing_support::Stored((dir / "prefs.sqlite3").string(), "settings").second;
  EXPECT_NE(settings.find("levelPassPercent"), std::string::npos) << settings;
  EXPECT_EQ(output.find(kSecret), std::string::npos) << "the secret key never reaches the log";
}

}  // namespace
