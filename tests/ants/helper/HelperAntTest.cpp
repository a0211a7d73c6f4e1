// The helper ant: capacity and stack objects, incomes, sales along the path and at once, the
// unsold money, money sprites and the money entry for battle pickups.

#include <gtest/gtest.h>

#include <limits>

#include "game/economy/InfiniteCapacityController.h"
#include "platform/scene/SceneFile.h"
#include "support/HelperAntFixture.h"

namespace {

using helper_test::HelperAntTest;
using helper_test::PlayerData;
using GrynToolbox::Packages::TolvObjectPool::TolvObjectPoolManager;

TEST_F(HelperAntTest, CapacityFiveHundredFillsAtTheLastPieceAndMakesOneStackObjectPerSix) {
  Load();
  EXPECT_EQ(helper_->Capacity(), 500);
  Feed(499);
  EXPECT_FALSE(helper_->IsFull());
  Feed(1);
  EXPECT_TRUE(helper_->IsFull());
  ASSERT_FALSE(reports_.empty());
  EXPECT_EQ(reports_.back(), (HelperAntTest::Report{500, 500}));
  const size_t reported = reports_.size();
  Feed(1);  // the 501st is refused
  EXPECT_EQ(helper_->CollectedObjectsCount(), 500);
  EXPECT_EQ(reports_.size(), reported);
  EXPECT_EQ(helper_->CollectedObjects().size(), 84u);
}

TEST_F(HelperAntTest, SixtyPiecesMakeTwoContainersThatLeaveOneByOne) {
  Load();
  Feed(60, 2);
  EXPECT_EQ(helper_->CollectedObjects().size(), 10u);
  EXPECT_EQ(Containers(), 2);
  reports_.clear();
  helper_->SellObjects(SellPath());
  RunFor(0.1);
  EXPECT_EQ(reports_, (std::vector<HelperAntTest::Report>{{30, 500}, {0, 500}}));
  EXPECT_EQ(Containers(), 0);
  // Each object pays when its container's flight ends: grass value 5 on level 3.
  EXPECT_EQ(PlayerData::CurrencyAmount(), 0);
  RunFor(1.1);
  EXPECT_EQ(PlayerData::CurrencyAmount(), 10 * 90);
  EXPECT_EQ(PlayerData::OnPauseCollectedMoney(), 0);
  EXPECT_TRUE(helper_->CollectedObjects().empty());
}

TEST_F(HelperAntTest, IncomesFollowTheGrassValueLevelUpgradeAndSellQuality) {
  Load();
  const struct {
    float value;
    int32_t level;
    bool asmr;
    int32_t upgrade;
    float sellQuality;
    int32_t income;
  } cases[] = {
      {5, 3, false, 2, 1, 108},  // (5 + 1) x 3 x 6
      {4, 3, false, 2, 1, 30},   // (4 + 1) x 6, the level only multiplies value 5
      {5, 3, false, 2, 2, 216},
      {4, 3, false, 2, 2, 60},
      {4, 4, true, 2, 1, 120},   // ASMR: (1 + 4) x 4 x 6 whatever the value
      {5, 4, true, 2, 1, 120},
      {4.3f, 1, false, 0, 1, 25},  // 25.8, truncated
      {5.7f, 2, false, 0, 1, 68},  // truncates to 5: (5.7 x 2) x 6 = 68.4
  };
  for (const auto& c : cases) {
    SetLevel(c.level, c.asmr);
    PlayerData::SetQueenIncomeUpgrade(c.upgrade);
    helper_->SellQualityChanged(c.sellQuality);
    EXPECT_EQ(helper_->Income(c.value), c.income) << c.value << " level " << c.level << " sq " << c.sellQuality;
  }
}

TEST_F(HelperAntTest, MoneySpritesRiseForTheFirstOfEveryNSoldObjects) {
  const struct {
    int perObject;
    int32_t sprites;
  } cases[] = {{10, 3}, {0, 1}, {1, 21}};
  for (const auto& c : cases) {
    SetUp();
    Load(c.perObject);
    helper_->_stackCount = 30;
    Feed(21 * 6);
    helper_->SellObjects(SellPath());
    RunFor(1.2);
    auto* money = platform::Resources::Load("Prefabs/Money");
    EXPECT_EQ(TolvObjectPoolManager::CountSpawned(money), c.sprites) << c.perObject;
    RunFor(1.2);
    EXPECT_EQ(TolvObjectPoolManager::CountSpawned(money), 0) << "sprites go back to the pool";
    TearDown();
  }
}

TEST_F(HelperAntTest, TravelSellsEveryContainerAtOnceReportingZero) {
  Load(1);
  Feed(60, 1);
  reports_.clear();
  CpiTemplate::Game::Scripts::Controllers::MapController::OnTravel.Raise();
  EXPECT_EQ(reports_, (std::vector<HelperAntTest::Report>{{0, 500}, {0, 500}}));
  EXPECT_EQ(helper_->CollectedObjectsCount(), 0);
  EXPECT_EQ(PlayerData::CurrencyAmount(), 10 * 24);
  EXPECT_EQ(PlayerData::OnPauseCollectedMoney(), 0);
  auto* money = platform::Resources::Load("Prefabs/Money");
  EXPECT_EQ(TolvObjectPoolManager::CountSpawned(money), 0) << "no sprites on a travel";
  helper_->SellImmediate(true);  // the paused form does nothing
}

TEST_F(HelperAntTest, InfiniteCapacityKeepsTheBarSilentAndTheHelperRoomy) {
  Load();
  CpiTemplate::Game::Scripts::Controllers::InfiniteCapacityController::Instance()->IsInfiniteCapacityActive = true;
  Feed(600);
  EXPECT_TRUE(reports_.empty());
  EXPECT_FALSE(helper_->IsFull());
  EXPECT_EQ(helper_->CollectedObjectsCount(), 600);
}

TEST_F(HelperAntTest, ACapacityUpgradeClearsTheFullStateAndRaisesTheCapacity) {
  Load();
  Feed(500);
  ASSERT_TRUE(helper_->IsFull());
  PlayerData::SetQueenCapacityUpgrade(1);
  EXPECT_FALSE(helper_->IsFull());
  EXPECT_EQ(helper_->Capacity(), 600);
  EXPECT_EQ(reports_.back(), (HelperAntTest::Report{500, 600}));
}

// A stack object still on its way into the basket is no container: both sales leave it, and
// it joins a new container when its move ends.
TEST_F(HelperAntTest, ASaleLeavesAStackObjectThatIsStillMoving) {
  for (bool immediate : {false, true}) {
    SetUp();
    Load();
    Feed(6);
    helper_->SpawnObject({1, 0, 1}, 1, platform::Color::white());  // the 7th piece: a new object, moving
    if (immediate)
      helper_->SellImmediate();
    else
      helper_->SellObjects(SellPath());
    RunFor(1.5);
    EXPECT_EQ(helper_->CollectedObjects().size(), 1u) << immediate;
    EXPECT_EQ(Containers(), 1) << immediate;
    EXPECT_EQ(PlayerData::CurrencyAmount(), 24) << immediate;
    EXPECT_EQ(PlayerData::OnPauseCollectedMoney(), 24) << immediate;
    EXPECT_EQ(helper_->CollectedObjectsCount(), 1) << immediate;
    TearDown();
  }
}

// The unsold money goes back by exactly what was added for each object, whatever the
// multiplier did in between.
TEST_F(HelperAntTest, SellingTakesBackExactlyTheUnsoldMoneyOfEachObject) {
  Load();
  helper_->SellQualityChanged(2);
  Feed(12);
  EXPECT_EQ(PlayerData::OnPauseCollectedMoney(), 2 * 48);
  helper_->SellQualityChanged(1);
  helper_->SellObjects(SellPath());
  RunFor(1.2);
  EXPECT_EQ(PlayerData::OnPauseCollectedMoney(), 0);
  EXPECT_EQ(PlayerData::CurrencyAmount(), 2 * 24);
}

TEST_F(HelperAntTest, StoppingASaleLetsFlightsLandAndPay) {
  Load();
  Feed(60);
  helper_->SellObjects(SellPath());  // the first container leaves inside the call
  helper_->StopSellTransaction();
  RunFor(1.2);
  EXPECT_EQ(Containers(), 1);
  EXPECT_EQ(PlayerData::CurrencyAmount(), 5 * 24);
  EXPECT_EQ(PlayerData::OnPauseCollectedMoney(), 5 * 24);
}

TEST_F(HelperAntTest, MoneyChangeAddsOnceStartedAndSaturates) {
  PlayerData::SetCurrencyAmount(10);
  helper_test::HelperAntBehaviour::MoneyChange(5);
  EXPECT_EQ(PlayerData::CurrencyAmount(), 10) << "nothing before the helper started";
  Load();
  helper_test::HelperAntBehaviour::MoneyChange(5);
  EXPECT_EQ(PlayerData::CurrencyAmount(), 15);
  helper_test::HelperAntBehaviour::MoneyChange(-20);
  EXPECT_EQ(PlayerData::CurrencyAmount(), 0);
  PlayerData::SetCurrencyAmount(std::numeric_limits<int32_t>::max() - 1);
  helper_test::HelperAntBehaviour::MoneyChange(std::numeric_limits<int32_t>::max());
  EXPECT_EQ(PlayerData::CurrencyAmount(), std::numeric_limits<int32_t>::max());
}

}  // namespace
