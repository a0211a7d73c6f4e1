// The game's parameters: their in-code defaults with no remote settings, and a value that
// arrives later applying from the next read on.

#include <gtest/gtest.h>

#include "game/config/GameConfig.h"
#include "game/config/SerializableRemoteValue.h"
#include "gm/client/ZorGm.h"
#include "support/GmTestFixture.h"

namespace {

using Game::Scripts::Models::GameConfig;
using testsupport::GmTest;
using testsupport::InitializeAnswer;
using testsupport::ScriptedAnswer;
using nlohmann::json;

using GameConfigTest = GmTest;

// Every expected number here is the in-code default: the server is off and no "settings" entry is
// put into Prefs, so no other source can supply a value.
TEST_F(GameConfigTest, WithoutRemoteSettingsEveryParameterReadsItsDefault) {
  UseServer(false);
  CreateHost();
  ASSERT_GT(FramesUntil([] { return ZorbitGM::ZorGmControllerBase::IsInitialized(); }), 0);
  const GameConfig& c = GameConfig::Instance();
  EXPECT_EQ(c.MaxWorkerCount, 30);
  EXPECT_EQ(c.LastLevelId, 12);
  EXPECT_FLOAT_EQ(c.WorkerIncomeUpgradeMultiplier, 0.5f);
  EXPECT_FLOAT_EQ(c.QueenAntRallyWorkerSpeedUpgradeMultiplier, 0.0125f);
  EXPECT_EQ(static_cast<int32_t>(c.QueenStrengthInitialPriceV2), 100);
  EXPECT_EQ(static_cast<int32_t>(c.WorkeyBuyPriceMultiplier), 35);
  // The remote key is spelled "worker…" while the member is spelled "Workey…", so renaming the
  // member must leave the key string alone.
  EXPECT_EQ(c.WorkeyBuyPriceMultiplier.RemoteKey, "workerBuyPriceMultiplier");
  EXPECT_TRUE(c.IsGameOverPanelActive);
  EXPECT_FALSE(c.SequentialGameEnabled);
  EXPECT_EQ(c.SequentialGameOrder.Value, "1,2,3,4,5,6,7,8");
  EXPECT_FLOAT_EQ(c.AwardSpawnTimerSecond, 30.0f);
  EXPECT_EQ(static_cast<int32_t>(c.RateUsInterval), 16);
}

// The game starts on the stored copy; the answer that arrives later changes the next read.
TEST_F(GameConfigTest, ALaterRemoteValueAppliesFromTheNextRead) {
  // The stored copy has to be in Prefs before CreateHost, since the start-up read of 20 below
  // comes from it.
  platform::Prefs::Instance().SetString("settings", R"({"initialWorkerBuyPrice": 20})");
  // Two answers for one path: the first carries no settings, so 20 stays in force until the second
  // brings 25 and the new order.
  server.Script("/tracker/initialize", ScriptedAnswer::Code(1));
  server.Script("/tracker/initialize",
                ScriptedAnswer::Json(InitializeAnswer(3, json::object(),
                                                      json{{"initialWorkerBuyPrice", 25}, {"sequentialGameOrder", "3,1,2"}})));
  const GameConfig& c = GameConfig::Instance();
  CreateHost();
  ASSERT_GT(FramesUntil([] { return ZorbitGM::ZorGmControllerBase::IsInitialized(); }), 0);
  // Copying into a plain int32_t fixes the value at this moment, whereas c refers to the live
  // parameters.
  const int32_t before = c.InitialWorkerBuyPrice;
  EXPECT_EQ(before, 20);
  // ZorGmControllerBase reports ready on the stored copy alone, but ZorGm only once the second
  // answer is in, hence the larger frame limit.
  ASSERT_GT(FramesUntil([] { return ZorbitGM::ZorGm::IsInitialized(); }, 700), 0);
  EXPECT_EQ(before, 20);  // computed earlier, unchanged
  EXPECT_EQ(static_cast<int32_t>(c.InitialWorkerBuyPrice), 25);
  EXPECT_EQ(c.SequentialGameOrder.Value, "3,1,2");
}

TEST_F(GameConfigTest, SerializableRemoteValuesReadTheirKeyOnlyWhenAsked) {
  UseServer(false);
  platform::Prefs::Instance().SetString("settings", R"({"speed": 2.5, "title": "Ants"})");
  CreateHost();
  ASSERT_GT(FramesUntil([] { return ZorbitGM::ZorGmControllerBase::IsInitialized(); }), 0);
  Game::Scripts::Controllers::SerializableRemoteFloat f{true, "speed", 1.0f};
  EXPECT_FLOAT_EQ(f.Value(), 2.5f);
  // The key stays in the settings, so the drop from 2.5 to the fallback 1.0 shows that Value()
  // checks the flag on each call.
  f._hasRemoteKey = false;
  EXPECT_FLOAT_EQ(f.Value(), 1.0f);
  Game::Scripts::Controllers::SerializableRemoteString s{true, "title", "x"};
  EXPECT_EQ(s.Value(), "Ants");
}

}  // namespace
