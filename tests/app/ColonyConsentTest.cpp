// The colony executable against the local GM server placing the player in an EEA country: the
// ads wait for the consent overlay, whose OK (a scripted tap) starts them and stores the consent.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ColonyRun.h"
#include "support/GmTestServer.h"
#include "support/TempDir.h"

namespace {

TEST(ColonyConsent, NoAdsStartUntilTheConsentOverlaysOk) {
  testsupport::GmTestServer server;
  nlohmann::json answer = testsupport::InitializeAnswer(77);
  answer["countryCode"] = "DE";
  server.SetDefault("/tracker/initialize", testsupport::ScriptedAnswer::Json(answer));
  testing_support::TempDir dir;
  // The overlay's OK button, in the window's pixels (y up), pressed at 6 s of game time.
  const std::string script = (dir / "tap-ok.json").string();
  std::ofstream(script) << R"([{"at": 6.0, "down": [360, 440]}, {"at": 6.1, "up": true}])";
  const std::string data = (dir / "data").string();
  auto run = testing_support::RunColony(
      {"--headless", "--realtime", "--seconds", "9", "--data-dir", data, "--pointer-script", script},
      {"COLONY_GM_BASE_URL='" + server.BaseUrl() + "'", "COLONY_GM_SECRET_KEY='consent-test-secret'",
       "COLONY_GM_GAME_ID="});
  ASSERT_EQ(run.status, 0) << run.output;
  ASSERT_FALSE(server.Requests("/tracker/initialize").empty()) << run.output;

  std::vector<nlohmann::json> journal;
  std::ifstream in(dir / "data" / "ads.jsonl");
  for (std::string line; std::getline(in, line);) journal.push_back(nlohmann::json::parse(line));
  double firstInit = -1, consent = -1;
  for (const auto& e : journal) {
    if (e["name"] == "init" && firstInit < 0) firstInit = e["t"].get<double>();
    if (e["name"] == "setConsent" && e["arguments"] == nlohmann::json::array({true}) && consent < 0)
      consent = e["t"].get<double>();
  }
  ASSERT_GE(firstInit, 0) << "the OK started the ads\n" << run.output;
  EXPECT_GE(firstInit, 5.5) << "no init before the tap";
  EXPECT_GE(firstInit, consent);
  EXPECT_GE(consent, 5.5);
  EXPECT_EQ(testing_support::Stored((dir / "data" / "prefs.sqlite3").string(), "zorAd_userConsent").second, "1");
}

}  // namespace
