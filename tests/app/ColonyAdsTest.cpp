// The colony executable's ads: what the SDK stand-in journals into ads.jsonl in the data folder
// and what the ad layer stores, with the outcomes set in the settings file.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ColonyRun.h"
#include "support/TempDir.h"

namespace {

// Runs the executable headless on a new temporary folder and reads back what the run left: the
// ads.jsonl journal, parsed line by line, and the preferences store. Each test writes a settings
// file, hands it to the run, requires status 0 and then checks the order, arguments or times of
// the journalled calls. A journal file that does not exist reads as an empty list, while a
// malformed line makes the parse throw and so fails the test.
std::vector<nlohmann::json> Journal(const std::filesystem::path& dir) {
  std::vector<nlohmann::json> out;
  std::ifstream in(dir / "ads.jsonl");
  std::string line;
  while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line));
  return out;
}

// The stream is a temporary, so the file is flushed and closed before the path is returned for the
// run to read.
std::string Settings(const testing_support::TempDir& dir, const nlohmann::json& settings) {
  const std::string path = (dir / "settings.json").string();
  std::ofstream(path) << settings.dump();
  return path;
}

// The data folder is a subfolder, which keeps settings.json apart from what the game writes.
testing_support::RunResult RunGame(const testing_support::TempDir& dir, double seconds, const std::string& settings) {
  return testing_support::RunColony({"--headless", "--seconds", std::to_string(seconds), "--data-dir",
                                     (dir / "data").string(), "--settings", settings},
                                    {"COLONY_GM_BASE_URL=", "COLONY_GM_SECRET_KEY=", "COLONY_GM_GAME_ID="});
}

TEST(ColonyAds, OfflineGmStartsTheAdsWithAnUnsavedConsent) {
  testing_support::TempDir dir;
  // An unreadable section is a log line and the defaults.
  auto run = RunGame(dir, 30, Settings(dir, {{"ads", {{"rewarded", {{"delay", "soon"}}}}}}));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("the \"rewarded\" settings cannot be read"), std::string::npos) << run.output;
  std::vector<std::string> names;
  // rfind with position 0 matches a prefix alone: names that begin with "on" are dropped, while
  // "setConsent" stays although "on" occurs inside it.
  for (const auto& e : Journal(dir / "data"))
    if (e["name"].get<std::string>().rfind("on", 0) != 0) names.push_back(e["name"]);
  // Must stop the test, because the next check takes ten elements from the front.
  ASSERT_GE(names.size(), 10u) << run.output;
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 10),
            (std::vector<std::string>{"setConsent", "setMetaData", "init", "init", "init", "setAdaptersDebug",
                                      "setImpressionDataCallback", "setUserId", "loadBanner", "loadInterstitial"}));
  auto journal = Journal(dir / "data");
  EXPECT_EQ(journal[0]["arguments"], nlohmann::json::array({true}));
  // A braced pair of plain strings becomes a JSON array of two, not an object.
  EXPECT_EQ(journal[1]["arguments"], nlohmann::json({"do_not_sell", "false"}));
  EXPECT_EQ(journal[2]["arguments"][1], "BANNER");
  EXPECT_EQ(journal[3]["arguments"][1], "REWARDED_VIDEO");
  EXPECT_EQ(journal[4]["arguments"][1], "INTERSTITIAL");
  EXPECT_TRUE(journal[0].contains("t"));

  const std::string db = (dir / "data" / "prefs.sqlite3").string();
  EXPECT_EQ(testing_support::Stored(db, "gmAdIsFirstTime").second, "0");
  EXPECT_EQ(testing_support::Stored(db, "zorAd_userConsent").first, "");
}

TEST(ColonyAds, BannersWithoutFillAreRequestedAgainAfterGrowingDelays) {
  testing_support::TempDir dir;
  auto run = RunGame(dir, 150, Settings(dir, {{"ads", {{"banner", {{"load", "noFill"}, {"delay", 0}}}}}}));
  ASSERT_EQ(run.status, 0) << run.output;
  std::vector<double> at;
  for (const auto& e : Journal(dir / "data"))
    if (e["name"] == "loadBanner") at.push_back(e["t"].get<double>());
  // Six gaps need seven times; the loop below reads up to at[6].
  ASSERT_GE(at.size(), 7u) << run.output;
  // The wait grows by 5 s up to 30 s. The gaps add up to 130 s, so seven requests fit into the 150
  // s run.
  const std::vector<double> gaps{10, 15, 20, 25, 30, 30};
  for (size_t i = 0; i < gaps.size(); ++i) EXPECT_NEAR(at[i + 1] - at[i], gaps[i], 0.05) << i;
}

TEST(ColonyAds, OfflineNetworkSettingStartsNoAds) {
  testing_support::TempDir dir;
  auto run = RunGame(dir, 5, Settings(dir, {{"network", {{"offline", true}}}}));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(Journal(dir / "data").empty());
}

}  // namespace
