#pragma once
// The real main and world scenes in a clean world, and the travel between levels as a map card
// makes it.

#include <gtest/gtest.h>

#include <cstdint>

#include "game/GameContent.h"
#include "game/flow/GameLayers.h"
#include "game/flow/InGameController.h"
#include "game/flow/LevelBehaviour.h"
#include "game/flow/MapController.h"
#include "game/state/PlayerData.h"
#include "platform/core/Assets.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneFile.h"
#include "support/SceneFixture.h"

namespace testing_support {

class MainSceneTest : public SceneTest {
 protected:
  using InGameController = ::Game::Scripts::Controllers::InGameController;
  using PlayerData = ::Game::Scripts::Models::PlayerData;

  void SetUp() override {
    SceneTest::SetUp();
    platform::Resources::Clear();
    platform::Prefs::Reset();
    PlayerData::ResetForTests();
    ::Game::RegisterContent();
    ASSERT_TRUE(::Game::Scripts::Controllers::GameLayers::Load());
  }
  void TearDown() override {
    SceneTest::TearDown();
    platform::Resources::Clear();
    PlayerData::ResetForTests();
    platform::Prefs::Reset();
  }

  static void LoadMainScenes() {
    for (const char* scene : {"/scenes/main.json", "/scenes/world.json"}) {
      auto result = platform::SceneFile::LoadScene(platform::AssetsDir() + scene);
      ASSERT_TRUE(result.ok) << result.error;
    }
  }

  // Travels from the current level to `target` as a map card does, and lets the new level come up.
  void Travel(int32_t target) {
    auto token = InGameController::GameStarted.Subscribe([target](bool) {
      CpiTemplate::Game::Scripts::Controllers::MapController::ResetCurrentLevelData();
      PlayerData::TraveledMapIds().Add(PlayerData::CurrentMapId());
      PlayerData::SetPlayerLevel(target);
      PlayerData::SetCurrentMapId(target);
    });
    InGameController::Instance()->CurrentLevel->Complete(true, target, 0);
    RunFor(2.0);
    InGameController::GameStarted.Unsubscribe(token);
  }
};

}  // namespace testing_support
