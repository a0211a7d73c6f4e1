#pragma once
// A small world around the helper ant for the helper, collectable and building tests: the
// economy, grass kinds (health 1 value 4, health 2 value 5, health 3 value 4.3), the pool's
// stack-object and money templates, the helper with a stack parent holding two fixed children
// and four placement slots, the queen, the market stand and a level (id and ASMR flag set by
// the test). The game counts as started, so the helper computes its capacity when it starts.

#include <string>
#include <vector>

#include "ants/helper/HelperAntBehaviour.h"
#include "ants/queen/QueenAntBehaviour.h"
#include "framework/pool/TolvObjectPoolManager.h"
#include "game/GameContent.h"
#include "game/config/GameConfig.h"
#include "game/economy/InfiniteCapacityController.h"
#include "game/flow/GameController.h"
#include "game/flow/GameLayers.h"
#include "game/flow/InGameController.h"
#include "game/flow/LevelBehaviour.h"
#include "game/flow/MapController.h"
#include "game/state/PlayerData.h"
#include "game/state/PlayerStats.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneFile.h"
#include "support/SceneFixture.h"
#include "world/grid/GridController.h"

namespace helper_test {

using CpiTemplate::Game::Scripts::Behaviours::HelperAntBehaviour;
using CpiTemplate::Game::Scripts::Behaviours::QueenAntBehaviour;
using Game::Scripts::Models::GameConfig;
using Game::Scripts::Models::PlayerData;

inline std::string HelperSceneText(int spawnMoneyPerObject, const std::string& extraObjects = "") {
  return R"({"objects":[
    {"name":"EconomyController","components":[{"type":"EconomyController"}]},
    {"name":"InfiniteCapacityController","components":[{"type":"InfiniteCapacityController"}]},
    {"name":"InGameController","components":[{"type":"InGameController"}]},
    {"name":"GrassController","components":[{"type":"GrassController","fields":{"_grassTypes":{"Entries":[
      {"Key":1,"Value":{"Color":"#FF0000","Value":4}},
      {"Key":2,"Value":{"Color":"#00FF00","Value":5}},
      {"Key":3,"Value":{"Color":"#0000FF","Value":4.3}}]}}}]},
    {"name":"AssetController","components":[{"type":"AssetController","fields":{
      "_stackObjectPrefab":{"asset":"Prefabs/StackObject"},"_capacityFullPrefab":{"asset":"Prefabs/CapacityFullObject"}}}]},
    {"id":"level","name":"Level","active":false,"components":[
      {"type":"LevelBehaviour","fields":{"LevelId":3,"GridController":{"ref":"level","type":"GridController"}}},
      {"type":"GridController"}]},
    {"id":"stand","name":"Stand","position":[5,0,-5]},
    {"id":"sell","name":"SellPoint","position":[5,2,-3]},
    {"id":"queen","name":"QueenAnt","position":[0,0,2],"components":[
      {"type":"QueenAntBehaviour","fields":{"_helperAnt":{"ref":"helper","type":"HelperAntBehaviour"}}}]},
    {"id":"helper","name":"HelperAnt","components":[{"type":"HelperAntBehaviour","fields":{
      "_objectParent":{"ref":"stack"},"_marketMoneyElementPrefab":{"asset":"Prefabs/Money"},
      "_spawnMoneyPerObject":)" +
         std::to_string(spawnMoneyPerObject) + R"(,
      "_gridPlacementTransforms":[{"ref":"s0"},{"ref":"s1"},{"ref":"s2"},{"ref":"s3"}]}}],
     "children":[{"name":"basket","position":[0,0.3,-0.3],"children":[
       {"id":"stack","name":"Stack","scale":[0.02,0.02,0.02],"children":[{"name":"Fixed0"},{"name":"Fixed1"}]},
       {"id":"s0","position":[-0.06,0,-0.06]},{"id":"s1","position":[0.06,0,-0.06]},
       {"id":"s2","position":[-0.06,0,0.06]},{"id":"s3","position":[0.06,0,0.06]}]}]})" +
         extraObjects + "]}";
}

class HelperAntTest : public testing_support::SceneTest {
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

  // Loads the world and runs one frame, so the helper has started.
  void Load(int spawnMoneyPerObject = 0, const std::string& extraObjects = "") {
    Game::Scripts::Controllers::GameController::SetIsInitialized(true);
    auto r = platform::SceneFile::LoadSceneText(HelperSceneText(spawnMoneyPerObject, extraObjects), "helper scene");
    ASSERT_TRUE(r.ok) << r.error;
    Game::Scripts::Controllers::InGameController::Instance()->CurrentLevel = FindLevel();
    capacityToken_ = HelperAntBehaviour::CapacityChanged.Subscribe(
        [this](int32_t current, int32_t max) { reports_.push_back({current, max}); });
    RunFrames(1);
    helper_ = HelperAntBehaviour::Instance();
    ASSERT_NE(helper_, nullptr);
    reports_.clear();
  }

  static Game::Scripts::Behaviours::LevelBehaviour* FindLevel() {
    return platform::Scene::FindObjectOfType<Game::Scripts::Behaviours::LevelBehaviour>(true);
  }
  static void SetLevel(int32_t id, bool asmr) {
    auto* level = FindLevel();
    level->LevelId = id;
    level->GridController->_isAsmrLevel = asmr;
  }

  // `n` pieces of the grass kind keyed by `health`, handed over by position; then the moves end.
  void Feed(int n, float health = 1) {
    for (int i = 0; i < n; ++i) helper_->SpawnObject({1, 0, 1}, health, platform::Color::white());
    RunFor(0.2);
  }
  // The helper's stack containers (children of the stack parent past the two fixed ones).
  int32_t Containers() const { return platform::Scene::Find("Stack")->transform().childCount() - 2; }
  std::vector<platform::Vector3> SellPath() const {
    return {platform::Scene::Find("SellPoint")->transform().position(), platform::Scene::Find("Stand")->transform().position()};
  }

  struct Report {
    int32_t current, max;
    bool operator==(const Report&) const = default;
  };
  HelperAntBehaviour* helper_ = nullptr;
  std::vector<Report> reports_;

 private:
  void Clean() {
    HelperAntBehaviour::CapacityChanged.Unsubscribe(capacityToken_);
    HelperAntBehaviour::CapacityChanged.Clear();
    CpiTemplate::Game::Scripts::Controllers::MapController::OnTravel.Clear();
    platform::Resources::Clear();
    platform::Prefs::Reset();
    PlayerData::ResetForTests();
    GameConfig::Reset();
    Game::Scripts::Controllers::GameController::ResetStatics();
  }
  platform::EventToken capacityToken_;
};

}  // namespace helper_test
