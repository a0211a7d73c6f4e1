// The analytics hub: "FirstOpen" after a successful handshake in the first session,
// "FirstLevelCompleted" once per install (never with the legacy key), and a disabled engine
// service that is warned about once and then stays silent.

#include <gtest/gtest.h>

#include "gm/client/ZorGmConfig.h"
#include "support/MeasureFixture.h"

namespace {

using testsupport::InitializeAnswer;
using testsupport::ScriptedAnswer;
using Lines = std::vector<std::string>;

// Creates the host and the hub and reads the events that reach the engine's journal, either
// reported directly or raised by the ad layer. The table tests call Restart for each case so that
// stored keys do not carry over, then write the preferences the case needs before the host is
// created.
class HubTest : public testsupport::MeasureTest {};

TEST_F(HubTest, FirstOpenWaitsForAHandshakeInTheFirstSession) {
  struct Case {
    const char* name;
    bool online, earlierSession;
    Lines expected;
  } cases[] = {
      {"first session", true, false, {"FirstOpen"}},
      {"later session", true, true, {}},
      {"offline", false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    UseServer(c.online);
    server.Script("/tracker/initialize", ScriptedAnswer::Json(InitializeAnswer(7)));
    // A stored 0 marks the first session as past. It must be written after Restart and before
    // CreateHost.
    if (c.earlierSession) platform::Prefs::Instance().SetInt(ZorbitGM::ZorGmConfig::kFirstTimeKey, 0);
    CreateHost();
    CreateHub();
    EXPECT_TRUE(EngineEvents().empty());
    Seconds(3);
    EXPECT_EQ(EngineEvents(), c.expected);
  }
}

TEST_F(HubTest, FirstLevelCompletedOncePerInstall) {
  struct Case {
    const char* name;
    bool legacy;
    Lines expected;
  } cases[] = {{"fresh install", false, {"FirstLevelCompleted"}}, {"legacy key", true, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    if (c.legacy) platform::Prefs::Instance().SetInt(Hub::LegacyFirstLevelCompletedKey, 1);
    CreateHost();
    CreateHub();
    // The second call must add no event, since the first one has stored the key.
    Hub::ReportFirstLevelCompleted();
    Hub::ReportFirstLevelCompleted();
    EXPECT_EQ(EngineEvents(), c.expected);
    // The key ends up as 1 in both cases, so an install known only by the legacy key is marked
    // under the current one without sending the event.
    EXPECT_EQ(platform::Prefs::Instance().GetInt(Hub::_firstLevelCompletedKey, 0), 1);
  }
}

TEST_F(HubTest, ADisabledEngineServiceIsWarnedOnceAndHearsNothing) {
  // Disabled before the hub exists, because the warning is expected straight after CreateHub.
  Engine::SetEnabled(false);
  CreateHost();
  CreateHub();
  EXPECT_EQ(LogCount("COLONY ANALYTICS SERVICE IS DISABLED! ENABLE IT!"), 1u);
  Hub::Report("Test Event 1", std::nullopt, {{"TestKey1", "TestValue1"}, {"TestKey2", 33}});
  ZorbitAd::ZorAdController::InterstitialStartAttempted.Raise();
  EXPECT_TRUE(EngineEvents().empty());
}

TEST_F(HubTest, ReportsKeepTheirParameterOrder) {
  CreateHost();
  CreateHub();
  Hub::Report("Test Event 1", std::nullopt, {{"TestKey1", "TestValue1"}, {"TestKey2", 33}});
  EXPECT_EQ(EngineEvents(), Lines{R"(Test Event 1 {"TestKey1":"TestValue1","TestKey2":33})"});
}

}  // namespace
