// Worker ants on a small fixture level: a real navigation mesh with an obstacle between the base
// and the cells, the shipped base paths under a spawn base, a few cells; purchase, formulas,
// delivery income and the battle hold.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ants/workers/LevelWorkerAntController.h"
#include "ants/workers/WorkerAntBehaviour.h"
#include "ants/workers/WorkerAntRallyBehaviour.h"
#include "ants/workers/WorkerAntStackController.h"
#include "framework/connectivity/InternetConnectionController.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/OverlayManager.h"
#include "framework/navigation/OverlayView.h"
#include "framework/pool/TolvObjectPoolManager.h"
#include "game/GameContent.h"
#include "game/config/GameConfig.h"
#include "game/flow/GameController.h"
#include "game/flow/GameLayers.h"
#include "game/flow/InGameController.h"
#include "game/flow/LevelBehaviour.h"
#include "platform/ui/Text.h"
#include "screens/elements/SpawnBaseElement.h"
#include "game/state/PlayerData.h"
#include "game/state/PlayerStats.h"
#include "platform/core/Time.h"
#include "platform/net/Reachability.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneFile.h"
#include "support/SceneFixture.h"
#include "world/collectables/StackObjectBehaviour.h"
#include "world/grid/CellBehaviour.h"
#include "world/grid/GridController.h"
#include "world/level_objects/LevelObjectController.h"
#include "world/level_objects/ObjectPieceBehaviour.h"

namespace {

using CpiTemplate::Game::Scripts::Behaviours::CellBehaviour;
using CpiTemplate::Game::Scripts::Behaviours::ObjectPieceBehaviour;
using CpiTemplate::Game::Scripts::Behaviours::WorkerAntRallyBehaviour;
using CpiTemplate::Game::Scripts::Behaviours::WorkerAntBehaviour;
using CpiTemplate::Game::Scripts::Behaviours::WorkerAntStackController;
using Game::Scripts::Behaviours::LevelBehaviour;
using Game::Scripts::Controllers::LevelWorkerAntController;
using Game::Scripts::Models::GameConfig;
using Game::Scripts::Models::PlayerData;
using GrynToolbox::Packages::TolvObjectPool::TolvObjectPoolManager;

// Ground from the base (z -14) to past the cells (z 8); a wall across x -3..3 at z -3 that the
// walk to the cells at x 0 must go round. The spawn base stands at (0, 0, -9).
std::string FixtureText(const std::string& cells) {
  return R"({"objects":[
    {"name":"EconomyController","components":[{"type":"EconomyController"}]},
    {"name":"GrassController","components":[{"type":"GrassController","fields":{"_grassTypes":{"Entries":[
      {"Key":1,"Value":{"Color":"#FF0000","Value":4}},
      {"Key":10,"Value":{"Color":"#00FF00","Value":2}}]}}}]},
    {"name":"Ground","layer":"Ground","components":[{"type":"BoxCollider","fields":{"center":[0,-0.5,0],"size":[60,1,60]}}]},
    {"id":"spawnBase","name":"SpawnBase","position":[0,0,-9],"components":[{"type":"SpawnBaseBehaviour","fields":{
      "_baseMovementTemplate":{"asset":"Prefabs/WorkerBasePaths"}}}]},
    {"id":"grid","name":"Grid","active":false,"components":[{"type":"GridController"}]},
    {"id":"level","name":"Level","components":[
      {"type":"LevelBehaviour","fields":{"LevelId":4,"GridController":{"ref":"grid","type":"GridController"},
        "WorkerAntController":{"ref":"level","type":"LevelWorkerAntController"}}},
      {"type":"LevelWorkerAntController","fields":{"_workerAntPrefab":{"asset":"Prefabs/WorkerAnt"}}},
      {"type":"NavMeshSurface","fields":{"BuildOnEnable":false,"ObstacleLayers":8192,"AgentRadius":0.2,"AgentHeight":0.5,"CellSize":0.1}}],
     "children":[
      {"name":"Walkable","position":[0,0,-3],"components":[{"type":"NavMeshSource","fields":{"Size":[28,0,22]}}]},
      {"name":"Wall","layer":"Wall","position":[0,0.5,-3],"components":[{"type":"BoxCollider","fields":{"size":[6,1,0.5]}}]},
      {"id":"bridge","name":"Bridge","position":[0,0,0]}]},
    )" + cells + "]}";
}

// A reached level object of level 1 with one piece beyond the wall, at (0, 0, 5).
const char* const kPiece = R"(
    {"id":"objects","name":"LevelObjects","components":[{"type":"LevelObjectController","fields":{"Objects":[{"ref":"obj"}]}}],
     "children":[{"id":"obj","name":"Object","components":[{"type":"LevelObjectBehaviour","fields":{
       "Level":1,"Reached":true,"ObjectPieces":[{"ref":"piece","type":"ObjectPieceBehaviour"}]}}],
       "children":[{"id":"piece","name":"Piece","position":[0,0,5],"components":[
         {"type":"ObjectPieceBehaviour","fields":{"_value":3,"_maxHealth":1}}]}]}]})";

// The queen, far from the base, with its rally zone.
const char* const kQueen = R"(
    {"id":"queen","name":"Queen","position":[20,0,10],"components":[{"type":"QueenAntBehaviour"}],
     "children":[{"name":"Rally","layer":"RallyWorkerTrigger","components":[
       {"type":"SphereCollider","fields":{"isTrigger":true,"radius":1.5}}]}]})";

std::string Cell(const std::string& id, float x, float z, float health) {
  return "{\"id\":\"" + id + "\",\"name\":\"Cell\",\"tag\":\"Cell\",\"position\":[" + std::to_string(x) + ",0," +
         std::to_string(z) + "],\"components\":[{\"type\":\"CellBehaviour\",\"fields\":{\"Activated\":true,\"_maxHealth\":" +
         std::to_string(health) + ",\"_currentHealth\":" + std::to_string(health) + "}}]}";
}

class WorkerAntTest : public testing_support::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Game::RegisterContent();
    Game::Scripts::Controllers::GameLayers::Load();
    Clean();
    Plugins::TolvStats::PlayerStats::Initialize(PlayerData::Stats());
  }
  void TearDown() override {
    Clean();
    SceneTest::TearDown();
  }
  static void Clean() {
    platform::Resources::Clear();
    platform::Prefs::Reset();
    PlayerData::ResetForTests();
    GameConfig::Reset();
    Game::Scripts::Controllers::GameController::ResetStatics();
  }

  // Loads the fixture with cells (id, x, z, max health) and builds the mesh.
  // `extra`: further scene objects (kPiece, kQueen), comma-separated.
  void Load(const std::vector<std::tuple<std::string, float, float, float>>& cells, const std::string& extra = "") {
    std::string text = extra;
    for (const auto& [id, x, z, h] : cells) text += (text.empty() ? "" : ",") + Cell(id, x, z, h);
    auto r = platform::SceneFile::LoadSceneText(FixtureText(text), "worker fixture");
    ASSERT_TRUE(r.ok) << r.error;
    level_ = platform::Scene::FindObjectOfType<LevelBehaviour>();
    std::vector<platform::Ref<CellBehaviour>> refs;
    for (CellBehaviour* c : platform::Scene::FindObjectsOfType<CellBehaviour>()) {
      c->Initialize(true, false, c->MaxHealth());
      refs.emplace_back(c);
    }
    auto* grid = level_->GridController.Get();
    grid->SetCells(refs);
    grid->_bridgeTransform = platform::Scene::Find("Bridge")->transform();
    if (auto* objects = platform::Scene::FindObjectOfType<CpiTemplate::Game::Scripts::Controllers::LevelObjectController>()) {
      grid->SetLevelObjects(objects, 1);
      for (ObjectPieceBehaviour* piece : platform::Scene::FindObjectsOfType<ObjectPieceBehaviour>()) piece->Initialize();
    }
    ASSERT_TRUE(level_->gameObject().GetComponent<platform::NavMeshSurface>()->BuildNavMesh());
    pool_ = level_->WorkerAntController.Get();
  }
  WorkerAntBehaviour* Worker(size_t i = 0) const { return pool_->UsedWorkerAnts().at(i).Get(); }
  static CellBehaviour* CellNamed(size_t i) { return platform::Scene::FindObjectsOfType<CellBehaviour>().at(i); }

  LevelBehaviour* level_ = nullptr;
  LevelWorkerAntController* pool_ = nullptr;
};

TEST(WorkerFormulas, SpeedAndBiteDelayOfBothSystems) {
  struct Case {
    int32_t level;
    bool newSystem;
    float speed, delay;
  };
  const Case cases[] = {
      {0, false, 1.0f, 1.5f},     {1, false, 1.025f, 1.5f}, {2, false, 1.05f, 1.5f},  {13, false, 1.325f, 1.5f},
      {14, false, 1.35f, 1.5f},   {0, true, 1.0f, 3.0f},    {1, true, 1.25f, 2.865f}, {2, true, 1.4286f, 2.73f},
      {13, true, 2.4109f, 1.245f}, {14, true, 2.5f, 1.11f},  {40, true, 2.5f, 0.3f},   {20, true, 2.5f, 0.3f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(WorkerAntBehaviour::SpeedFor(c.level, c.newSystem, 0.025f), c.speed, 1e-4) << c.level << c.newSystem;
    EXPECT_NEAR(WorkerAntBehaviour::BiteDelayFor(c.level, c.newSystem), c.delay, 1e-4) << c.level << c.newSystem;
  }
  EXPECT_EQ(WorkerAntBehaviour::SpeedFor(1, true, 0.025f), 1.25f);
  EXPECT_NEAR(WorkerAntBehaviour::BiteDelayFor(10, true), 1.65f, 1e-5);
}

TEST_F(WorkerAntTest, CapacityFollowsTheCapacityUpgradeByTens) {
  for (auto [upgrade, capacity] : {std::pair{0, 1}, {9, 1}, {10, 2}, {40, 5}}) {
    PlayerData::SetWorkerCapacityUpgrade(upgrade);
    EXPECT_EQ(WorkerAntStackController::CalculateCapacity(), capacity) << upgrade;
  }
}

TEST_F(WorkerAntTest, DeliveryIncomeByKindLevelAndUpgrade) {
  using G = CpiTemplate::Game::Scripts::Models::GrassType;
  const G five{platform::Color::white(), 5}, two{platform::Color::white(), 2};
  EXPECT_EQ(WorkerAntStackController::Income(five, false, 0.5f, 0, 4, 3), 60.0f);
  EXPECT_EQ(WorkerAntStackController::Income(five, true, 0.5f, 0, 4, 3), 48.0f);
  EXPECT_EQ(WorkerAntStackController::Income(two, false, 0.5f, 3, 4, 3), 10.5f);  // pays 10
  EXPECT_EQ(WorkerAntStackController::Income(std::nullopt, false, 0.5f, 3, 4, 3), 0.0f);

  PlayerData::SetCurrencyAmount(7);
  WorkerAntStackController::AddIncome(10.5f);
  EXPECT_EQ(PlayerData::CurrencyAmount(), 17);
  WorkerAntStackController::AddIncome(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(PlayerData::CurrencyAmount(), 17);
  PlayerData::SetCurrencyAmount(2147483600);
  WorkerAntStackController::AddIncome(100);
  EXPECT_EQ(PlayerData::CurrencyAmount(), 2147483647);
  WorkerAntStackController::AddIncome(std::numeric_limits<float>::infinity());
  EXPECT_EQ(PlayerData::CurrencyAmount(), 2147483647);
}

TEST_F(WorkerAntTest, PurchaseCapPriceBalanceAndFreeCell) {
  Load({{"a", 0, 5, 10}});
  // Prices of the 1st, 2nd, 3rd and 4th worker.
  std::vector<int32_t> prices;
  for (int32_t n = 0; n < 4; ++n) prices.push_back(pool_->GetWorkerRequiredPrice(n));
  EXPECT_EQ(prices, (std::vector<int32_t>{15, 30, 80, 165}));
  EXPECT_EQ(level_->GetWorkerPrice(), 15);

  PlayerData::SetCurrencyAmount(15);
  EXPECT_TRUE(level_->CreateWorkerAnt(false));  // exactly the price
  EXPECT_EQ(PlayerData::CurrencyAmount(), 0);
  EXPECT_EQ(PlayerData::WorkerCount(), 1);
  // The only cell is taken now: a paid worker is refused, a rewarded one is not.
  PlayerData::SetCurrencyAmount(1000000);
  EXPECT_FALSE(level_->CreateWorkerAnt(false));
  EXPECT_EQ(PlayerData::CurrencyAmount(), 1000000);
  EXPECT_TRUE(level_->CreateWorkerAnt(true));
  EXPECT_EQ(PlayerData::CurrencyAmount(), 1000000);
  while (pool_->GetWorkerCount() < 30) ASSERT_TRUE(level_->CreateWorkerAnt(true));
  EXPECT_EQ(PlayerData::WorkerCount(), 30);
  CellBehaviour* cell = CellNamed(0);
  cell->AntWorking = false;  // a free cell again: the cap alone refuses
  EXPECT_FALSE(level_->CreateWorkerAnt(false));
  EXPECT_FALSE(level_->CreateWorkerAnt(true));
  EXPECT_EQ(pool_->GetWorkerCount(), 30);
}

TEST_F(WorkerAntTest, FullTripAroundTheObstacleDeliversAndIdlesWhenNoneIsLeft) {
  // Capacity 1: the cell's first spawn makes the leaf, the second sends the worker home.
  Load({{"a", 0, 5, 10}, {"b", 1, 5, 10}});
  PlayerData::SetWorkerSpeedUpgrade(0);
  pool_->InitializeWorkerAnt();
  WorkerAntBehaviour* worker = Worker();
  ASSERT_NE(worker, nullptr);
  EXPECT_TRUE(worker->gameObject().activeSelf());
  CellBehaviour* cell = CellNamed(0);
  EXPECT_EQ(worker->CellTarget(), cell);
  EXPECT_TRUE(cell->AntWorking);

  bool walked = false, ate = false, leftFull = false;
  float minAbsX = 100;
  for (int i = 0; i < 5000 && !leftFull; ++i) {
    RunFrames(1);
    walked |= worker->WalkingCheck() == 1;
    ate |= worker->IsEating();
    if (worker->WalkingCheck() == 1 && std::fabs(worker->transform().position().z + 3) < 0.3f)
      minAbsX = std::min(minAbsX, std::fabs(worker->transform().position().x));
    leftFull = worker->WalkingCheck() == 2 && worker->IsHarvested();
  }
  ASSERT_TRUE(leftFull);
  EXPECT_TRUE(walked && ate);
  EXPECT_GE(minAbsX, 3.0f);  // went round the wall, not through it
  EXPECT_EQ(worker->CarriedObjCount(), 1);
  EXPECT_FALSE(cell->AntWorking);
  EXPECT_TRUE(cell->Harvested);  // the bite that filled the worker finished: the cell's last

  // Home, the finish path, the delivery: kind of health 10 is worth 2 on level 4 → 2 × 1.
  PlayerData::SetCurrencyAmount(0);
  for (int i = 0; i < 5000 && PlayerData::CurrencyAmount() == 0; ++i) RunFrames(1);
  EXPECT_EQ(PlayerData::CurrencyAmount(), 2);
  CellBehaviour* next = CellNamed(1);
  EXPECT_EQ(worker->CellTarget(), next);  // taken before the sale
  EXPECT_TRUE(next->AntWorking);
  EXPECT_FALSE(worker->IsReturningBack());

  // The next cell is harvested by another while the worker walks to it: home without a load,
  // nothing paid, then idle.
  for (int i = 0; i < 2000 && worker->WalkingCheck() != 1; ++i) RunFrames(1);
  RunFrames(20);
  ASSERT_EQ(worker->WalkingCheck(), 1);
  next->SetCurrentHealth(0);
  for (int i = 0; i < 8000 && worker->gameObject().activeSelf(); ++i) RunFrames(1);
  EXPECT_FALSE(worker->gameObject().activeSelf());
  EXPECT_EQ(PlayerData::CurrencyAmount(), 2);
}

TEST_F(WorkerAntTest, LeafCountStaysFlatOverManyTrips) {
  Load({{"a", 0, 5, 2}, {"b", 1, 5, 2}, {"c", -1, 5, 2}, {"d", 2, 5, 2}, {"e", -2, 5, 2}});
  PlayerData::SetWorkerSpeedUpgrade(40);
  PlayerData::SetWorkerCapacityUpgrade(0);
  pool_->InitializeWorkerAnt();
  WorkerAntBehaviour* worker = Worker();
  auto* leaf = worker->StackController()->_leafPrefab.Get();
  int32_t deliveries = 0;
  bool wasReturning = false;
  int32_t maxSpawned = 0;
  for (int i = 0; i < 40000 && deliveries < 4; ++i) {
    RunFrames(1);
    if (wasReturning && !worker->IsReturningBack()) ++deliveries;
    wasReturning = worker->IsReturningBack();
    maxSpawned = std::max(maxSpawned, TolvObjectPoolManager::CountSpawned(&leaf->gameObject()));
  }
  ASSERT_EQ(deliveries, 4);
  RunFor(1);
  EXPECT_LE(maxSpawned, 1);
  EXPECT_EQ(TolvObjectPoolManager::CountSpawned(&leaf->gameObject()), 0);
}

TEST_F(WorkerAntTest, BattleHoldsWalkersAndRestoresSpeedsByPosition) {
  Load({{"a", 0, 5, 10}, {"b", 1, 5, 10}});
  PlayerData::SetWorkerSpeedUpgrade(8);  // 1.2 in the old system
  pool_->InitializeWorkerAnt();
  for (int i = 0; i < 2000 && Worker()->WalkingCheck() != 1; ++i) RunFrames(1);
  ASSERT_EQ(Worker()->WalkingCheck(), 1);
  RunFrames(5);
  EXPECT_FLOAT_EQ(Worker()->Agent()->speed, 1.2f);

  level_->StopWorkersOnEnteringBattle();
  PlayerData::SetCurrencyAmount(100);
  ASSERT_TRUE(level_->CreateWorkerAnt(false));  // made mid-battle
  const platform::Vector3 before = Worker()->transform().position();
  RunFrames(50);  // every frame's path refresh would give the walker its speed back
  EXPECT_EQ(Worker()->Agent()->speed, 0.0f);
  EXPECT_LT(platform::Vector3::Distance(before, Worker()->transform().position()), 0.05f);

  level_->StartWorkersAfterBattle();
  EXPECT_FLOAT_EQ(Worker(0)->Agent()->speed, 1.2f);
  RunFrames(1);
  EXPECT_FLOAT_EQ(Worker(0)->Agent()->speed, 1.2f);
  EXPECT_GT(Worker(1)->Agent()->speed, 0.0f);  // the mid-battle worker gets its formula speed next frame
}

// A target that goes before the worker gets to it: the worker turns home without a load, is paid
// nothing and takes the next target. While walking it goes home over the mesh; at the end of the
// first path it enters the base at once.
struct VanishCase {
  const char* name;
  bool piece;        // a level-object piece eaten by the queen, else a cell harvested by another
  bool onFirstPath;  // gone while the worker is still on its first path, else while it walks
};

class VanishedTargetTest : public WorkerAntTest, public testing::WithParamInterface<VanishCase> {};

TEST_P(VanishedTargetTest, TurnsHomeWithoutALoadAndTakesTheNextTarget) {
  const VanishCase& c = GetParam();
  if (c.piece) Load({{"b", 1, 5, 10}}, kPiece);
  else Load({{"a", 0, 5, 10}, {"b", 1, 5, 10}});
  CellBehaviour* next = nullptr;
  for (CellBehaviour* cell : platform::Scene::FindObjectsOfType<CellBehaviour>())
    if (cell->transform().position().x > 0.5f) next = cell;
  ASSERT_NE(next, nullptr);
  auto* piece = platform::Scene::FindObjectOfType<ObjectPieceBehaviour>();
  PlayerData::SetCurrencyAmount(0);
  pool_->InitializeWorkerAnt();
  WorkerAntBehaviour* worker = Worker();
  if (c.piece) ASSERT_EQ(worker->PieceTarget(), piece);
  else ASSERT_NE(worker->CellTarget(), next);

  if (c.onFirstPath) {
    RunFrames(20);
    ASSERT_EQ(worker->WalkingCheck(), 0);
    ASSERT_FALSE(worker->IsReturningBack());
  } else {
    for (int i = 0; i < 2000 && worker->WalkingCheck() != 1; ++i) RunFrames(1);
    RunFrames(20);
    ASSERT_EQ(worker->WalkingCheck(), 1);
  }
  if (c.piece) piece->SetCurrentHealth(0);  // eaten by the queen: hidden
  else worker->CellTarget()->SetCurrentHealth(0);

  bool ate = false, walkedHome = false;
  for (int i = 0; i < 8000 && worker->CellTarget() != next; ++i) {
    RunFrames(1);
    ate |= worker->IsEating();
    walkedHome |= worker->WalkingCheck() == 2;
    EXPECT_EQ(worker->StackController()->StackCount(), 0);
  }
  EXPECT_EQ(worker->CellTarget(), next);
  EXPECT_EQ(worker->PieceTarget(), nullptr);
  EXPECT_TRUE(next->AntWorking);
  EXPECT_FALSE(ate);
  EXPECT_EQ(walkedHome, !c.onFirstPath);
  EXPECT_EQ(worker->CarriedObjCount(), 0);
  EXPECT_EQ(PlayerData::CurrencyAmount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, VanishedTargetTest,
                         testing::Values(VanishCase{"PieceEatenWhileWalking", true, false},
                                         VanishCase{"PieceEatenOnFirstPath", true, true},
                                         VanishCase{"CellHarvestedWhileWalking", false, false},
                                         VanishCase{"CellHarvestedOnFirstPath", false, true}),
                         [](const testing::TestParamInfo<VanishCase>& info) { return std::string(info.param.name); });

TEST_F(WorkerAntTest, DeliveryPaysOnceAndSellsEveryObjectWithASpriteAtEachTenth) {
  Load({{"a", 0, 5, 10}});
  level_->WorkersMustStop = true;  // the worker stands once it lands: nothing else joins the load
  pool_->InitializeWorkerAnt();
  WorkerAntStackController* stack = Worker()->StackController();
  platform::GameObject* money = stack->_spawnBaseMoneyElement.Get();
  auto* leaf = stack->_leafPrefab.Get();
  ASSERT_TRUE(money && leaf);
  struct Case {
    int32_t objects;
    float health;
    int32_t pay, sprites;
  };
  // Kind of health 10 is worth 2 on level 4 (no level factor below 5); health 7 has no kind.
  const Case cases[] = {{1, 10, 2, 0}, {9, 10, 18, 0}, {10, 10, 20, 1}, {20, 10, 40, 2}, {3, 7, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.objects);
    const int32_t spritesBefore = TolvObjectPoolManager::CountSpawned(money);
    PlayerData::SetCurrencyAmount(0);
    for (int32_t i = 0; i < c.objects; ++i) stack->SpawnGrassObject(stack->transform().position(), c.health, platform::Color::white());
    ASSERT_EQ(stack->StackCount(), c.objects);
    stack->SellGrassObjects(c.objects, c.health);
    EXPECT_EQ(PlayerData::CurrencyAmount(), c.pay);
    for (const auto& o : stack->CollectedObjects()) EXPECT_FALSE(o.CollectedGameObject->activeSelf());
    RunFor(0.21);  // the first sale; a load of ten or more shows its first sprite here
    EXPECT_EQ(stack->StackCount(), c.objects - 1);
    EXPECT_EQ(TolvObjectPoolManager::CountSpawned(money) - spritesBefore, c.sprites > 0 ? 1 : 0);
    RunFor(0.2 * c.objects);
    EXPECT_EQ(stack->StackCount(), 0);
    EXPECT_EQ(TolvObjectPoolManager::CountSpawned(&leaf->gameObject()), 0);
    EXPECT_EQ(TolvObjectPoolManager::CountSpawned(money) - spritesBefore, c.sprites);
    EXPECT_EQ(PlayerData::CurrencyAmount(), c.pay);  // paid once, at the delivery
  }
}

// The rally zone of the queen over a worker on its first path (its agent off, so nothing else
// sets its speed): buff 8 × 0.0125 = 0.1, the speed kept within 1..1.5, the buff off 0.2 s of real
// time after the worker leaves, even with the game time stopped.
TEST_F(WorkerAntTest, RallyBuffIsClampedAndComesOffInRealTime) {
  Load({{"a", 0, 5, 10}}, kQueen);
  PlayerData::SetQueenRallyWorkersUpgrade(8);
  pool_->InitializeWorkerAnt();
  WorkerAntBehaviour* worker = Worker();
  auto* rally = worker->gameObject().GetComponent<WorkerAntRallyBehaviour>();
  ASSERT_NE(rally, nullptr);
  platform::ParticleSystem* spark = rally->_insideRallyParticle.Get();
  platform::Transform& queen = platform::Scene::Find("Queen")->transform();
  const platform::Vector3 away = queen.position();
  struct Case {
    float speed, inside, after;
    bool timeStopped;
  };
  const Case cases[] = {{1, 1.1f, 1, false}, {1.45f, 1.5f, 1.4f, false}, {2.5f, 1.5f, 1.4f, false}, {1.2f, 1.3f, 1.2f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    ASSERT_EQ(worker->WalkingCheck(), 0);
    worker->Agent()->speed = c.speed;
    queen.SetPosition(worker->transform().position());
    RunFrames(1);
    EXPECT_TRUE(rally->BuffApplied());
    EXPECT_NEAR(rally->AppliedBuff(), 0.1f, 1e-6);
    EXPECT_NEAR(worker->Agent()->speed, c.inside, 1e-5);
    EXPECT_EQ(TolvObjectPoolManager::CountSpawned(spark), 1);
    RunFrames(3);  // staying inside changes nothing
    EXPECT_NEAR(worker->Agent()->speed, c.inside, 1e-5);

    queen.SetPosition(away);
    RunFrames(1);
    EXPECT_EQ(TolvObjectPoolManager::CountSpawned(spark), 0);  // the particle goes at once
    EXPECT_NEAR(worker->Agent()->speed, c.inside, 1e-5);
    if (c.timeStopped) platform::Time::SetTimeScale(0);
    RunFrames(5);  // 0.1 s of real time
    EXPECT_TRUE(rally->BuffApplied());
    RunFrames(6);
    platform::Time::SetTimeScale(1);
    EXPECT_FALSE(rally->BuffApplied());
    EXPECT_NEAR(worker->Agent()->speed, c.after, 1e-5);
  }
}

}  // namespace

namespace {

using CpiTemplate::Game::Scripts::Views::Elements::SpawnBaseElement;

// The buy-worker panel over the fixture's level.
class SpawnBaseElementTest : public WorkerAntTest {
 protected:
  static platform::GameObject& Child(platform::GameObject& parent, const char* name) {
    platform::GameObject& o = platform::Scene::CreateObject(name);
    o.transform().SetParent(&parent.transform());
    return o;
  }
  SpawnBaseElement* Panel() {
    platform::Scene::CreateObject("InGame").AddComponent<Game::Scripts::Controllers::InGameController>()->CurrentLevel =
        level_;
    platform::GameObject& o = platform::Scene::CreateObject("SpawnBaseElement");
    auto* e = o.AddComponent<SpawnBaseElement>();
    e->_workerButtonContainer = &Child(o, "Buttons");
    e->_workerAmountText = Child(*e->_workerButtonContainer, "Amount").AddComponent<platform::ui::Text>();
    e->_workerPriceText = Child(*e->_workerButtonContainer, "Price").AddComponent<platform::ui::Text>();
    e->_normalButton = &Child(*e->_workerButtonContainer, "Buy");
    platform::GameObject& video = Child(*e->_workerButtonContainer, "Video");
    e->_rewardedButton = video.AddComponent<Game::Scripts::Views::Elements::RewardedButtonBehaviour>();
    e->_maxContainer = &Child(*e->_workerButtonContainer, "Max");
    e->_deActiveObject = &Child(*e->_workerButtonContainer, "DeActive");
    e->_levelClearedObj = &Child(o, "Cleared");
    return e;
  }
  // Buy, rewarded, maximum, level cleared.
  static std::vector<bool> Faces(SpawnBaseElement* e) {
    return {e->_normalButton->activeSelf(), e->_rewardedButton->gameObject().activeSelf(), e->_maxContainer->activeSelf(),
            e->_levelClearedObj->activeSelf()};
  }
};

TEST_F(SpawnBaseElementTest, FacesFollowCountBalanceAndPrice) {
  Load({{"a", 0, 5, 10}, {"b", 1, 5, 10}});
  SpawnBaseElement* e = Panel();
  PlayerData::SetCurrencyAmount(14);
  e->Initialize();
  EXPECT_EQ(Faces(e), (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(e->_workerAmountText->text, "0");
  EXPECT_EQ(e->_workerPriceText->text, "15");
  PlayerData::SetCurrencyAmount(15);
  e->OnCurrencyAmountChanged();
  EXPECT_EQ(Faces(e), (std::vector<bool>{true, false, false, false}));
  e->OnButtonClicked();
  EXPECT_EQ(pool_->GetWorkerCount(), 1);
  EXPECT_EQ(e->_workerAmountText->text, "1");
  EXPECT_EQ(e->_workerPriceText->text, "30");
}

TEST_F(SpawnBaseElementTest, BuyingTheThirtiethShowsOnlyTheMaximum) {
  Load({{"a", 0, 5, 10}});
  while (pool_->GetWorkerCount() < 29) ASSERT_TRUE(level_->CreateWorkerAnt(true));
  CellNamed(0)->AntWorking = false;
  SpawnBaseElement* e = Panel();
  PlayerData::SetCurrencyAmount(1000000);
  e->Initialize();
  EXPECT_EQ(e->_workerPriceText->text, "14.6K");
  e->OnButtonClicked();
  EXPECT_EQ(pool_->GetWorkerCount(), 30);
  EXPECT_EQ(Faces(e), (std::vector<bool>{false, false, true, false}));
}

TEST_F(SpawnBaseElementTest, NoFreeCellShowsLevelClearedOnEntryAndOnPresses) {
  Load({{"a", 0, 5, 10}});
  ASSERT_TRUE(level_->CreateWorkerAnt(true));
  SpawnBaseElement* e = Panel();
  PlayerData::SetCurrencyAmount(1000000);
  e->Initialize();
  EXPECT_TRUE(e->_levelClearedObj->activeSelf());
  EXPECT_FALSE(e->_workerButtonContainer->activeSelf());
  e->_levelClearedObj->SetActive(false);
  e->OnButtonClicked();
  EXPECT_TRUE(e->_levelClearedObj->activeSelf());
  e->_levelClearedObj->SetActive(false);
  e->OnRewardedButtonClicked();
  EXPECT_TRUE(e->_levelClearedObj->activeSelf());
  EXPECT_EQ(pool_->GetWorkerCount(), 1);
}

// The rewarded worker: the element asks its button for a video and waits for the button's answer.
class RewardedWorkerTest : public SpawnBaseElementTest {
 protected:
  void SetUp() override {
    SpawnBaseElementTest::SetUp();
    platform::GameObject& o = platform::Scene::CreateObject("Overlays");
    o.AddComponent<ZorbitNavigation::OverlayManager>()->AddDefinition(
        "NoInternetOverlay", Child(o, "NoInternet").AddComponent<ZorbitNavigation::OverlayView>());
  }
  void TearDown() override {
    ZorbitUtils::InternetConnectionController::Reset();
    platform::Reachability::Install(nullptr);
    SpawnBaseElementTest::TearDown();
  }
  void Online(bool online) {
    platform::Reachability::Install(std::make_shared<platform::FakeReachability>(
        online ? platform::NetworkReachability::ReachableViaLocalAreaNetwork : platform::NetworkReachability::NotReachable));
    ZorbitUtils::InternetConnectionController::Initialize();
    RunFrames(1);
  }
  // A press with the fixture's one cell free again; the button's punch ends before it asks for
  // the video.
  void Press(SpawnBaseElement* e) {
    CellNamed(0)->AntWorking = false;
    e->OnRewardedButtonClicked();
    RunFor(0.5);
  }
};

// Presses while the answer is pending add no second handler: one answer, one worker. A watched
// video at 29 workers adds the 30th free and ends in the maximum, whatever the balance.
TEST_F(RewardedWorkerTest, OneWorkerPerWatchedVideoUpToTheMaximum) {
  Load({{"a", 0, 5, 10}});
  while (pool_->GetWorkerCount() < 28) ASSERT_TRUE(level_->CreateWorkerAnt(true));
  CellNamed(0)->AntWorking = false;
  Online(true);
  SpawnBaseElement* e = Panel();
  e->Initialize();
  auto& answer = e->_rewardedButton->AdResulted;
  Press(e);
  Press(e);
  answer.Raise(true);
  EXPECT_EQ(pool_->GetWorkerCount(), 29);
  answer.Raise(true);
  EXPECT_EQ(pool_->GetWorkerCount(), 29) << "the answered attempt holds no handler";
  Press(e);
  answer.Raise(false);
  EXPECT_EQ(pool_->GetWorkerCount(), 29);
  Press(e);
  answer.Raise(true);
  EXPECT_EQ(pool_->GetWorkerCount(), 30);
  EXPECT_EQ(PlayerData::CurrencyAmount(), 0);
  for (int32_t balance : {0, 1000000}) {
    PlayerData::SetCurrencyAmount(balance);
    e->OnCurrencyAmountChanged();
    EXPECT_EQ(Faces(e), (std::vector<bool>{false, false, true, false})) << balance;
  }
}

TEST_F(RewardedWorkerTest, OfflinePressOpensTheNoInternetOverlayAndAsksForNothing) {
  Load({{"a", 0, 5, 10}});
  Online(false);
  SpawnBaseElement* e = Panel();
  e->Initialize();
  Press(e);
  EXPECT_EQ(ZorbitNavigation::Nav::Overlay()->ActiveContentType(), "NoInternetOverlay");
  e->_rewardedButton->AdResulted.Raise(true);
  EXPECT_EQ(pool_->GetWorkerCount(), 0);
}

}  // namespace
