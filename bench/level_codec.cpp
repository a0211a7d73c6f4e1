// The level-string codec on the longest shipped level string (level 7 of the 12-level lists),
// beside a plain copy of the same bytes: the copy is the floor any reader or writer pays.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "game/level_codec/LevelData.h"
#include "platform/core/Assets.h"
#include "platform/tasks/MainThread.h"
#include "platform/tasks/TaskRunner.h"

namespace {

using CpiTemplate::Game::Scripts::Models::LevelData;

// Read and parsed once, on the first call, and the static copy is handed out by reference
// afterwards, so file and JSON work is done before any timing loop starts. Index 6 is level 7,
// counting from zero. A file that can't be opened ends the whole process with status 1, not just
// one benchmark.
const std::string& LongestLevelString() {
  static const std::string text = [] {
    std::ifstream in(platform::AssetsDir() + "/levels/default_strings.json");
    if (!in) {
      std::fprintf(stderr, "bench_level_codec: assets/levels/default_strings.json is missing\n");
      std::exit(1);
    }
    auto json = nlohmann::json::parse(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    return json.at("DefaultLevelData15").at(6).get<std::string>();
  }();
  return text;
}

void BM_PlainCopy(benchmark::State& state) {
  const std::string& text = LongestLevelString();
  std::string copy;
  // Reserved ahead so that assigning a text that fits this capacity never allocates inside the
  // loop.
  copy.reserve(LevelData::kTextBufferCapacity);
  for (auto _ : state) {
    copy.assign(text);
    benchmark::DoNotOptimize(copy.data());
    // Makes the compiler treat the copied bytes as read, so the copy can't be dropped as a dead
    // store.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PlainCopy);

void BM_ParseLevelData(benchmark::State& state) {
  const std::string& text = LongestLevelString();
  // One object takes every parse, so from the second iteration on it already holds the level.
  LevelData data;
  for (auto _ : state) {
    bool ok = static_cast<bool>(data.ParseLevelData(text));
    benchmark::DoNotOptimize(ok);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseLevelData);

void BM_BuildLevelString(benchmark::State& state) {
  const std::string& text = LongestLevelString();
  LevelData data;
  data.ParseLevelData(text);
  for (auto _ : state) {
    std::string built = data.BuildLevelString();
    benchmark::DoNotOptimize(built.data());
  }
  // Counts the source text's bytes, not the built string's, so the rate divides by the same size
  // as the plain copy's.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_BuildLevelString);

// A whole save: snapshot on this thread, build on the background queue, delivery here.
void BM_BackgroundBuildRoundTrip(benchmark::State& state) {
  const std::string& text = LongestLevelString();
  LevelData data;
  data.ParseLevelData(text);
  size_t delivered = 0;
  data.LevelDataBuildCompleted.Subscribe([&](const std::string& level, const std::string&) { delivered += level.size(); });
  for (auto _ : state) {
    data.BuildLevelData();
    // The wait has to come before the drain: draining while the build still runs could find
    // nothing to deliver and push that work into the next iteration.
    platform::SerialQueue::Shared().WaitIdle();
    platform::MainThread::Drain();
  }
  benchmark::DoNotOptimize(delivered);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_BackgroundBuildRoundTrip);

}  // namespace
