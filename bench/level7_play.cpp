// The whole game on level 7 headless (see Level7Play.h).
// BM_Level7PlayFrame: one frame, split into the physics steps, the navigation phase (agents'
// moves, with the tweens that share its phase) and the rest, the game logic; per frame and per
// working ant. BM_Level7TenMinutes: 10 minutes of game time on the fixed step, and how many
// times faster than real time that ran.

#include <benchmark/benchmark.h>

#include <chrono>

#include "Level7Play.h"

namespace {

using namespace bench_support;
using Game::Scripts::Models::PlayerData;

void BM_Level7PlayFrame(benchmark::State& state) {
  World& w = Level7();
  if (!w.level) {
    state.SkipWithError(w.error.c_str());
    return;
  }
  MeasureFrames(state, w, [] {});
}
BENCHMARK(BM_Level7PlayFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// Ten minutes of game time at the fixed step of 0.02 s.
void BM_Level7TenMinutes(benchmark::State& state) {
  World& w = Level7();
  if (!w.level) {
    state.SkipWithError(w.error.c_str());
    return;
  }
  constexpr int kFrames = 10 * 60 * 50;
  double wall = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    for (int i = 0; i < kFrames; ++i) Cycle(w);
    wall += std::chrono::duration<double>(Clock::now() - start).count();
  }
  state.counters["speedup_x"] = 600.0 * static_cast<double>(state.iterations()) / wall;
}
BENCHMARK(BM_Level7TenMinutes)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
