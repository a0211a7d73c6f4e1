// The real main and world scenes travelling 1 -> 3 -> 1 in one run: each level comes up with its
// own grid, grass and objects, and nothing of the level left behind stays reachable (the
// sanitizer build runs this too).
#include <gtest/gtest.h>

#include <string>

#include "game/GameContent.h"
#include "game/flow/GameController.h"
#include "game/flow/GameLayers.h"
#include "game/flow/InGameController.h"
#include "game/flow/LevelBehaviour.h"
#include "game/flow/MapController.h"
#include "game/level_codec/LevelData.h"
#include "game/state/PlayerData.h"
#include "platform/core/Assets.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneFile.h"
#include "support/MainSceneFixture.h"
#include "world/grid/GridController.h"
#include "world/level_objects/LevelObjectController.h"

namespace {

using ::Game::Scripts::Controllers::InGameController;
using ::Game::Scripts::Models::PlayerData;
using CpiTemplate::Game::Scripts::Controllers::GridController;
using CpiTemplate::Game::Scripts::Controllers::MapController;
using CpiTemplate::Game::Scripts::Models::LevelData;

class LevelTravelTest : public testing_support::MainSceneTest {
 protected:
  void SetUp() override {
    MainSceneTest::SetUp();
    LoadMainScenes();
  }

  // The level on screen is `id`, with the grid of its shipped layout built.
  void ExpectLevelUp(int32_t id) {
    SCOPED_TRACE("level " + std::to_string(id));
    auto* level = InGameController::Instance()->CurrentLevel.Get();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->LevelId, id);
    int grids = 0;
    for (auto* grid : platform::Scene::FindObjectsOfType<GridController>()) {
      if (grid->gameObject().pendingDestroy()) continue;
      ++grids;
      LevelData pristine;
      ASSERT_TRUE(pristine.ParseLevelData(PlayerData::DefaultLevelData()[id - 1]));
      EXPECT_EQ(grid->GridWidth(), pristine.Width);
      EXPECT_EQ(grid->GridHeight(), pristine.Height);
      EXPECT_EQ(grid->GetTotalGrassCount(), static_cast<int32_t>(pristine.CellStatus.Count()));
    }
    EXPECT_EQ(grids, 1) << "only the current level's grid is left";
  }
};

TEST_F(LevelTravelTest, OneToThreeToOneInOneRun) {
  RunFor(2.0);
  ExpectLevelUp(1);
  Travel(3);
  ExpectLevelUp(3);
  Travel(1);
  ExpectLevelUp(1);
  EXPECT_EQ(PlayerData::PlayerLevel(), 1);
}

}  // namespace
