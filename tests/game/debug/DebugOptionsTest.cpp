// The game's debug options against the GM client and the stat store: the player id text, the
// level, and the A-B test update accepted and refused.

#include <gtest/gtest.h>

#include "game/debug/DebugOptions.h"
#include "game/flow/InGameController.h"
#include "game/state/PlayerData.h"
#include "game/state/PlayerStats.h"
#include "gm/client/ZorGm.h"
#include "platform/loop/Loop.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "support/GmTestFixture.h"

namespace {

using Game::Scripts::DebugOptions;
using Game::Scripts::Models::PlayerData;
using testsupport::GmTest;
using testsupport::ScriptedAnswer;

// Runs the debug options against a scripted server, with fresh player data and a scene that holds
// just enough of the game to know which levels exist.
class DebugOptionsTest : public GmTest {
 protected:
  void SetUp() override {
    GmTest::SetUp();
    PlayerData::ResetForTests();
    Plugins::TolvStats::PlayerStats::Initialize(PlayerData::Stats());
    auto* inGame = platform::Scene::CreateObject("InGameController")
                       .AddComponent<Game::Scripts::Controllers::InGameController>();
    // Five entries set the range SetLevel accepts: 1 to 5 pass, 0 and 6 are refused.
    inGame->Levels = {"1", "2", "3", "4", "5"};
  }
  void TearDown() override {
    GmTest::TearDown();
    PlayerData::ResetForTests();
  }
  // Kept out of SetUp because one test reads the player id before the handshake. A failed ASSERT
  // in here returns from this helper only, not from the calling test.
  void StartOnline() {
    CreateHost();
    Frames(5);
    ASSERT_TRUE(ZorbitGM::ZorGm::IsInitialized());
  }
};

TEST_F(DebugOptionsTest, PlayerIdBeforeAndAfterTheHandshake) {
  EXPECT_EQ(DebugOptions::PlayerId(), "Not Initialized yet.");
  StartOnline();
  EXPECT_EQ(DebugOptions::PlayerId(), "1001 (Gm)");
}

// SetLevel reports through its text: empty means stored, anything else is a refusal that leaves
// both the level and the change count as they were.
TEST_F(DebugOptionsTest, LevelIsStoredAndAnnouncedOnlyForALevelAsset) {
  int changes = 0;
  PlayerData::PlayerLevelChanged.Subscribe([&] { ++changes; });
  EXPECT_EQ(DebugOptions::SetLevel(5), "");
  EXPECT_EQ(PlayerData::PlayerLevel(), 5);
  EXPECT_EQ(changes, 1);
  EXPECT_NE(DebugOptions::SetLevel(6), "");
  EXPECT_NE(DebugOptions::SetLevel(0), "");
  EXPECT_EQ(PlayerData::PlayerLevel(), 5);
  EXPECT_EQ(changes, 1);
}

TEST_F(DebugOptionsTest, AcceptedAbTestUpdateClearsTheStoreAndQuitsARefusedOneKeepsBoth) {
  for (bool accepted : {false, true}) {
    SCOPED_TRACE(accepted ? "accepted" : "refused");
    // Both passes share one test body, so the steps of SetUp are repeated by hand, and the request
    // log is cleared to let the count of 1 below cover this pass alone.
    Restart();
    PlayerData::ResetForTests();
    Plugins::TolvStats::PlayerStats::Initialize(PlayerData::Stats());
    server.ClearRequests();
    StartOnline();
    server.Script("/tracker/updatePlayerAbTestAttributes",
                  accepted ? ScriptedAnswer::Code(0) : ScriptedAnswer::Json({{"ServerReturnCode", 0}}, 500));
    PlayerData::SetCurrencyAmount(70);  // an unsaved change
    DebugOptions::SetAbTestId(3);
    DebugOptions::SetAbTestGroup(2);
    DebugOptions::UpdateAbTest();
    Frames(5);
    ASSERT_EQ(server.Count("/tracker/updatePlayerAbTestAttributes"), 1u);
    EXPECT_EQ(server.Requests("/tracker/updatePlayerAbTestAttributes")[0].Field("abTestId"), "3");
    EXPECT_EQ(platform::Loop::QuitRequested(), accepted);
    // After an accepted update this save must not bring the cleared values back, so neither
    // PlayerLevel nor the 70 may be in Prefs. After a refused one it must write the 70.
    Plugins::TolvStats::PlayerStats::SaveDirtyStats();  // the quit's save
    auto& prefs = platform::Prefs::Instance();
    EXPECT_EQ(prefs.HasKey("PlayerLevel"), !accepted);
    EXPECT_EQ(prefs.HasKey("CurrencyAmount") && prefs.GetInt("CurrencyAmount") == 70, !accepted);
  }
}

}  // namespace
