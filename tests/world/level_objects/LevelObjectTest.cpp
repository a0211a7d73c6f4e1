#include "world/level_objects/LevelObjectController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state/PlayerData.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneFile.h"
#include "world/grid/GridFixture.h"
#include "world/level_objects/LevelObjectCloneController.h"

namespace {

using CpiTemplate::Game::Scripts::Controllers::LevelObjectCloneController;

class LevelObjectTest : public testing_support::GridFixture {
 protected:
  // Objects of the given levels, two pieces each.
  void AddLevels(const std::vector<int>& levels) {
    std::string objects, refs;
    for (size_t i = 0; i < levels.size(); ++i) {
      const std::string id = "obj" + std::to_string(i);
      objects += std::string(i ? "," : "") + "{\"id\":\"" + id + "\",\"components\":[{\"type\":\"LevelObjectBehaviour\",\"fields\":{\"Level\":" +
                 std::to_string(levels[i]) + "}}]}";
      refs += std::string(i ? "," : "") + "{\"ref\":\"" + id + "\"}";
    }
    auto result = platform::SceneFile::LoadSceneText(
        "{\"objects\":[{\"components\":[{\"type\":\"LevelObjectController\",\"fields\":{\"Objects\":[" + refs +
            "]}}],\"children\":[" + objects + "]}]}",
        "objects");
    ASSERT_TRUE(result.ok) << result.error;
  }
  std::vector<std::vector<bool>> NoneEaten(const std::vector<int>& pieces) {
    std::vector<std::vector<bool>> status;
    for (int n : pieces) status.emplace_back(static_cast<size_t>(n), false);
    return status;
  }
};

TEST_F(LevelObjectTest, ObjectsGroupByRunsOfLevels) {
  AddLevels({1, 3, 3, 5, 5, 5, 7, 7, 9});
  RunFrames(1);
  const auto& groups = Objects::Instance()->LevelObjects();
  ASSERT_EQ(groups.size(), 5u);
  EXPECT_EQ(groups.at(3).size(), 2u);
  EXPECT_EQ(groups.at(5).size(), 3u);
  EXPECT_EQ(groups.at(9).size(), 1u);  // a single last object of a new level
  EXPECT_TRUE(Objects::Instance()->ObjectsOf(2).empty());
  EXPECT_EQ(Objects::Instance()->GetEatenInfo(2), (std::pair<int32_t, int32_t>{0, 0}));
  EXPECT_FALSE(Objects::Instance()->IsReachedToObject(2));
}

// Shows only the level's objects, restores eaten pieces hidden, numbers the pieces, initialises
// and listens to the others, and clears the claims of workers that left with an earlier visit.
TEST_F(LevelObjectTest, InitializeObjectsRestoresTheLevel) {
  AddObjects({3, 2});
  RunFrames(1);
  auto* objects = Objects::Instance();
  std::vector<std::vector<bool>> other;
  EXPECT_TRUE(objects->InitializeObjects(2, other, [](Piece&) {}).empty());
  EXPECT_FALSE(objects->Objects[0]->gameObject().activeSelf());  // another level's objects hide
  PieceAt(1, 0)->AntWorking = true;
  PieceAt(1, 0)->SetCurrentHealth(0.25f);
  std::vector<std::vector<bool>> status = {{false, true, false}, {false, false}};
  int eaten = 0;
  auto subscriptions = objects->InitializeObjects(1, status, [&](Piece&) { ++eaten; });
  EXPECT_EQ(subscriptions.size(), 4u);
  EXPECT_TRUE(objects->Objects[0]->gameObject().activeSelf());
  EXPECT_FALSE(PieceAt(0, 1)->gameObject().activeSelf());
  EXPECT_EQ(PieceAt(1, 1)->SaveObjectIndex, 1);
  EXPECT_EQ(PieceAt(1, 1)->SavePieceIndex, 1);
  EXPECT_FALSE(PieceAt(1, 0)->AntWorking);
  EXPECT_FLOAT_EQ(PieceAt(1, 0)->CurrentHealth(), 1);
  EXPECT_EQ(objects->GetEatenInfo(1), (std::pair<int32_t, int32_t>{1, 5}));
  PieceAt(0, 0)->SetCurrentHealth(0);
  EXPECT_EQ(eaten, 1);
}

// A queen bite emits one piece at 0 health, also after several level starts.
TEST_F(LevelObjectTest, QueenBiteOnAPiece) {
  AddObjects({1});
  RunFrames(1);
  auto* objects = Objects::Instance();
  for (int start = 0; start < 3; ++start) {
    auto status = NoneEaten({1});
    objects->InitializeObjects(1, status, [](Piece&) {});
  }
  Piece* piece = PieceAt(0, 0);
  int spawns = 0, eaten = 0;
  piece->OnObjectSpawn.Subscribe([&](Piece&) { ++spawns; });
  piece->OnEaten.Subscribe([&](Piece& p) {
    ++eaten;
    EXPECT_FALSE(p.gameObject().activeSelf());
    EXPECT_EQ(spawns, 1);  // the spawn comes before the bite's health
  });
  piece->EatStartedForQueen(0.4f, 0.1f);
  EXPECT_EQ(spawns, 0);
  RunFor(0.5);
  EXPECT_EQ(spawns, 1);
  EXPECT_EQ(eaten, 1);
}

// A worker's eat hides the piece at once; the copy shrinks over the bite delay, then the worker
// gets it with the reported scale and value, then OnEaten. A worker gone by then: the copy is
// destroyed and OnEaten still follows.
TEST_F(LevelObjectTest, WorkerEatTiming) {
  for (bool workerStays : {true, false}) {
    SCOPED_TRACE(workerStays);
    ResetWorld();
    GridFixture::SetUp();
    AddObjects({2});
    RunFrames(1);
    auto status = NoneEaten({2});
    Objects::Instance()->InitializeObjects(1, status, [](Piece&) {});
    Piece* piece = PieceAt(0, 1);
    piece->transform().SetLocalScale({2, 2, 2});
    piece->SetScaleFactor(0.5f);
    auto& workerObject = platform::Scene::CreateObject("Worker");
    auto* worker = workerObject.AddComponent<platform::Component>();
    std::vector<std::string> order;
    platform::Ref<platform::GameObject> copy;
    piece->OnEaten.Subscribe([&](Piece&) { order.push_back("eaten"); });
    piece->Eat(0.5f, worker, [&](platform::GameObject& c, platform::Vector3 scale, float value) {
      order.push_back("callback");
      copy = &c;
      EXPECT_FLOAT_EQ(scale.x, 1);
      EXPECT_FLOAT_EQ(value, 1);
    });
    EXPECT_FALSE(piece->gameObject().activeSelf());
    EXPECT_EQ(Objects::Instance()->GetEatenInfo(1).first, 1);
    if (!workerStays) platform::Scene::Destroy(&workerObject);
    RunFor(0.3);
    EXPECT_TRUE(order.empty());
    RunFor(0.4);
    EXPECT_EQ(order, workerStays ? (std::vector<std::string>{"callback", "eaten"}) : (std::vector<std::string>{"eaten"}));
    if (workerStays) EXPECT_TRUE(copy);
    // The copy is the worker's (kept) or gone (destroyed).
    RunFrames(1);
    size_t after = 0;
    for (auto* t : piece->transform().parent()->children())
      if (t->gameObject().name() == "EatenPiece") ++after;
    EXPECT_EQ(after, workerStays ? 1u : 0u);
  }
}

// A piece eaten by a worker reaches the saved status when its shrink ends.
TEST_F(LevelObjectTest, WorkerEatReachesTheSavedStatusAtTheEnd) {
  AddObjects({2});
  SetSaved(LevelString(2, 1, 0, 2), "00");
  LoadGrid(2, 1);
  StartGame();
  auto& workerObject = platform::Scene::CreateObject("Worker");
  auto* worker = workerObject.AddComponent<platform::Component>();
  PieceAt(0, 0)->Eat(0.2f, worker, [](platform::GameObject&, platform::Vector3, float) {});
  EXPECT_EQ(grid_->GetLevelData()->ObjectStatus[0][0], false);
  RunFor(0.3);
  EXPECT_EQ(grid_->GetLevelData()->ObjectStatus[0][0], true);
  EXPECT_EQ(grid_->HarvestedObjectPieceCount(), 1);
}

TEST_F(LevelObjectTest, CloneLookupByLevel) {
  auto& root = platform::Scene::CreateObject("Clones");
  auto& clone = platform::Scene::CreateObject("Clone0", &root.transform());
  platform::Scene::CreateObject("Child0", &clone.transform());
  platform::Scene::CreateObject("Child1", &clone.transform());
  auto* clones = root.AddComponent<LevelObjectCloneController>();
  clones->_levelObjectClones.Entries.push_back({3, {{&clone.transform()}}});
  PlayerData::SetPlayerLevel(3);
  ASSERT_NE(clones->GetClone(0, 1), nullptr);
  EXPECT_EQ(clones->GetClone(0, 1)->gameObject().name(), "Child1");
  EXPECT_EQ(clones->GetClone(1, 0), nullptr);
  PlayerData::SetPlayerLevel(1);
  EXPECT_EQ(clones->GetClone(0, 0), nullptr);
}

}  // namespace
