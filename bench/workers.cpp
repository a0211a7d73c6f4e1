// Worker ants on the largest level (level 7, 1,990 cells): a headless frame with 40 cycling
// workers made by the level's worker pool (headroom above the purchase cap of 30), beside the
// same frame without workers; and one worker's path query (CalculatePath + SetPath into its
// reused path), the query every walking worker runs each frame, with heap allocations counted.

#include <benchmark/benchmark.h>

#include "Level7World.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>

#include "ants/workers/LevelWorkerAntController.h"
#include "ants/workers/WorkerAntBehaviour.h"
#include "game/GameContent.h"
#include "game/flow/GameController.h"
#include "game/flow/GameLayers.h"
#include "game/flow/LevelBehaviour.h"
#include "game/state/PlayerData.h"
#include "game/state/PlayerStats.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/prefs/Prefs.h"
#include "platform/runner/HeadlessRunner.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneFile.h"
#include "platform/tasks/TaskRunner.h"
#include "world/grid/GridController.h"

namespace {
std::atomic<int64_t> g_allocations{0};
}

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using CpiTemplate::Game::Scripts::Behaviours::WorkerAntBehaviour;
using CpiTemplate::Game::Scripts::Controllers::GridController;
using Game::Scripts::Behaviours::LevelBehaviour;
using Game::Scripts::Models::PlayerData;

using bench_support::Runner;

// Level 7 with every cell switched on, its mesh built, the spawn base and `workers` workers.
LevelBehaviour* PrepareLevel7(int workers) {
  platform::SerialQueue::Shared().WaitIdle();
  bench_support::PrepareLevel7World();
  const std::string text = R"({"objects":[
    {"name":"EconomyController","components":[{"type":"EconomyController"}]},
    {"name":"GrassController","components":[{"type":"GrassController"}]},
    {"name":"Ground","layer":"Ground","components":[{"type":"BoxCollider","fields":{"center":[0,-0.5,0],"size":[200,1,200]}}]},
    {"name":"SpawnBase","position":[8,0,-9],"components":[{"type":"SpawnBaseBehaviour","fields":{
      "_baseMovementTemplate":{"asset":"Prefabs/WorkerBasePaths"}}}]}]})";
  platform::SceneFile::LoadSceneText(text, "base");
  platform::GameObject* object = platform::Scene::Instantiate(*platform::Resources::Load("Levels/Level_7"));
  Runner().RunFrames(1);
  for (const auto& ref : object->GetComponent<GridController>()->Cells())
    if (auto* cell = ref.Get()) cell->Initialize(true, false, cell->MaxHealth());
  object->GetComponent<platform::NavMeshSurface>()->BuildNavMesh();
  auto* level = object->GetComponent<LevelBehaviour>();
  for (int i = 0; i < workers; ++i) level->WorkerAntController->InitializeWorkerAnt();
  Runner().RunFrames(400);  // out of the base and onto the field
  return level;
}

// Mean wall time of one headless frame, in microseconds, over `frames` frames.
double MeanFrameMicros(int frames) {
  const auto start = std::chrono::steady_clock::now();
  Runner().RunFrames(frames);
  const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / frames;
}

// Allocations per path query (CalculatePath + SetPath into a reused path) of every walking
// worker towards its target, after one warm-up query each.
double AllocationsPerPathQuery(LevelBehaviour* level) {
  int64_t allocations = 0, queries = 0;
  platform::NavMeshPath path;
  for (const auto& ref : level->WorkerAntController->UsedWorkerAnts()) {
    WorkerAntBehaviour* worker = ref.Get();
    platform::NavMeshAgent* agent = worker ? worker->Agent() : nullptr;
    auto* cell = worker ? worker->CellTarget() : nullptr;
    if (!agent || !cell || !agent->enabled() || !agent->isOnNavMesh()) continue;
    const platform::Vector3 target = cell->transform().position();
    agent->CalculatePath(target, path);
    agent->SetPath(path);
    const int64_t before = g_allocations.load();
    for (int i = 0; i < 10; ++i) {
      agent->CalculatePath(target, path);
      agent->SetPath(path);
    }
    allocations += g_allocations.load() - before;
    queries += 10;
  }
  return queries ? static_cast<double>(allocations) / static_cast<double>(queries) : 0.0;
}

void FrameBench(benchmark::State& state, int workers) {
  LevelBehaviour* level = PrepareLevel7(workers);
  int64_t allocations = 0, frames = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const int64_t before = g_allocations.load();
    Runner().RunFrames(1);
    allocations += g_allocations.load() - before;
    ++frames;
  }
  const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  if (workers > 0) {
    state.counters["allocs/path_query"] = AllocationsPerPathQuery(level);
    // The workers' share of the frame: this frame minus the same level's frame without workers.
    const double withWorkers = spent.count() / static_cast<double>(frames ? frames : 1);
    platform::SerialQueue::Shared().WaitIdle();
    PrepareLevel7(0);
    const double without = MeanFrameMicros(500);
    state.counters["frame_us"] = withWorkers;
    state.counters["frame_without_us"] = without;
    state.counters["us/worker"] = (withWorkers - without) / workers;
  }
  platform::SerialQueue::Shared().WaitIdle();
}

void BM_FrameWithoutWorkers(benchmark::State& state) { FrameBench(state, 0); }
BENCHMARK(BM_FrameWithoutWorkers)->Unit(benchmark::kMicrosecond);

void BM_FrameWith40Workers(benchmark::State& state) { FrameBench(state, 40); }
BENCHMARK(BM_FrameWith40Workers)->Unit(benchmark::kMicrosecond);

// One walking worker's query towards a far cell into its reused path; allocations after the
// first call.
void BM_WorkerPathQuery(benchmark::State& state) {
  LevelBehaviour* level = PrepareLevel7(1);
  WorkerAntBehaviour* worker = level->WorkerAntController->UsedWorkerAnts().front().Get();
  platform::NavMeshAgent* agent = worker->Agent();
  agent->SetEnabled(true);
  platform::NavMeshPath path;
  const platform::Vector3 target{6, 0, 25};
  agent->CalculatePath(target, path);
  agent->SetPath(path);
  int64_t allocations = 0;
  for (auto _ : state) {
    const int64_t before = g_allocations.load();
    agent->CalculatePath(target, path);
    agent->SetPath(path);
    allocations += g_allocations.load() - before;
  }
  state.counters["allocs/query"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["corners"] = static_cast<double>(path.corners().size());
  platform::SerialQueue::Shared().WaitIdle();
}
BENCHMARK(BM_WorkerPathQuery)->Unit(benchmark::kMicrosecond);

}  // namespace
