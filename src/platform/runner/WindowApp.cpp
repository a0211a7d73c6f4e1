/*
 * Ties the window, the OpenGL backend, input and audio into one lifetime. Open builds them in
 * order of need, and Close ends with the window, since the GPU objects need its context. Run
 * blocks in a real-time runner, or in a fixed-step one when a screenshot path is given.
 */
#include "platform/runner/WindowApp.h"

#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/loop/Loop.h"
#include "platform/render/GLRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/runner/HeadlessRunner.h"
#include "platform/runner/RealtimeRunner.h"
#include "platform/ui/UiRenderer.h"

namespace platform {

WindowApp::~WindowApp() { Close(); }

bool WindowApp::Open(const WindowOptions& options, std::string& error) {
  if (!window_.Open(options, error)) return false;
  auto backend = std::make_unique<GLRenderBackend>(&window_, window_.offersCompute());
  if (!backend->ok()) {
    error = "the renderer cannot start: " + backend->error();
    window_.Close();
    return false;
  }
  // The raw pointer is taken before the move gives the backend to RenderSystem; non-null, it tells
  // Close there is a backend to drop.
  renderer_ = backend.get();
  RenderSystem::SetBackend(std::move(backend));
  pumpSource_ = Input::AddSource([this] { window_.PumpEvents(); });
  AudioDevice::Open();
  return true;
}

int WindowApp::Run(const WindowRunOptions& o) {
  if (!window_.isOpen()) return 1;
  if (o.screenshot.empty()) {
    RealtimeRunner runner(o.targetFps);
    runner.Run(o.frames, o.seconds);
    return 0;
  }
  // A screenshot run is exact: frames on a fixed step, the last one written.
  const int64_t frames = o.frames > 0 ? o.frames : 1;
  HeadlessRunner runner(o.screenshotStep);
  runner.RunFrames(frames - 1);
  bool written = false;
  // With a limit of 5, four frames have run by now and the fifth is captured. The callback writes
  // to a local, so its answer counts only if it comes during the RunFrames below.
  RenderSystem::RequestScreenshot(o.screenshot, [&written](bool ok) { written = ok; });
  runner.RunFrames(1);
  if (!written) Log::Error("The screenshot " + o.screenshot + " was not written.");
  return written ? 0 : 1;
}

void WindowApp::Close() {
  Input::RemoveSource(pumpSource_);
  pumpSource_ = {};
  if (renderer_) {
    // The UI's and the backend's GPU objects go while the context still exists.
    ui::UiRenderer::Release();
    RenderSystem::SetBackend(nullptr);
    renderer_ = nullptr;
  }
  AudioDevice::Close();
  window_.Close();
}

}  // namespace platform
