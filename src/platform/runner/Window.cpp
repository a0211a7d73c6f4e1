/*
 * Opens an SDL window with an OpenGL core context, preferring 4.3 and falling back to 3.3, and
 * connects it to the rest of the platform. Open must succeed first; after that the loop pumps
 * events, which go to the listeners and then to Input, and swaps buffers. Size and DPI are pushed
 * to Screen on opening and on every pump. Close undoes Open, also for an Open that fails after the
 * window exists.
 */
#include "platform/runner/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/loop/Loop.h"

namespace platform {
namespace {
// Set only when Open succeeds, and cleared by Close only if it still names the window being
// closed.
Window* g_current = nullptr;
}

Window* Window::current() { return g_current; }

Window::ContextChoice Window::ChooseContext(const char* requested) {
  // Only the exact text 3.3 skips the 4.3 attempt; null or any other value tries it. The reason is
  // logged only when a 3.3 context is what results.
  if (requested && std::string(requested) == "3.3") return {false, "COLONY_GL_VERSION=3.3"};
  return {true, "no OpenGL 4.3 core context"};
}

Window::~Window() { Close(); }

bool Window::Open(const WindowOptions& options, std::string& error) {
  // A repeated Open keeps the existing window and ignores the new options.
  if (window_) return true;
  // Mouse and touch stay separate streams; Input merges them itself.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no display for a window (") + SDL_GetError() + ")";
    return false;
  }
  // With no display SDL falls back to drawing off screen, which nobody could see: that counts as
  // no display, unless asked for by name (SDL_VIDEODRIVER=offscreen).
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(requested && driver == requested)) {
    error = "no display for a window (no X11 or Wayland display found)";
    // SDL counts subsystem starts, so each failure after the init gives its start back. Close does
    // this only when a window exists, hence the explicit call here.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(options.width, 1), std::max(options.height, 1),
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error = std::string("the window cannot be created (") + SDL_GetError() + ")";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  // 4.3 core brings compute and GPU buffers; everything else draws on 3.3.
  const ContextChoice choice = ChooseContext(std::getenv("COLONY_GL_VERSION"));
  if (choice.tryCompute) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    context_ = SDL_GL_CreateContext(window_);
  }
  // epoxy reports major times ten plus minor, so 4.3 reads as 43. A context below that is dropped,
  // and the null pointer leads into the 3.3 attempt.
  if (context_ && epoxy_gl_version() < 43) {
    SDL_GL_DeleteContext(context_);
    context_ = nullptr;
  }
  // Decided before the fallback, which reuses context_ for a context without compute.
  compute_ = context_ != nullptr;
  if (context_) {
    Log::Info("OpenGL 4.3 core context: compute available.");
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    context_ = SDL_GL_CreateContext(window_);
    if (context_)
      Log::Info(std::string("OpenGL 3.3 core context: no compute (") + choice.reason + ").");
  }
  if (!context_) {
    error = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
    // The error text is built first, because the SDL calls in Close could replace the message
    // SDL_GetError returns.
    Close();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is needed; the context offers " + std::to_string(epoxy_gl_version() / 10) + "." +
            std::to_string(epoxy_gl_version() % 10);
    Close();
    return false;
  }
  // Remembering the applied interval lets Swap call SDL only when the application's count changes
  // between zero and above zero.
  vsyncApplied_ = options.vsync ? 1 : 0;
  SDL_GL_SetSwapInterval(vsyncApplied_);
  Application::SetVSyncCount(vsyncApplied_);
  g_current = this;
  UpdateScreen();
  Log::Info(std::string("Window ") + std::to_string(Screen::width()) + " x " + std::to_string(Screen::height()) +
            " on " + SDL_GetCurrentVideoDriver() + ", OpenGL " +
            reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", " +
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return true;
}

void Window::Close() {
  // The context goes before its window, and the subsystems last. Cleared pointers make a second
  // Close, such as the destructor's, do nothing more.
  if (context_) SDL_GL_DeleteContext(context_);
  context_ = nullptr;
  if (window_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  if (g_current == this) g_current = nullptr;
}

void Window::DrawableSize(int& width, int& height) const {
  // Leaves both outputs untouched without a window, so callers preset them, as UpdateScreen does
  // with 0.
  if (!window_) return;
  SDL_GL_GetDrawableSize(window_, &width, &height);
}

void Window::Swap() {
  if (!window_) return;
  // The application's vsync count: SDL waits for one blank at most.
  const int vsync = Application::vSyncCount() > 0 ? 1 : 0;
  if (vsync != vsyncApplied_) {
    vsyncApplied_ = vsync;
    SDL_GL_SetSwapInterval(vsync);
  }
  SDL_GL_SwapWindow(window_);
}

void Window::UpdateScreen() {
  int w = 0, h = 0;
  DrawableSize(w, h);
  Screen::SetSize(w, h);
  float dpi = 0;
  int display = SDL_GetWindowDisplayIndex(window_);
  // Falls back to 96 when the display is unknown, the query fails or the value is not positive;
  // the negated test also catches NaN.
  if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || !(dpi > 0)) dpi = 96;
  Screen::SetDpi(dpi);
}

void Window::PumpEvents() {
  if (!window_) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    listeners_.Raise(e);
    // Screen already holds the new size when Input receives the resize event.
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreen();
    Input::ProcessEvent(e);
  }
  // Also every frame: the window may have moved to another display, or a test reset the screen.
  UpdateScreen();
  if (Cursor::visible() != cursorVisible_) {
    cursorVisible_ = Cursor::visible();
    SDL_ShowCursor(cursorVisible_ ? SDL_ENABLE : SDL_DISABLE);
  }
}

}  // namespace platform
