/*
 * Builds a small queen scene from JSON text and gives tests handles to its parts, plus helpers
 * that add cells and pieces in front of her. `SetUp` clears the global state and loads the layers,
 * then the test calls `MakeQueen`, and from there frames drive everything through the real
 * components. Tests place food by world position, run frames and read the results from the queen,
 * the helper or the pool. Player data, config, prefs and the game controller's state are static
 * and outlive a scene, so they are reset both before and after a test.
 */
#pragma once
// The queen as the main scene holds her: her blades' trigger box on "QueenAnt" (layer "Ant"), her
// body box on a child of its own layer, steering, blades, the guidance arrow and its targets, a
// helper ant and a basket, the capacity object's template, the game's layers and timers, and the
// player's stats in memory. Cells are trigger boxes on the layer "Cell", 0.5 wide.

#include <gtest/gtest.h>

#include <string>

#include "ants/helper/HelperAntBehaviour.h"
#include "ants/input/InputController.h"
#include "ants/queen/Navigation3DBehaviour.h"
#include "ants/queen/QueenAntBehaviour.h"
#include "ants/queen/QueenAntMovementBehaviour.h"
#include "framework/pool/TolvObjectPoolManager.h"
#include "framework/timers/CoroutineController.h"
#include "game/GameContent.h"
#include "game/config/GameConfig.h"
#include "game/economy/AssetController.h"
#include "game/economy/CooldownController.h"
#include "game/flow/GameController.h"
#include "game/flow/GameLayers.h"
#include "game/state/PlayerData.h"
#include "game/state/PlayerStats.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneFile.h"
#include "support/SceneFixture.h"
#include "world/collectables/CapacityFullObject.h"
#include "world/grid/CellBehaviour.h"
#include "world/level_objects/ObjectPieceBehaviour.h"

namespace testing_support {

class QueenFixture : public SceneTest {
 protected:
  using Queen = CpiTemplate::Game::Scripts::Behaviours::QueenAntBehaviour;
  using Movement = CpiTemplate::Game::Scripts::Behaviours::QueenAntMovementBehaviour;
  using Helper = CpiTemplate::Game::Scripts::Behaviours::HelperAntBehaviour;
  using Cell = CpiTemplate::Game::Scripts::Behaviours::CellBehaviour;
  using Piece = CpiTemplate::Game::Scripts::Behaviours::ObjectPieceBehaviour;
  using Input = CpiTemplate::Game::Scripts::Controllers::InputController;
  using PlayerData = Game::Scripts::Models::PlayerData;
  using GameConfig = Game::Scripts::Models::GameConfig;
  using Pool = GrynToolbox::Packages::TolvObjectPool::TolvObjectPoolManager;
  using BuildingType = CpiTemplate::Game::Scripts::Models::BuildingType;

  // Clears the statics before anything reads them: the stats are bound to `PlayerData::Stats()`
  // after the player data is reset, and the layers are loaded before a scene names one. A failed
  // layer load is fatal, and then the test body does not run.
  void SetUp() override {
    SceneTest::SetUp();
    Game::RegisterContent();
    platform::Prefs::Reset();
    PlayerData::ResetForTests();
    GameConfig::Reset();
    Game::Scripts::Controllers::GameController::ResetStatics();
    Plugins::TolvStats::PlayerStats::Initialize(PlayerData::Stats());
    ASSERT_TRUE(Game::Scripts::Controllers::GameLayers::Load());
    platform::Scene::CreateObject("Cooldowns").AddComponent<CpiTemplate::Game::Scripts::Controllers::CooldownController>();
  }
  // Runs the base teardown first and clears the statics afterwards, roughly the reverse of
  // `SetUp`, so the next test inherits no started game, config or stats.
  void TearDown() override {
    SceneTest::TearDown();
    Game::Scripts::Controllers::GameController::ResetStatics();
    GameConfig::Reset();
    PlayerData::ResetForTests();
    platform::Prefs::Reset();
  }

  // The queen at `position` facing +z, started (one frame run). The game has started first, so
  // the remote values she reads then are the ones set before.
  void MakeQueen(platform::Vector3 position = {0, 0, 0}, float biteDelay = 0.2f) {
    Game::Scripts::Controllers::GameController::SetIsInitialized(true);
    // `std::to_string` writes six decimals, so a height of 0.5 becomes "0.500000" and finer digits
    // are lost. The text is pasted into the JSON as the queen's position.
    const std::string p = "[" + std::to_string(position.x) + "," + std::to_string(position.y) + "," +
                          std::to_string(position.z) + "]";
    // Objects point to one another by id, also to ones further down, as the queen does to "arrow"
    // among her own children. Her blade box is centred 0.3 ahead and 0.3 deep, so it covers z 0.15
    // to 0.45 and x -0.2 to 0.2. The body box is centred 0.6 behind and 0.5 deep, covering z -0.85
    // to -0.35. The two do not overlap, so a test can place a cell in one of them alone.
    // `_joystick` is not set here; a test that steers by the stick assigns it.
    const std::string text = R"({"objects":[
      {"id":"capacity","name":"CapacityFull","tag":"CapacityFullObject","position":[0,-100,0],
       "components":[{"type":"CapacityFullObject"}]},
      {"name":"AssetController","components":[{"type":"AssetController",
       "fields":{"_capacityFullPrefab":{"ref":"capacity"}}}]},
      {"id":"helper","name":"HelperAnt","position":[0,0,-2],"components":[{"type":"HelperAntBehaviour"}]},
      {"id":"basket","name":"basket","position":[1,0,-3]},
      {"id":"map","name":"Map","position":[-5,0,-5]},
      {"id":"upgrade","name":"Upgrade","position":[5,0,-5]},
      {"id":"market","name":"Market","position":[0,0,-8]},
      {"id":"queen","name":"QueenAnt","layer":"Ant","position":)" + p + R"(,
       "components":[
        {"type":"QueenAntBehaviour","fields":{"_biteDelay":)" + std::to_string(biteDelay) + R"(,
          "_helperAnt":{"ref":"helper","type":"HelperAntBehaviour"},
          "_basketTransform":{"ref":"basket"},
          "_navigation":{"ref":"arrow","type":"Navigation3DBehaviour"},
          "_navigationMapTargetTransform":{"ref":"map"},
          "_upgradeNavigationTargetTransform":{"ref":"upgrade"},
          "_sellNavigationTargetTransform":{"ref":"market"},
          "KnivesBehaviour":{"ref":"queen","type":"QueenAntKnivesBehaviour"}}},
        {"type":"QueenAntMovementBehaviour","fields":{
          "_queenAntBehaviour":{"ref":"queen","type":"QueenAntBehaviour"},
          "_queenAnimator":{"ref":"queen","type":"QueenAntAnimatorBehaviour"}}},
        {"type":"QueenAntAnimatorBehaviour"},
        {"type":"QueenAntKnivesBehaviour"},
        {"type":"QueenAntWeaponDurabilityBehaviour"},
        {"type":"BoxCollider","fields":{"isTrigger":true,"center":[0,0.25,0.3],"size":[0.4,0.5,0.3]}}],
       "children":[
        {"id":"body","name":"Body","layer":"QueenBody","position":[0,0,-0.6],
         "components":[{"type":"BoxCollider","fields":{"center":[0,0.15,0],"size":[0.132,0.3,0.5]}}]},
        {"id":"arrow","name":"Navigation3D","active":false,"position":[0,1.2,0],
         "components":[{"type":"Navigation3DBehaviour"}]}]}
    ]})";
    auto result = platform::SceneFile::LoadSceneText(text, "queen");
    // A fatal assertion leaves this function alone, not the calling test, and the handles below
    // keep the values they had.
    ASSERT_TRUE(result.ok) << result.error;
    // The text holds one object of each of these types, so a search by type is unambiguous.
    queen = platform::Scene::FindObjectOfType<Queen>();
    movement = platform::Scene::FindObjectOfType<Movement>();
    helper = platform::Scene::FindObjectOfType<Helper>();
    capacityPrefab = platform::Scene::Find("CapacityFull");
    RunFrames(1);
  }

  // A biteable cell (activated, full) at world (x, 0, z).
  Cell& MakeCell(float x, float z, float health = 2, bool activated = true) {
    platform::GameObject& o = platform::Scene::CreateObject("Cell");
    o.SetTag("Cell");
    o.SetLayer(platform::LayerMask::NameToLayer("Cell"));
    o.transform().SetPosition({x, 0, z});
    auto* box = o.AddComponent<platform::BoxCollider>();
    box->isTrigger = true;
    // Raises the box by half its height so that it stands on the ground, y 0 to 0.5, level with
    // the blade box. A cell at z 0.3 covers z 0.05 to 0.55 and so lies under the blades of a queen
    // at the origin.
    box->center = {0, 0.25f, 0};
    box->size = {0.5f, 0.5f, 0.5f};
    auto* cell = o.AddComponent<Cell>();
    // The maximum is set before `Initialize` gets the same number as current health, which is what
    // makes the cell full.
    cell->SetMaxHealth(health);
    cell->Initialize(activated, false, health);
    return *cell;
  }

  // An edible piece at world (x, 0, z); health 1 is eaten by her first bite.
  Piece& MakePiece(float x, float z, float health = 1) {
    platform::GameObject& o = platform::Scene::CreateObject("Piece");
    o.SetTag("ObjectPiece");
    o.SetLayer(platform::LayerMask::NameToLayer("ObjectPiece"));
    o.transform().SetPosition({x, 0, z});
    auto* box = o.AddComponent<platform::BoxCollider>();
    // A trigger, like the cell's box, so a piece is touched without being a solid obstacle. Its
    // centre is left at the default rather than raised as the cell's is.
    box->isTrigger = true;
    box->size = {0.5f, 0.5f, 0.5f};
    auto* piece = o.AddComponent<Piece>();
    // Set before `Initialize`, which is given no health of its own.
    piece->SetMaxHealth(health);
    piece->Initialize();
    return *piece;
  }

  // Counts the pool's live copies of the "CapacityFull" template, which itself stands at y -100,
  // out of the way. `MakeQueen` must have run, since it looks the template up.
  int32_t Dropped() const { return Pool::CountSpawned(capacityPrefab); }
  // Passes `true` to find inactive objects too, because the arrow starts switched off. Without an
  // arrow in the scene the answer is false.
  bool ArrowShown() const {
    auto* arrow = platform::Scene::FindObjectOfType<CpiTemplate::Game::Scripts::Behaviours::Navigation3DBehaviour>(true);
    return arrow && arrow->gameObject().activeSelf();
  }

  // Null until `MakeQueen` fills them. The scene owns the objects, so these must not be deleted,
  // and they no longer hold once the scene is cleared.
  Queen* queen = nullptr;
  Movement* movement = nullptr;
  Helper* helper = nullptr;
  platform::GameObject* capacityPrefab = nullptr;
};

}  // namespace testing_support
