// The GPU grass's CPU cost per frame on the null renderer: the counter and argument resets, the
// world bounds, the dispatch and the queued indirect draw of one GrassBehaviour (one blade of one
// segment per point), at 1,000 and 100,000 points. The blades live on the GPU, so the cost should
// not grow with the points; the refresh is pushed out of the measured frames.

#include <benchmark/benchmark.h>

#include "platform/render/MeshRenderer.h"
#include "platform/runner/HeadlessRunner.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "world/grass/GrassBehaviour.h"

namespace {

using CpiTemplate::Game::Scripts::Behaviours::Grass::GrassBehaviour;

void BM_ComputeGrassFrame(benchmark::State& state) {
  platform::Scene::ResetAll();
  const auto points = static_cast<int>(state.range(0));
  auto& object = platform::Scene::CreateObject("Grass");
  object.AddComponent<platform::MeshFilter>();
  auto* grass = object.AddComponent<GrassBehaviour>();
  grass->_refreshGrassInterval = 1e9f;
  for (int i = 0; i < points; ++i) {
    grass->positions.push_back({static_cast<float>(i % 300) * 0.1f, 0, static_cast<float>(i / 300) * 0.1f});
    grass->normals.push_back({0, 1, 0});
    grass->colors.push_back({0.2f, 0.7f, 0.3f, 1});
    grass->length.push_back({1, 1});
    grass->indicies.push_back(i);
  }
  grass->SetUVs(grass->length);
  grass->Initialize();
  platform::HeadlessRunner runner(0.02);
  runner.RunFrames(2);
  for (auto _ : state) runner.RunFrames(1);
  state.counters["points"] = points;
  platform::Scene::ResetAll();
}
BENCHMARK(BM_ComputeGrassFrame)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
