#pragma once
// The renderer: each frame's render phase collects the enabled mesh renderers, the queued
// Graphics calls and the live particles, hands them to the backend (OpenGL in the window, null
// headless), draws the overlays (the UI) and presents. It installs itself into the loop on first
// use, so headless scenes render (and count) with no set-up.
//
// Per frame: the sky, opaque mesh renderers in enable order, queued opaque draws, then
// transparent renderers and draws back to front, then particles; then EndScene, the overlays,
// a requested screenshot, Present.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/render/RenderBackend.h"

namespace platform {

struct RenderStats {
  int64_t frame = 0;              // frames rendered
  int32_t drawCalls = 0;          // every draw call (single and instanced)
  int32_t instancedDrawCalls = 0;
  int64_t instances = 0;          // instances drawn by instanced calls
  int64_t uploadedInstances = 0;  // instance slots re-sent this frame
  int32_t particleDrawCalls = 0;  // of the instanced calls, those drawing particles
  int32_t skipped = 0;            // renderers or calls skipped (undrawable mesh, no material)
};

// One draw of the last frame, for tests.
struct DrawRecord {
  std::string mesh;
  std::string material;
  ShaderKind shader = ShaderKind::Lit;
  bool instanced = false;
  int32_t instances = 0;
  int32_t uploaded = 0;
  bool transparent = false;
};

// What an overlay (the UI) gets after the 3D pass.
struct OverlayContext {
  int32_t width = 0, height = 0;  // drawable pixels
  bool hasGraphics = false;       // false headless: lay out, but there is nothing to draw into
};

class RenderSystem {
 public:
  // Replaces the backend (null when given null). The window installs the OpenGL one.
  static void SetBackend(std::unique_ptr<RenderBackend> backend);
  static RenderBackend& backend();
  static bool hasGraphics();  // a backend that draws pixels

  // Overlays run in the order added, after the 3D pass of every frame.
  static EventToken AddOverlay(std::function<void(const OverlayContext&)> draw);
  static void RemoveOverlay(EventToken token);

  // Writes the next rendered frame (with overlays) as a PNG. The callback, if any, gets whether it
  // was written; headless there are no pixels, so it fails with a log line.
  static void RequestScreenshot(std::string path, std::function<void(bool)> done = {});

  // Renders one frame now (the loop calls this in its render phase).
  static void RenderFrame();

  static const RenderStats& lastFrameStats();
  static const std::vector<DrawRecord>& lastFrameDraws();
  // The GPU buffer, dispatch, barrier and indirect-draw calls of the last frame, in order: from
  // the end of the frame before to the end of its render.
  static const std::vector<GpuCallRecord>& lastFrameGpuCalls();
  // Journals one such call (the compute classes call it).
  static void RecordGpuCall(GpuCallRecord call);

  // Installs the render and camera-director hooks into the loop (once per process).
  static void EnsureInstalled();
};

}  // namespace platform
