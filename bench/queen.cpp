// The queen cutting through the largest level (level 7, 1,990 cells, all switched on): her logic
// of one physics step (the idle test, wall, cell and ground rays, the step distance, the turn and
// the shader value) beside the physics step itself (transform sync, trigger pairs and their
// callbacks, which start her bites), and a whole frame of both with the bites and hand-offs.

#include <benchmark/benchmark.h>

#include "Level7World.h"

#include <string>

#include "ants/input/InputController.h"
#include "ants/queen/QueenAntBehaviour.h"
#include "ants/queen/QueenAntMovementBehaviour.h"
#include "game/GameContent.h"
#include "game/economy/CooldownController.h"
#include "game/flow/GameController.h"
#include "game/flow/GameLayers.h"
#include "game/state/PlayerData.h"
#include "game/state/PlayerStats.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/Prefs.h"
#include "platform/runner/HeadlessRunner.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneFile.h"
#include "platform/tasks/TaskRunner.h"
#include "world/grid/GridController.h"

namespace {

using CpiTemplate::Game::Scripts::Behaviours::QueenAntMovementBehaviour;
using CpiTemplate::Game::Scripts::Controllers::GridController;
using CpiTemplate::Game::Scripts::Controllers::InputController;
using Game::Scripts::Models::PlayerData;

using bench_support::Runner;

// Level 7 with every cell switched on, and the queen with her helper at its near edge, walking.
QueenAntMovementBehaviour* PrepareQueenOnLevel7() {
  bench_support::PrepareLevel7World();
  platform::Scene::CreateObject("Cooldowns").AddComponent<CpiTemplate::Game::Scripts::Controllers::CooldownController>();
  platform::GameObject* level = platform::Scene::Instantiate(*platform::Resources::Load("Levels/Level_7"));
  Runner().RunFrames(1);
  for (const auto& ref : level->GetComponent<GridController>()->Cells())
    if (auto* cell = ref.Get()) cell->Initialize(true, false, cell->MaxHealth());
  const std::string text = R"({"objects":[
    {"id":"helper","name":"HelperAnt","components":[{"type":"HelperAntBehaviour","fields":{"_maxObjectCount":1000000}}]},
    {"id":"queen","name":"QueenAnt","layer":"Ant","position":[0,0,-0.5],"components":[
      {"type":"QueenAntBehaviour","fields":{"_biteDelay":0.2,"_helperAnt":{"ref":"helper","type":"HelperAntBehaviour"}}},
      {"type":"QueenAntMovementBehaviour","fields":{"_queenAntBehaviour":{"ref":"queen","type":"QueenAntBehaviour"}}},
      {"type":"QueenAntKnivesBehaviour"},
      {"type":"BoxCollider","fields":{"isTrigger":true,"center":[0,0.25,0.3],"size":[0.4,0.5,0.3]}}],
     "children":[{"name":"Body","layer":"QueenBody",
      "components":[{"type":"BoxCollider","fields":{"center":[0,0.15,0],"size":[0.132,0.3,0.5]}}]}]}]})";
  platform::SceneFile::LoadSceneText(text, "queen");
  Runner().RunFrames(1);
  InputController::IsPressed = true;
  return platform::Scene::FindObjectOfType<QueenAntMovementBehaviour>();
}

// Back to the near edge once she has walked out of the far one.
void KeepInField(QueenAntMovementBehaviour& queen) {
  if (queen.transform().position().z > 25) queen.transform().SetPosition({0, 0, -0.5f});
}

void BM_QueenLogicPerStep(benchmark::State& state) {
  QueenAntMovementBehaviour* queen = PrepareQueenOnLevel7();
  Runner().RunFrames(5);  // into the grass
  platform::Time::SetInFixedStep(true);
  for (auto _ : state) {
    queen->FixedUpdate();
    KeepInField(*queen);
  }
  platform::Time::SetInFixedStep(false);
  benchmark::DoNotOptimize(queen->transform().position());
}
BENCHMARK(BM_QueenLogicPerStep)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepBesideHer(benchmark::State& state) {
  QueenAntMovementBehaviour* queen = PrepareQueenOnLevel7();
  Runner().RunFrames(5);
  float z = -0.5f;
  for (auto _ : state) {
    // Her move of a step in the grass, so the step syncs one moved collider as in play.
    z = z > 25 ? -0.5f : z + 0.015f;
    queen->transform().SetPosition({0, 0, z});
    platform::PhysicsWorld::Get().Step(0.02f);
  }
}
BENCHMARK(BM_PhysicsStepBesideHer)->Unit(benchmark::kMicrosecond);

void BM_QueenCuttingFrame(benchmark::State& state) {
  QueenAntMovementBehaviour* queen = PrepareQueenOnLevel7();
  for (auto _ : state) {
    Runner().RunFrames(1);
    KeepInField(*queen);
  }
  InputController::IsPressed = false;
  platform::SerialQueue::Shared().WaitIdle();
}
BENCHMARK(BM_QueenCuttingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
