// The upgrade table: which stored level each pair reads, its next price, and a purchase.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "game/economy/EconomyController.h"
#include "game/economy/UpgradeController.h"
#include "game/state/PlayerStats.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {

using namespace CpiTemplate::Game::Scripts::Controllers;
using economy_test::PlayerData;
using Plugins::TolvStats::PlayerStats;
using A = UpgradeAntType;
using T = UpgradeType;

// Puts both controllers in the scene, as the upgrade calls go through their singletons. Stored
// levels start from the base fixture's reset and are set by key or through PlayerData.
class UpgradeControllerTest : public economy_test::EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    auto& o = platform::Scene::CreateObject("Controllers");
    o.AddComponent<EconomyController>();
    o.AddComponent<UpgradeController>();
  }
  static UpgradeController& Upgrades() { return *UpgradeController::Instance(); }
};

// One row of the upgrade table: a pair, the stat key that holds its level, and the price expected
// when that level is 2.
struct PairCase {
  A ant;
  T type;
  const char* key;  // "" for an unlisted pair
  int32_t priceAtLevel2;  // the pair's curve at n = 3; -1 unlisted
};

// Nine types for each ant. Five of the worker's have no key, and for those both the level and the
// price must come back as -1.
const std::vector<PairCase>& Pairs() {
  static const std::vector<PairCase> pairs = {
      {A::Queen, T::Speed, "QueenSpeedUpgrade", 1230},
      {A::Queen, T::RallyWorker, "QueenRallyWorkersUpgrade", 1230},
      {A::Queen, T::Strength, "QueenStrengthUpgrade", 2350},
      {A::Queen, T::Capacity, "QueenCapacityUpgrade", 1450},
      {A::Queen, T::Income, "QueenIncomeUpgrade", 1450},
      {A::Queen, T::SpikeAmount, "SpikeAmount", 1450},
      {A::Queen, T::SpikeSize, "SpikeSize", 575},
      {A::Queen, T::BladeRotationSpeed, "BladeRotationSpeed", 1450},
      {A::Queen, T::BladeEnlarge, "BladeEnlarge", 1230},
      {A::Worker, T::Speed, "WorkerSpeedUpgrade", 600},
      {A::Worker, T::RallyWorker, "", -1},
      {A::Worker, T::Strength, "WorkerStrengthUpgrade", 575},
      {A::Worker, T::Capacity, "WorkerCapacityUpgrade", 900},
      {A::Worker, T::Income, "WorkerIncomeUpgrade", 675},
      {A::Worker, T::SpikeAmount, "", -1},
      {A::Worker, T::SpikeSize, "", -1},
      {A::Worker, T::BladeRotationSpeed, "", -1},
      {A::Worker, T::BladeEnlarge, "", -1},
  };
  return pairs;
}

std::string Describe(const PairCase& c) {
  return std::to_string(static_cast<int>(c.ant)) + "/" + std::to_string(static_cast<int>(c.type));
}

TEST_F(UpgradeControllerTest, EachPairReadsItsStoredLevelAndCurve) {
  // A distinct stored level per key shows which key each pair reads.
  int32_t level = 1;
  // Numbers the 13 listed keys 1 to 13 in table order, so two pairs that share a key by mistake
  // cannot both match.
  for (const PairCase& c : Pairs())
    if (*c.key) PlayerStats::Set<int32_t>(c.key, level++);
  level = 1;
  // Counts up in step with the loop that stored the levels, skipping unlisted rows in the same
  // way: the queen's speed expects 1 and the worker's income 13.
  for (const PairCase& c : Pairs())
    EXPECT_EQ(Upgrades().GetUpgradeLevel(c.ant, c.type), *c.key ? level++ : -1) << Describe(c);

  // The prices are for the next level, so a stored 2 asks each curve for n = 3.
  for (const PairCase& c : Pairs())
    if (*c.key) PlayerStats::Set<int32_t>(c.key, 2);
  for (const PairCase& c : Pairs())
    EXPECT_EQ(Upgrades().GetRequiredPriceForUpgrade(c.ant, c.type), c.priceAtLevel2) << Describe(c);
  EXPECT_EQ(Upgrades().GetMinPriceForUpgrade(), 2350);
  EXPECT_EQ(Upgrades().GetMinSpeedUpgradePrice(), 180);
}

TEST_F(UpgradeControllerTest, PurchaseChargesRaisesTheLevelThenReportsInOrder) {
  PlayerData::SetCurrencyAmount(1000);
  std::vector<std::string> order;
  UpgradeController::UpgradeAnt.Subscribe([&](A, T) { order.push_back("UpgradeAnt"); });
  // Adds the stored level at the moment of the event, which shows that the level is already
  // written when listeners hear that the upgrade is done.
  UpgradeController::UpgradeDone.Subscribe([&](A, T, bool applied) {
    order.push_back(std::string("UpgradeDone ") + (applied ? "true" : "false") + " at " +
                    std::to_string(PlayerData::QueenStrengthUpgrade()));
  });
  PlayerData::CurrencyAmountChanged.Subscribe([&] { order.push_back("Currency " + std::to_string(PlayerData::CurrencyAmount())); });
  PlayerData::QueenStrengthChanged.Subscribe([&] { order.push_back("Strength"); });

  // With false the price is paid in coins: 1000 - 100 = 900. The balance changes before the level,
  // and UpgradeDone comes last.
  Upgrades().OnUpgradeButtonClicked(A::Queen, T::Strength, false);
  EXPECT_EQ(order, (std::vector<std::string>{"UpgradeAnt", "Currency 900", "Strength", "UpgradeDone true at 1"}));
  EXPECT_EQ(PlayerData::QueenStrengthUpgrade(), 1);
  EXPECT_EQ(Upgrades().GetRequiredPriceForUpgrade(A::Queen, T::Strength), 850);

  order.clear();
  // With true the level still rises, from 1 to 2, but nothing is charged and no currency event is
  // raised. The 850 just quoted would otherwise have left 50.
  Upgrades().OnUpgradeButtonClicked(A::Queen, T::Strength, true);  // paid by a rewarded video
  EXPECT_EQ(order, (std::vector<std::string>{"UpgradeAnt", "Strength", "UpgradeDone true at 2"}));
  EXPECT_EQ(PlayerData::CurrencyAmount(), 900);

  // Starting from level 2 ties the charge to the table, where the queen's spike size costs 575.
  // That leaves 325 and stores level 3.
  PlayerData::SetSpikeSize(2);
  Upgrades().OnUpgradeButtonClicked(A::Queen, T::SpikeSize, false);
  EXPECT_EQ(PlayerData::CurrencyAmount(), 900 - 575);
  EXPECT_EQ(PlayerData::SpikeSize(), 3);
}

TEST_F(UpgradeControllerTest, AnUnlistedPairRaisesOnlyUpgradeAnt) {
  PlayerData::SetCurrencyAmount(1000);
  int pressed = 0, done = 0, currency = 0;
  // UpgradeAnt reports the press and not a purchase, so a listener hears it even for a pair that
  // cannot be bought. UpgradeDone is the one to use for a completed upgrade.
  UpgradeController::UpgradeAnt.Subscribe([&](A ant, T type) {
    ++pressed;
    EXPECT_EQ(ant, A::Worker);
    EXPECT_EQ(type, T::RallyWorker);
  });
  UpgradeController::UpgradeDone.Subscribe([&](A, T, bool) { ++done; });
  PlayerData::CurrencyAmountChanged.Subscribe([&] { ++currency; });
  Upgrades().OnUpgradeButtonClicked(A::Worker, T::RallyWorker, false);
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(currency, 0);
  EXPECT_EQ(PlayerData::CurrencyAmount(), 1000);
}

TEST_F(UpgradeControllerTest, BalanceAndLevelAreFormedWideAndStoredThroughTheBounds) {
  // No balance test on purchase: a short balance stores 0, never a wrapped value.
  PlayerData::SetCurrencyAmount(50);
  // The price is above the 50 held, yet the level still goes up from 0 to 1. Whoever offers the
  // button has to check the balance first.
  Upgrades().OnUpgradeButtonClicked(A::Queen, T::Speed, false);
  EXPECT_EQ(PlayerData::CurrencyAmount(), 0);
  EXPECT_EQ(PlayerData::QueenSpeedUpgrade(), 1);

  // At the top stored level the price saturates, the charge stays at 0 and the level stays.
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  PlayerData::SetQueenStrengthUpgrade(kMax);
  EXPECT_EQ(Upgrades().GetRequiredPriceForUpgrade(A::Queen, T::Strength), kMax);
  Upgrades().OnUpgradeButtonClicked(A::Queen, T::Strength, false);
  // One more than the largest int32_t would wrap to a negative level if added in 32 bits, so the
  // sum is formed in a wider type and then bounded.
  EXPECT_EQ(PlayerData::QueenStrengthUpgrade(), kMax);
  EXPECT_EQ(PlayerData::CurrencyAmount(), 0);

  // A negative remote price credits the balance up to its bound, not past it.
  Config().WorkerSpeedUpgradeInitialPrice.Value = std::numeric_limits<int32_t>::min();
  // Subtracting a negative price adds to the balance. Starting at the maximum makes any credit run
  // past int32_t, so a 32-bit sum would wrap here.
  PlayerData::SetCurrencyAmount(kMax);
  Upgrades().OnUpgradeButtonClicked(A::Worker, T::Speed, false);
  EXPECT_EQ(PlayerData::CurrencyAmount(), kMax);
}

}  // namespace
