// Rendering costs: a frame of the grass field (2,000 instanced blades, the ground, a lit box) in
// the window on Mesa's software OpenGL at 720 x 1280, and the cost of re-sending one batch of 512
// instances (80 bytes each), against a plain copy of the same bytes, the bound for that upload.
// The window benchmarks skip (with a message) when no display can be opened: run them under
// xvfb-run -a -s "-screen 0 1024x1400x24".

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/input/Screen.h"
#include "platform/loop/Loop.h"
#include "platform/render/GLRenderBackend.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "platform/runner/WindowApp.h"
#include "platform/scene/Scene.h"
#include "support/RenderCheckScene.h"
#include "world/grass/GrassShader.h"

namespace {

using namespace platform;

// The window, opened once on first use; null (and the benchmark marked skipped) when there is
// no display.
WindowApp* WindowOrSkip(benchmark::State& state) {
  static std::unique_ptr<WindowApp> app;
  static std::string why;
  static bool tried = false;
  if (!tried) {
    tried = true;
    app = std::make_unique<WindowApp>();
    WindowOptions options;
    options.vsync = false;
    if (!app->Open(options, why)) app.reset();
  }
  if (!app) state.SkipWithError(("no display: " + why).c_str());
  return app.get();
}

std::vector<Matrix4x4> Matrices(int n) {
  std::vector<Matrix4x4> m;
  for (int i = 0; i < n; ++i)
    m.push_back(Matrix4x4::TRS({static_cast<float>(i % 40) * 0.1f, 0, static_cast<float>(i / 40) * 0.1f},
                               Quaternion::Euler(0, static_cast<float>(i), 0), {1, 0.7f, 1}));
  return m;
}

// Writing all 512 slots of a batch (what a full re-send has to prepare).
void BM_InstanceBatchFill512(benchmark::State& state) {
  InstanceBatch batch;
  batch.SetCount(DRAW_MESH_INSTANCED_LIMIT);
  const auto matrices = Matrices(DRAW_MESH_INSTANCED_LIMIT);
  for (auto _ : state) {
    for (int i = 0; i < DRAW_MESH_INSTANCED_LIMIT; ++i) batch.Set(i, matrices[static_cast<size_t>(i)], {0.3f, 0.8f, 0.2f, 1});
    benchmark::DoNotOptimize(batch.TakeDirtyRange());
  }
  state.SetBytesProcessed(state.iterations() * DRAW_MESH_INSTANCED_LIMIT * static_cast<int64_t>(sizeof(InstanceData)));
}
BENCHMARK(BM_InstanceBatchFill512);

// The physical bound of a batch upload: copying its 40,960 bytes.
void BM_CopyBatchBytes(benchmark::State& state) {
  std::vector<InstanceData> from(DRAW_MESH_INSTANCED_LIMIT), to(DRAW_MESH_INSTANCED_LIMIT);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(InstanceData));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * DRAW_MESH_INSTANCED_LIMIT * static_cast<int64_t>(sizeof(InstanceData)));
}
BENCHMARK(BM_CopyBatchBytes);

// One frame of the field with the null renderer: what the frame costs the CPU before any drawing.
void BM_GrassFieldFrameNull(benchmark::State& state) {
  Scene::ResetAll();
  testing_support::RenderCheckScene::Build(testing_support::RenderCheckScene::kBlades, World::Grass::GrassShader::Kind());
  for (auto _ : state) Loop::RunFrame(1.0 / 60);
  state.counters["drawCalls"] = RenderSystem::lastFrameStats().drawCalls;
  Scene::ResetAll();
}
BENCHMARK(BM_GrassFieldFrameNull)->Unit(benchmark::kMicrosecond);

// One whole frame of the field in the window, waiting for the software renderer to finish it.
void BM_GrassFieldFrameSoftwareGL(benchmark::State& state) {
  WindowApp* app = WindowOrSkip(state);
  if (!app) return;
  Scene::ResetAll();
  testing_support::RenderCheckScene::Build(testing_support::RenderCheckScene::kBlades, World::Grass::GrassShader::Kind());
  for (auto _ : state) {
    Loop::RunFrame(1.0 / 60);
    app->renderer()->Finish();
  }
  state.counters["instancedCalls"] = RenderSystem::lastFrameStats().instancedDrawCalls;
  state.counters["width"] = Screen::width();
  state.counters["height"] = Screen::height();
  Scene::ResetAll();
}
BENCHMARK(BM_GrassFieldFrameSoftwareGL)->Unit(benchmark::kMillisecond);

// Re-sending one batch of 512 instances to OpenGL: every slot changed and sent to the batch's
// buffer (the CPU side of a full re-upload; compare with BM_CopyBatchBytes).
void BM_ReuploadBatch512GL(benchmark::State& state) {
  WindowApp* app = WindowOrSkip(state);
  if (!app) return;
  InstanceBatch batch;
  batch.SetCount(DRAW_MESH_INSTANCED_LIMIT);
  const auto matrices = Matrices(DRAW_MESH_INSTANCED_LIMIT);
  batch.SetMatrices(matrices.data(), DRAW_MESH_INSTANCED_LIMIT);
  GLRenderBackend& gl = *app->renderer();
  gl.UploadBatch(batch, batch.TakeDirtyRange());  // the buffer exists from here on
  const uint64_t before = gl.uploadedInstanceBytes();
  for (auto _ : state) {
    batch.MarkAllDirty();
    gl.UploadBatch(batch, batch.TakeDirtyRange());
  }
  gl.Finish();
  state.SetBytesProcessed(static_cast<int64_t>(gl.uploadedInstanceBytes() - before));
}
BENCHMARK(BM_ReuploadBatch512GL);

}  // namespace
