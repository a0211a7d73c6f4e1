// The program from its start to the end of its first frame with level 1 up (and its quit), as a
// player starts it: the built colony executable on a fresh data folder, headless and, where a
// display is set (a desktop or Xvfb with Mesa), in the window.

#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/ColonyRun.h"
#include "support/TempDir.h"

namespace {

void StartToFirstFrame(benchmark::State& state, bool headless) {
  if (!headless && !std::getenv("DISPLAY")) {
    state.SkipWithError("no display: run under a desktop or xvfb-run");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    testing_support::TempDir dir;
    std::vector<std::string> args = {"--frames", "1", "--data-dir", dir.Path().string()};
    if (headless) args.insert(args.begin(), "--headless");
    state.ResumeTiming();
    const pid_t pid = testing_support::StartColony(args);
    int status = -1;
    if (pid <= 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("colony did not run to its first frame");
      return;
    }
  }
}

void BM_ProgramStartToFirstFrameHeadless(benchmark::State& state) { StartToFirstFrame(state, true); }
BENCHMARK(BM_ProgramStartToFirstFrameHeadless)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProgramStartToFirstFrameWindow(benchmark::State& state) { StartToFirstFrame(state, false); }
BENCHMARK(BM_ProgramStartToFirstFrameWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
