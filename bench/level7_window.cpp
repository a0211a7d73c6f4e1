// The whole game on level 7 (see Level7Play.h) in the window at 720 x 1280, on Mesa's software
// OpenGL under Xvfb: one frame with the renderer waited for, split into the game logic, the draw
// submission and the rest. Skips (with a message) when no display can be opened: run it under
// xvfb-run -a -s "-screen 0 1024x1400x24".

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Level7Play.h"
#include "platform/input/Screen.h"
#include "platform/render/GLRenderBackend.h"
#include "platform/runner/WindowApp.h"

namespace {

using namespace bench_support;

void BM_Level7WindowFrame(benchmark::State& state) {
  // The window opens before the world, as in the program; the phase clocks open before both.
  static std::unique_ptr<platform::WindowApp> app;
  static std::string why;
  static const bool opened = [] {
    Physics();
    Navigation();
    Render();
    app = std::make_unique<platform::WindowApp>();
    platform::WindowOptions options;
    options.vsync = false;
    return app->Open(options, why);
  }();
  if (!opened) {
    state.SkipWithError(("no display: " + why).c_str());
    return;
  }
  World& w = Level7();
  if (!w.level) {
    state.SkipWithError(w.error.c_str());
    return;
  }
  MeasureFrames(state, w, [] { app->renderer()->Finish(); });
  state.counters["width"] = platform::Screen::width();
  state.counters["height"] = platform::Screen::height();
}
BENCHMARK(BM_Level7WindowFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
