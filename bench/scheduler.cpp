// The per-frame cost of the routine scheduler and of raising events: many live routines resumed
// every frame (plain and through the keyed-routine service), and one event with many handlers.
// Each reports its time per routine or per handler.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "framework/timers/CoroutineController.h"
#include "platform/core/Event.h"
#include "platform/core/Time.h"
#include "platform/routines/Scheduler.h"
#include "platform/scene/Scene.h"

namespace {

int64_t gSteps = 0;

platform::Routine EveryFrame() {
  for (;;) {
    ++gSteps;
    co_yield platform::NextFrame();
  }
}

void ResetWorld() {
  platform::Scene::ResetAll();
  platform::Time::Reset();
  gSteps = 0;
}

// One frame of the routine phase: the clock advances, then every due routine resumes.
void RoutineFrame() {
  platform::Time::BeginFrame(0.02);
  platform::Scheduler::RunRoutinePhase();
}

void PerItem(benchmark::State& state, int64_t itemsPerIteration, const char* counter) {
  state.SetItemsProcessed(state.iterations() * itemsPerIteration);
  state.counters[counter] = benchmark::Counter(static_cast<double>(state.iterations() * itemsPerIteration),
                                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_RoutinesResumedPerFrame(benchmark::State& state) {
  const int64_t n = state.range(0);
  ResetWorld();
  for (int64_t i = 0; i < n; ++i) platform::Scheduler::Start(EveryFrame());
  for (auto _ : state) RoutineFrame();
  if (gSteps < n * static_cast<int64_t>(state.iterations())) state.SkipWithError("not every routine resumed");
  PerItem(state, n, "time_per_routine");
  ResetWorld();
}
BENCHMARK(BM_RoutinesResumedPerFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_KeyedRoutinesResumedPerFrame(benchmark::State& state) {
  const int64_t n = state.range(0);
  ResetWorld();
  for (int64_t i = 0; i < n; ++i)
    ZorbitCoroutine::CoroutineController::StartCoroutine(EveryFrame(), "routine " + std::to_string(i));
  RoutineFrame();  // the keyed routines' empty first frame
  gSteps = 0;
  for (auto _ : state) RoutineFrame();
  if (gSteps < n * static_cast<int64_t>(state.iterations())) state.SkipWithError("not every routine resumed");
  PerItem(state, n, "time_per_routine");
  ResetWorld();
}
BENCHMARK(BM_KeyedRoutinesResumedPerFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_EventRaisedToSubscribers(benchmark::State& state) {
  const int64_t n = state.range(0);
  platform::Event<int32_t> event;
  int64_t sum = 0;
  for (int64_t i = 0; i < n; ++i) event.Subscribe([&sum](int32_t v) { sum += v; });
  for (auto _ : state) {
    event.Raise(1);
    benchmark::DoNotOptimize(sum);
  }
  if (sum != n * static_cast<int64_t>(state.iterations())) state.SkipWithError("not every handler ran");
  PerItem(state, n, "time_per_handler");
}
BENCHMARK(BM_EventRaisedToSubscribers)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
