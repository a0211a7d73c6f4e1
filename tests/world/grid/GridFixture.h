#pragma once
// A level's grid as a scene holds it: cells on a w × h grid (one blade each), the instanced grass,
// the bridge point and, when asked, the scene's level objects, with the player's stats in memory
// and the game started.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/GameController.h"
#include "game/state/PlayerData.h"
#include "game/state/PlayerStats.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneFile.h"
#include "platform/tasks/TaskRunner.h"
#include "support/SceneFixture.h"
#include "world/grid/GridController.h"
#include "world/level_objects/LevelObjectController.h"

namespace testing_support {

class GridFixture : public SceneTest {
 protected:
  using Grid = CpiTemplate::Game::Scripts::Controllers::GridController;
  using Cell = CpiTemplate::Game::Scripts::Behaviours::CellBehaviour;
  using Piece = CpiTemplate::Game::Scripts::Behaviours::ObjectPieceBehaviour;
  using Objects = CpiTemplate::Game::Scripts::Controllers::LevelObjectController;
  using PlayerData = Game::Scripts::Models::PlayerData;

  void SetUp() override {
    SceneTest::SetUp();
    platform::Prefs::Reset();
    PlayerData::ResetForTests();
    Plugins::TolvStats::PlayerStats::Initialize(PlayerData::Stats());
    PlayerData::SetPlayerLevel(1);
    PlayerData::SetLastOpenedLevelId(1);
  }
  void TearDown() override {
    platform::SerialQueue::Shared().WaitIdle();
    SceneTest::TearDown();
    PlayerData::ResetForTests();
    platform::Prefs::Reset();
  }

  // The scene's level objects: one object per entry of `piecesPerObject`, all of `level`, each
  // piece one unit further from the bridge than the one before.
  void AddObjects(const std::vector<int>& piecesPerObject, int level = 1) {
    std::string objects, refs;
    for (size_t i = 0; i < piecesPerObject.size(); ++i) {
      std::string pieces, pieceRefs;
      for (int j = 0; j < piecesPerObject[i]; ++j) {
        const std::string id = "o" + std::to_string(i) + "p" + std::to_string(j);
        pieces += std::string(j ? "," : "") + "{\"id\":\"" + id + "\",\"tag\":\"ObjectPiece\",\"position\":[" +
                  std::to_string(10 + i) + ",0," + std::to_string(j) + "],\"components\":[{\"type\":\"ObjectPieceBehaviour\"," +
                  "\"fields\":{\"_index\":" + std::to_string(j) + "}}]}";
        pieceRefs += std::string(j ? "," : "") + "{\"ref\":\"" + id + "\"}";
      }
      objects += std::string(i ? "," : "") + "{\"id\":\"obj" + std::to_string(i) +
                 "\",\"components\":[{\"type\":\"LevelObjectBehaviour\",\"fields\":{\"Level\":" + std::to_string(level) +
                 ",\"ObjectPieces\":[" + pieceRefs + "]}}],\"children\":[" + pieces + "]}";
      refs += std::string(i ? "," : "") + "{\"ref\":\"obj" + std::to_string(i) + "\"}";
    }
    const std::string text = "{\"objects\":[{\"name\":\"LevelObjectController\",\"components\":[{\"type\":\"LevelObjectController\"," +
                             std::string("\"fields\":{\"Objects\":[") + refs + "]}}],\"children\":[" + objects + "]}]}";
    auto result = platform::SceneFile::LoadSceneText(text, "objects");
    ASSERT_TRUE(result.ok) << result.error;
  }

  Piece* PieceAt(size_t object, size_t piece) {
    auto* objects = Objects::Instance();
    return objects->Objects.at(object)->ObjectPieces.at(piece).Get();
  }

  // A level of width × height cells, cell (x, y) at world (x, 0, y); the bridge at the origin.
  // The cells start as the level asset authors them: full health `maxHealth`, not activated.
  void LoadGrid(int width, int height, float maxHealth = 1, const std::string& connected = "") {
    std::string cells, refs, positions, colors;
    int n = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x, ++n) {
        const std::string id = "c" + std::to_string(n);
        std::string link = connected == id ? ",\"ConnectedToObject\":true,\"_connectedObjectIndex\":0" : "";
        cells += std::string(n ? "," : "") + "{\"id\":\"" + id + "\",\"tag\":\"Cell\",\"position\":[" + std::to_string(x) +
                 ",0," + std::to_string(y) + "],\"components\":[{\"type\":\"CellBehaviour\",\"fields\":{\"X\":" +
                 std::to_string(x) + ",\"Y\":" + std::to_string(y) + ",\"_maxHealth\":" + std::to_string(maxHealth) +
                 ",\"_currentHealth\":" + std::to_string(maxHealth) + ",\"_grassIndexes\":[" + std::to_string(n) + "]" + link +
                 "}}]}";
        refs += std::string(n ? "," : "") + "{\"ref\":\"" + id + "\"}";
        positions += std::string(n ? "," : "") + "[" + std::to_string(x) + "," + std::to_string(y) + "]";
        colors += std::string(n ? "," : "") + "\"#33AA33\"";
      }
    }
    const std::string text =
        "{\"objects\":[{\"id\":\"level\",\"name\":\"Level\",\"components\":[{\"type\":\"GridController\",\"fields\":{"
        "\"_gridWidth\":" + std::to_string(width) + ",\"_gridHeight\":" + std::to_string(height) + ",\"_cells\":[" + refs +
        "],\"_instancedGrassBehaviour\":{\"ref\":\"grass\",\"type\":\"InstancedGrassBehaviour\"},\"_bridgeTransform\":{\"ref\":\"bridge\"}}}],"
        "\"children\":[" + cells + ",{\"id\":\"bridge\"},{\"id\":\"grass\",\"components\":[{\"type\":\"InstancedGrassBehaviour\","
        "\"fields\":{\"_heights\":[0,0,1,1],\"_positions\":[" + positions + "],\"_colors\":[" + colors + "]}}]}]}]}";
    auto result = platform::SceneFile::LoadSceneText(text, "grid");
    ASSERT_TRUE(result.ok) << result.error;
    grid_ = platform::Scene::Find("Level")->GetComponent<Grid>();
    cells_.clear();
    harvestedSoFar_ = 0;
    for (const auto& c : grid_->Cells()) cells_.push_back(c.Get());
  }

  // The saved string of a w × h level whose first `harvested` cells (in list order) are eaten and
  // whose first `activated` cells are edible.
  static std::string LevelString(int width, int height, int harvested, int activated, float maxHealth = 1, int level = 1) {
    std::string text = std::to_string(level) + "," + std::to_string(width) + "," + std::to_string(height) + "/";
    int n = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x, ++n) {
        const bool eaten = n < harvested;
        text += std::string(n ? "|" : "") + std::to_string(x) + "," + std::to_string(y) + "," +
                (eaten || n < activated ? "1" : "0") + "," + (eaten ? "1" : "0") + "," + (eaten ? std::string("0") : platform::NumberText::General(maxHealth)) +
                "," + platform::NumberText::General(maxHealth);
      }
    }
    return text;
  }

  static void SetSaved(const std::string& level, const std::string& objects = "", int index = 0) {
    auto& levels = PlayerData::LevelData();
    while (levels.Count() <= index) levels.Add("");
    levels.Set(index, level);
    auto& objectList = PlayerData::LevelObjectData();
    while (objectList.Count() <= index) objectList.Add("");
    objectList.Set(index, objects);
  }

  // Starts the game (the grid's level start waits for it) and runs the grid's first frame.
  void StartGame() {
    Game::Scripts::Controllers::GameController::SetIsInitialized(true);
    RunFrames(1);
  }

  // Lets every requested level-string build finish and be stored.
  void FinishBuilds() {
    platform::SerialQueue::Shared().WaitIdle();
    RunFrames(1);
  }

  void Harvest(int count) {
    for (int i = 0; i < count; ++i) HarvestCell(*cells_.at(static_cast<size_t>(harvestedSoFar_++)));
  }
  static void HarvestCell(Cell& cell) { cell.SetCurrentHealth(0); }

  Grid* grid_ = nullptr;
  std::vector<Cell*> cells_;
  int harvestedSoFar_ = 0;
};

}  // namespace testing_support
