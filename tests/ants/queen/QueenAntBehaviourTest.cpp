// The queen's eating: eat power, the step distance while cutting, the hand-off of cut pieces,
// the guidance arrow, the award signal and the clean-up on travel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "QueenFixture.h"
#include "game/economy/CooldownController.h"
#include "game/flow/MapController.h"
#include "platform/core/Log.h"
#include "world/grid/GridController.h"

namespace {

using testing_support::QueenFixture;
using CpiTemplate::Game::Scripts::Controllers::CooldownController;
using CpiTemplate::Game::Scripts::Controllers::EffectType;

class QueenEating : public QueenFixture {};

TEST_F(QueenEating, EatPowerByStrengthLevelNeverDropsFromSixToSeven) {
  struct Case {
    int32_t level;
    float power;
  };
  MakeQueen();
  // Each level written in turn, as upgrades do: level 7's own value (34) is below level 6's.
  for (Case c : {Case{0, 1.5f}, Case{1, 22.5f}, Case{6, 35.0f}, Case{7, 35.0f}}) {
    SCOPED_TRACE(c.level);
    PlayerData::SetQueenStrengthUpgrade(c.level);
    EXPECT_FLOAT_EQ(queen->EatPower(), c.power);
  }
  // Strength 0 ignores the blade levels.
  PlayerData::SetSpikeAmount(9);
  PlayerData::SetQueenStrengthUpgrade(0);
  EXPECT_FLOAT_EQ(queen->EatPower(), 1.5f);
  // The blade levels count, as a real division: (2.5 × 1) + 20 + (1 / 3) × 2.
  PlayerData::SetSpikeAmount(1);
  PlayerData::SetQueenStrengthUpgrade(1);
  EXPECT_FLOAT_EQ(queen->EatPower(), 22.5f + 2.0f / 3.0f);
}

TEST_F(QueenEating, StepDistanceFollowsTheLastPieceThenTheLastCellThenCarriesOverOneSecond) {
  MakeQueen();
  const float dt = platform::Time::fixedDeltaTime();
  Cell& light = MakeCell(10, 10, 2);
  Cell& yellow = MakeCell(12, 12, 8);
  Piece& piece = MakePiece(14, 14, 4);
  auto touch = [&](platform::Component& c) { queen->OnTriggerEnter(*c.GetComponent<platform::BoxCollider>()); };
  touch(light);
  touch(yellow);
  touch(piece);
  // Pieces take precedence.
  EXPECT_FLOAT_EQ(queen->CalculateSpeedByCell(2.5f), dt * 0.2f * 1.5f / (0.2f * 4));
  piece.SetCurrentHealth(0);  // eaten: out of the list, the last-entered cell counts
  EXPECT_FLOAT_EQ(queen->CalculateSpeedByCell(2.5f), dt * 0.2f * 1.5f / (0.2f * 8));
  const float pace = queen->CooldownSpeed();
  queen->OnTriggerExit(*yellow.GetComponent<platform::BoxCollider>());
  queen->OnTriggerExit(*light.GetComponent<platform::BoxCollider>());
  // No contact: the cutting pace holds while the 1 s Movement cooldown runs, then open ground.
  RunFor(0.9);
  EXPECT_FLOAT_EQ(queen->CalculateSpeedByCell(2.5f), pace);
  RunFor(0.2);
  EXPECT_FLOAT_EQ(queen->CalculateSpeedByCell(2.5f), dt * 2.5f);
}

TEST_F(QueenEating, AsmrLevelCutsAtNineTenthsAndKeepsAHarvestedCellForAFifthOfASecond) {
  platform::GameObject& level = platform::Scene::CreateObject("Level");
  level.AddComponent<CpiTemplate::Game::Scripts::Controllers::GridController>()->_isAsmrLevel = true;
  MakeQueen();
  const float dt = platform::Time::fixedDeltaTime();
  Cell& cell = MakeCell(0, 0.3f, 2);
  RunFrames(1);  // her blades enter at the next physics step and bite twice over 0.2 s
  ASSERT_EQ(queen->CellContacts().size(), 1u);
  EXPECT_FLOAT_EQ(queen->CalculateSpeedByCell(2.5f), 0.9f * 2.5f * dt);
  RunFor(0.21);
  ASSERT_TRUE(cell.Harvested);
  EXPECT_EQ(queen->CellContacts().size(), 1u);
  RunFor(0.25);
  EXPECT_TRUE(queen->CellContacts().empty());
}

// A bite delay of 0 or less gives no pace to slow down to: open-ground steps, one warning.
TEST_F(QueenEating, NonPositiveBiteDelayStepsFiniteAndWarnsOnce) {
  for (float delay : {0.0f, -0.5f}) {
    SCOPED_TRACE(delay);
    ResetWorld();
    SetUp();
    MakeQueen({0, 0, 0}, 1.0f);
    queen->SetBiteDelay(delay);
    Cell& cell = MakeCell(10, 10, 2, true);
    queen->OnTriggerEnter(*cell.GetComponent<platform::BoxCollider>());
    platform::LogCapture log;
    const float dt = platform::Time::fixedDeltaTime();
    for (int i = 0; i < 3; ++i) {
      const float s = queen->CalculateSpeedByCell(2.5f);
      EXPECT_TRUE(std::isfinite(s));
      EXPECT_FLOAT_EQ(s, dt * 2.5f);
    }
    EXPECT_EQ(log.Count(platform::LogChannel::Warning), 1u);
  }
}

// Every cut piece goes to the helper ant while it has room and the old style is on; otherwise it
// drops beside the queen (and, in the new style, flies into the basket).
TEST_F(QueenEating, HandOffByHelperRoomStyleAndSource) {
  struct Case {
    bool full, newStyle, fromCell;
    int32_t helperGets, drops;
  };
  const std::vector<Case> cases = {
      {false, false, true, 1, 0}, {false, false, false, 1, 0}, {true, false, true, 0, 1}, {true, false, false, 0, 1},
      {false, true, true, 0, 1},  {false, true, false, 0, 1},  {true, true, true, 0, 1},  {true, true, false, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.full) + std::to_string(c.newStyle) + std::to_string(c.fromCell));
    ResetWorld();
    SetUp();
    GameConfig::Instance().IsCollectedGrassNewStyle.Value = c.newStyle;
    MakeQueen();
    if (c.full) {
      helper->_maxObjectCount = 1;
      helper->SpawnObject(platform::Vector3{0, -50, 0}, 1, platform::Color::white());
      ASSERT_TRUE(helper->IsFull());
    }
    const int32_t before = helper->CollectedObjectsCount();
    if (c.fromCell)
      queen->OnObjectSpawn(MakeCell(3, 4, 2));
    else
      queen->OnObjectSpawn(MakePiece(3, 4));
    EXPECT_EQ(helper->CollectedObjectsCount() - before, c.helperGets);
    EXPECT_EQ(Dropped(), c.drops);
    if (c.drops == 0) continue;
    platform::GameObject* drop = Pool::GetSpawned(capacityPrefab).front();
    auto* object = drop->GetComponent<CpiTemplate::Game::Scripts::Behaviours::CapacityFullObject>();
    EXPECT_FLOAT_EQ(object->MaxHealth, c.fromCell ? 2.0f : 1.0f);
    EXPECT_EQ(object->RigidbodyRemoved(), c.newStyle);
    // Dropped beside the queen, 0.15 above her; a thrown one lands by the basket (no ground:
    // 0.3 below it) after its 1 s jump.
    EXPECT_FLOAT_EQ(drop->transform().position().y, 0.15f);
    if (c.newStyle) {
      RunFor(1.1);
      const platform::Vector3 at = drop->transform().position();
      EXPECT_NEAR(at.y, -0.3f, 1e-4f);
      EXPECT_GE(at.x, 1 - 0.4f - 1e-4f);
      EXPECT_LE(at.x, 1 - 0.2f + 1e-4f);
      EXPECT_GE(at.z, -3 + 0.1f - 1e-4f);
      EXPECT_LE(at.z, -3 + 0.5f + 1e-4f);
    }
  }
}

TEST_F(QueenEating, ThrownObjectLandsOnTheGroundUnderTheBasket) {
  GameConfig::Instance().IsCollectedGrassNewStyle.Value = true;
  MakeQueen();
  platform::GameObject& ground = platform::Scene::CreateObject("Ground");
  ground.SetLayer(platform::LayerMask::NameToLayer("Ground"));
  ground.transform().SetPosition({1, -1, -3});
  ground.AddComponent<platform::BoxCollider>()->size = {10, 1, 10};  // top at y = -0.5
  queen->OnObjectSpawn(MakeCell(3, 4, 2));
  RunFor(1.1);
  EXPECT_NEAR(Pool::GetSpawned(capacityPrefab).front()->transform().position().y, -0.5f, 1e-4f);
}

TEST_F(QueenEating, MarketArrowShowsTheFirstTwoTimesTheHelperFills) {
  MakeQueen();
  helper->_maxObjectCount = 2;
  int shown = 0;
  for (int fill = 0; fill < 4; ++fill) {
    queen->OnObjectSpawn(MakePiece(1, 1));
    EXPECT_FALSE(helper->IsFull());
    queen->OnObjectSpawn(MakePiece(1, 1));
    ASSERT_TRUE(helper->IsFull());
    // Full: further pieces drop and show nothing new.
    queen->OnObjectSpawn(MakePiece(1, 1));
    if (ArrowShown()) {
      ++shown;
      EXPECT_EQ(queen->CurrentBuildingType(), BuildingType::Market);
      EXPECT_EQ(queen->NavigationTarget()->gameObject().name(), "Market");
    }
    queen->SellObjectsToBase({});  // closes the market arrow
    EXPECT_FALSE(ArrowShown());
    // Room for two more (this scene has no stack objects to sell).
    helper->_maxObjectCount += 2;
    helper->QueenCapacityChanged();
  }
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(PlayerData::CapacityNavigationDisplayCount(), 3);
}

TEST_F(QueenEating, ArrowKeepsAnotherBuildingsTypeWhenClosedForTheMarket) {
  MakeQueen();
  queen->OnMapHint();
  ASSERT_TRUE(ArrowShown());
  queen->CloseNavigation(BuildingType::Market);
  EXPECT_FALSE(ArrowShown());
  EXPECT_EQ(queen->CurrentBuildingType(), BuildingType::Map);
  queen->OpenCurrentNavigation();
  EXPECT_TRUE(ArrowShown());
  EXPECT_EQ(queen->NavigationTarget()->gameObject().name(), "Map");
  // The arrow turns towards its target every frame.
  RunFrames(1);
  platform::GameObject* arrow = platform::Scene::Find("Navigation3D");
  const platform::Vector3 toward = (platform::Vector3{-5, 0, -5} - arrow->transform().position()).normalized();
  EXPECT_NEAR(platform::Vector3::Dot(arrow->transform().forward(), toward), 1.0f, 1e-4f);
  queen->CloseNavigation(BuildingType::Map);
  EXPECT_EQ(queen->CurrentBuildingType(), BuildingType::None);
  queen->OpenCurrentNavigation();
  EXPECT_FALSE(ArrowShown());
  // The map hint comes once.
  queen->OnMapHint();
  EXPECT_FALSE(ArrowShown());
}

TEST_F(QueenEating, CellCountForAwardOnHarvestAndOnLeavingListedTargetsOnly) {
  MakeQueen();
  int raised = 0;
  Queen::CellCountForAward.Subscribe([&] { ++raised; });
  Cell& far = MakeCell(20, 20, 2);
  queen->OnTriggerExit(*far.GetComponent<platform::BoxCollider>());  // never entered
  EXPECT_EQ(raised, 0);
  Cell& cell = MakeCell(10, 10, 8);
  Piece& piece = MakePiece(12, 12);
  queen->OnTriggerEnter(*cell.GetComponent<platform::BoxCollider>());
  queen->OnTriggerEnter(*piece.GetComponent<platform::BoxCollider>());
  queen->OnTriggerExit(*cell.GetComponent<platform::BoxCollider>());
  EXPECT_EQ(raised, 1);
  piece.SetCurrentHealth(0);  // eaten: leaves the list without the signal
  EXPECT_EQ(raised, 1);
  queen->OnTriggerExit(*piece.GetComponent<platform::BoxCollider>());
  EXPECT_EQ(raised, 1);
  Cell& soft = MakeCell(14, 14, 2);
  queen->OnTriggerEnter(*soft.GetComponent<platform::BoxCollider>());
  RunFor(0.25);  // two bites: harvested
  ASSERT_TRUE(soft.Harvested);
  EXPECT_EQ(raised, 2);
  EXPECT_TRUE(queen->CellContacts().empty());
}

TEST_F(QueenEating, TravelDropsEveryContactAndSkipsDestroyedOnes) {
  MakeQueen();
  Cell& gone = MakeCell(10, 10, 8);
  Cell& kept = MakeCell(12, 12, 8);
  queen->OnTriggerEnter(*gone.GetComponent<platform::BoxCollider>());
  queen->OnTriggerEnter(*kept.GetComponent<platform::BoxCollider>());
  queen->OnMapHint();
  platform::Scene::Destroy(&gone.gameObject());
  RunFrames(1);
  CpiTemplate::Game::Scripts::Controllers::MapController::OnTravel.Raise();
  EXPECT_TRUE(queen->CellContacts().empty());
  EXPECT_FALSE(ArrowShown());
  EXPECT_EQ(queen->CurrentBuildingType(), BuildingType::None);
  // The kept cell no longer reaches her: its bites hand nothing over.
  const int32_t before = helper->CollectedObjectsCount();
  RunFor(2);
  EXPECT_EQ(helper->CollectedObjectsCount(), before);
}

// The order of a harvesting bite as the queen hears it: each piece handed off, then the harvest
// (bursts, handlers off, the award signal), and no health change after it.
TEST_F(QueenEating, HarvestingBiteOrder) {
  MakeQueen();
  std::vector<std::string> order;
  Cell& cell = MakeCell(10, 10, 2);
  Cell& neighbour = MakeCell(10.5f, 10, 2, false);
  cell.OnObjectSpawn.Subscribe([&](Cell&) { order.push_back("spawn:" + std::to_string(helper->CollectedObjectsCount())); });
  cell.OnHealthChanged.Subscribe([&](Cell& c) { order.push_back("health:" + std::to_string(c.CurrentHealth())); });
  neighbour.OnActivated.Subscribe([&](Cell&) { order.push_back("neighbour"); });
  Queen::CellCountForAward.Subscribe([&] {
    order.push_back("award:" + std::to_string(queen->CellContacts().size()));
  });
  // The neighbour list is the level's: the test cell names its one neighbour.
  const_cast<std::vector<platform::Ref<Cell>>&>(cell.Neighbours()).push_back(platform::Ref<Cell>(&neighbour));
  queen->OnTriggerEnter(*cell.GetComponent<platform::BoxCollider>());
  // The first bite lands inside the entry: 2 → 0.5, one piece at half health.
  EXPECT_EQ(order, (std::vector<std::string>{"spawn:0", "health:0.500000"}));
  order.clear();
  RunFor(0.25);
  // Subscribed before the queen, the recorder hears each event first; the queen has handed the
  // first piece over when the second spawn is raised.
  EXPECT_EQ(order, (std::vector<std::string>{"spawn:1", "neighbour", "award:1", "health:0.000000"}));
  EXPECT_EQ(helper->CollectedObjectsCount(), 2);
  EXPECT_TRUE(queen->CellContacts().empty());
}

}  // namespace
