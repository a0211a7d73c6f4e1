#pragma once
// Running the game in its window: opens the window, installs the OpenGL renderer, feeds the
// window's events to Input each frame and opens the audio device; then runs the loop on the
// real clock, or, for a screenshot, a number of frames on a fixed step and writes the last one.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/runner/Window.h"

namespace platform {

class GLRenderBackend;

struct WindowRunOptions {
  int64_t frames = -1;      // stop after this many frames (negative: no limit)
  double seconds = -1;      // stop after this much game time (negative: no limit)
  std::string screenshot;   // write the last frame here and stop (frames default to 1)
  double screenshotStep = 0.02;  // the fixed frame step of a screenshot run
  double targetFps = 60;
};

class WindowApp {
 public:
  WindowApp() = default;
  ~WindowApp();
  WindowApp(const WindowApp&) = delete;
  WindowApp& operator=(const WindowApp&) = delete;

  // False, with `error` saying why (no display, no OpenGL 3.3), when the window cannot open.
  bool Open(const WindowOptions& options, std::string& error);
  // Runs until quit or the limits; returns the process exit code (a failed screenshot is 1).
  int Run(const WindowRunOptions& options);
  void Close();

  Window& window() { return window_; }
  GLRenderBackend* renderer() { return renderer_; }

 private:
  Window window_;
  GLRenderBackend* renderer_ = nullptr;  // owned by RenderSystem
  EventToken pumpSource_;
};

}  // namespace platform
