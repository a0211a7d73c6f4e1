/*
 * Gives the flow tests a clean state and a scene written as text in which to open the game. SetUp
 * empties the resource, preference and player stores and loads the layers. A test then calls
 * LoadScene, changes settings or player data, and starts play with InitializeGame. Game() and
 * InGame() dereference singletons that the scene's components provide, so LoadScene has to come
 * before them.
 */
#pragma once
// A headless scene with the game's flow controllers (no GM host: tests open the game themselves
// with InitializeGame), the shipped level assets and the game's physics layers.

#include <memory>
#include <string>

#include "game/config/GameConfig.h"
#include "game/flow/GameController.h"
#include "game/flow/GameLayers.h"
#include "game/flow/InGameController.h"
#include "game/flow/MapController.h"
#include "game/state/PlayerData.h"
#include "game/state/PlayerStats.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneFile.h"
#include "support/SceneFixture.h"

namespace flow_test {

using Game::Scripts::Controllers::GameController;
using Game::Scripts::Controllers::InGameController;
using Game::Scripts::Models::GameConfig;
using Game::Scripts::Models::PlayerData;
using MapController = CpiTemplate::Game::Scripts::Controllers::MapController;

// The panels are tied together by id: each ref has to match an id among the children. Levels holds
// the twelve names that map ids are checked against.
inline const char* kFlowScene = R"({"objects": [
  {"name": "GameController", "components": [{"type": "GameController"}]},
  {"name": "InGameController", "components": [{"type": "InGameController",
    "fields": {"Levels": ["1","2","3","4","5","6","7","8","9","10","11","12"]}}]},
  {"name": "MapController", "components": [{"type": "MapController"}]},
  {"name": "Navigation", "components": [{"type": "PanelManager", "fields": {"Variations": {"Default": {
      "LoadingPanel": {"ref": "loading", "type": "LoadingPanel"},
      "InGamePanel": {"ref": "inGame", "type": "InGamePanel"}}}}}],
   "children": [
     {"id": "loading", "name": "LoadingPanel", "components": [{"type": "LoadingPanel"}]},
     {"id": "inGame", "name": "InGamePanel",
      "components": [{"type": "InGamePanel", "fields": {"CurrencyElement": {"ref": "coins", "type": "CurrencyElement"}}}],
      "children": [{"id": "coins", "name": "Coins", "components": [{"type": "CurrencyElement"}]}]}]},
  {"name": "Crossfade", "components": [{"type": "CrossfadeBehaviour"}]}
]})";

// The stores are shared by the whole test program, which is why they are reset both before and
// after each test.
class FlowTest : public testing_support::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    platform::Resources::Clear();
    platform::Prefs::Reset();
    PlayerData::ResetForTests();
    ASSERT_TRUE(Game::Scripts::Controllers::GameLayers::Load());
  }
  void TearDown() override {
    // The scene comes down first, so components that still use player data while being destroyed
    // find it in place.
    SceneTest::TearDown();
    platform::Resources::Clear();
    PlayerData::ResetForTests();
    platform::Prefs::Reset();
  }

  // Loads the scene: the game controller's creation step initialises the stat store.
  void LoadScene() {
    // Left to the tests because some run without a scene. A failed assertion here leaves just this
    // helper, and the test body carries on.
    auto result = platform::SceneFile::LoadSceneText(kFlowScene, "flow-scene");
    ASSERT_TRUE(result.ok) << result.error;
  }
  static GameController& Game() { return *GameController::Instance(); }
  static InGameController& InGame() { return *InGameController::Instance(); }
  static GameConfig& Config() { return GameConfig::Instance(); }
};

}  // namespace flow_test
