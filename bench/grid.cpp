// The grid's hot paths on the largest level (level 7, 1,990 cells): the level start (parse the
// saved string, restore every cell, build the grass), one harvested cell through the grid (saved
// state, blades, progress, checks), 30 worker-target queries on a full and a nearly empty field,
// and a frame of the level's grass draws with one dirty batch, beside a plain copy of the bytes
// that batch's upload sends (512 × 80), its bound.

#include <benchmark/benchmark.h>

#include "Level7World.h"

#include <cstring>
#include <vector>

#include "game/flow/GameController.h"
#include "game/flow/GameLayers.h"
#include "game/state/PlayerData.h"
#include "game/state/PlayerStats.h"
#include "platform/loop/Loop.h"
#include "platform/runner/HeadlessRunner.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/InstanceBatch.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneFile.h"
#include "platform/tasks/TaskRunner.h"
#include "world/grid/GridController.h"

namespace {

using CpiTemplate::Game::Scripts::Behaviours::CellBehaviour;
using CpiTemplate::Game::Scripts::Controllers::GridController;
using Game::Scripts::Models::PlayerData;

using bench_support::Runner;

// A fresh world with the player on level 7 and its pristine string saved.
void PrepareWorld() {
  bench_support::PrepareLevel7World();
}

// Level 7 instantiated and started (its first frame run).
GridController* StartLevel7() {
  platform::GameObject* asset = platform::Resources::Load("Levels/Level_7");
  platform::GameObject* level = platform::Scene::Instantiate(*asset);
  Runner().RunFrames(1);
  return level->GetComponent<GridController>();
}

void BM_Level7Start(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    PrepareWorld();
    platform::GameObject* level = platform::Scene::Instantiate(*platform::Resources::Load("Levels/Level_7"));
    state.ResumeTiming();
    Runner().RunFrames(1);  // the grid's level start runs in its first frame
    benchmark::DoNotOptimize(level->GetComponent<GridController>()->HarvestedCellCount());
  }
  platform::SerialQueue::Shared().WaitIdle();
}
BENCHMARK(BM_Level7Start)->Unit(benchmark::kMillisecond);

void BM_Level7HarvestOneCell(benchmark::State& state) {
  PrepareWorld();
  GridController* grid = StartLevel7();
  std::vector<CellBehaviour*> cells;
  for (const auto& c : grid->Cells()) cells.push_back(c.Get());
  size_t next = 0;
  for (auto _ : state) {
    if (next == cells.size()) {
      state.PauseTiming();
      platform::SerialQueue::Shared().WaitIdle();
      PrepareWorld();
      grid = StartLevel7();
      cells.clear();
      for (const auto& c : grid->Cells()) cells.push_back(c.Get());
      next = 0;
      state.ResumeTiming();
    }
    cells[next++]->SetCurrentHealth(0);
  }
  platform::SerialQueue::Shared().WaitIdle();
}
BENCHMARK(BM_Level7HarvestOneCell)->Unit(benchmark::kMicrosecond);

// Arg 0: the field full (every cell edible); arg 1: nearly empty (the 30 farthest cells left).
void BM_Level7WorkerTargets30(benchmark::State& state) {
  PrepareWorld();
  GridController* grid = StartLevel7();
  const auto& cells = grid->Cells();
  for (size_t i = 0; i < cells.size(); ++i) {
    CellBehaviour* cell = cells[i].Get();
    cell->Activated = true;
    if (state.range(0) == 1 && i + 30 < cells.size()) cell->Harvested = true;
  }
  for (auto _ : state) {
    for (int i = 0; i < 30; ++i) benchmark::DoNotOptimize(grid->GetClosestCellOrPiece());
  }
  platform::SerialQueue::Shared().WaitIdle();
}
BENCHMARK(BM_Level7WorkerTargets30)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One frame of level 7's grass draws (null renderer) after one blade of one batch changed.
void BM_Level7GrassFrameOneDirtyBatch(benchmark::State& state) {
  PrepareWorld();
  GridController* grid = StartLevel7();
  auto* grass = grid->InstancedGrass();
  Runner().RunFrames(1);
  float percent = 0.5f;
  for (auto _ : state) {
    grass->UpdateGrassHeight({600}, percent);
    percent = 1.5f - percent;
    Runner().RunFrames(1);
  }
  state.counters["batches"] = static_cast<double>(grass->BatchCount());
  platform::SerialQueue::Shared().WaitIdle();
}
BENCHMARK(BM_Level7GrassFrameOneDirtyBatch)->Unit(benchmark::kMicrosecond);

// The bound for re-sending a whole batch: copying its 512 × 80 bytes.
void BM_CopyOneBatchBytes(benchmark::State& state) {
  std::vector<platform::InstanceData> from(platform::DRAW_MESH_INSTANCED_LIMIT), to(platform::DRAW_MESH_INSTANCED_LIMIT);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(platform::InstanceData));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 512 * 80);
}
BENCHMARK(BM_CopyOneBatchBytes);

}  // namespace
