// Level loading: instantiating and initialising the largest level (level 7, 1,990 cells) from its
// loaded asset, and the whole start-up from the main scene to the first frame with level 1 up.

#include <benchmark/benchmark.h>

#include "game/flow/GameController.h"
#include "game/flow/GameLayers.h"
#include "game/flow/InGameController.h"
#include "game/state/PlayerData.h"
#include "platform/core/Assets.h"
#include "platform/loop/Loop.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneFile.h"
#include "platform/tasks/MainThread.h"

namespace {

using Game::Scripts::Controllers::GameController;
using Game::Scripts::Controllers::InGameController;

void FreshWorld() {
  platform::Scene::ResetAll();
  platform::Resources::Clear();
  platform::MainThread::Clear();
  platform::Loop::Reset();
  platform::Application::Reset();
  platform::Prefs::Reset();
  Game::Scripts::Models::PlayerData::ResetForTests();
  Game::Scripts::Controllers::GameLayers::Load();
}

const char* kControllers = R"({"objects": [
  {"name": "GameController", "components": [{"type": "GameController"}]},
  {"name": "InGameController", "components": [{"type": "InGameController",
    "fields": {"Levels": ["1","2","3","4","5","6","7","8","9","10","11","12"]}}]}
]})";

// The asset stays loaded (as in the game, where a level's template is read once).
void BM_LoadAndInitializeLevel7(benchmark::State& state) {
  FreshWorld();
  platform::SceneFile::LoadSceneText(kControllers, "bench");
  GameController::Instance()->InitializeGame();
  auto* inGame = InGameController::Instance();
  platform::Resources::Load("Levels/Level_7");
  for (auto _ : state) {
    inGame->Initialize(7, {}, false);
    benchmark::DoNotOptimize(inGame->CurrentLevel.Get());
    state.PauseTiming();
    inGame->Dispose();
    platform::Scene::ProcessDestroyQueue();
    state.ResumeTiming();
  }
  state.counters["cells"] = 1990;
  FreshWorld();
}
BENCHMARK(BM_LoadAndInitializeLevel7)->Unit(benchmark::kMillisecond);

// Main scene loaded, the game opened (offline, the GM gate decided) and one frame run.
void BM_StartToFirstFrameWithLevel1(benchmark::State& state) {
  const std::string scene = platform::AssetsDir() + "/scenes/main.json";
  for (auto _ : state) {
    state.PauseTiming();
    FreshWorld();
    state.ResumeTiming();
    platform::SceneFile::LoadScene(scene);
    GameController::Instance()->InitializeGame();
    platform::Loop::RunFrame(0.02);
    benchmark::DoNotOptimize(InGameController::Instance()->CurrentLevel.Get());
  }
  FreshWorld();
}
BENCHMARK(BM_StartToFirstFrameWithLevel1)->Unit(benchmark::kMillisecond);

}  // namespace
