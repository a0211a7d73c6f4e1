#pragma once
// The window: SDL2 with an OpenGL 4.3 core context (compute), else 3.3 core, (loaded through libepoxy), 720 × 1280
// by default (a phone held upright), resizable. Its event pump feeds every SDL event first to the
// listeners (the UI may look at raw events) and then to Input, and keeps Screen's size and dpi
// up to date.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/render/RenderSurface.h"

struct SDL_Window;
union SDL_Event;

namespace platform {

struct WindowOptions {
  int32_t width = 720;
  int32_t height = 1280;
  std::string title;
  bool vsync = true;
};

class Window : public RenderSurface {
 public:
  Window() = default;
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window. False, with `error` saying why, when there is no display or no OpenGL 3.3 (4.3 is asked for first).
  bool Open(const WindowOptions& options, std::string& error);
  void Close();
  bool isOpen() const { return window_ != nullptr; }

  SDL_Window* sdlWindow() const { return window_; }
  // Whether the context was made as 4.3 core (compute and GPU buffers). A 3.3 request may still
  // get a newer context; its renderer keeps to 3.3 all the same.
  bool offersCompute() const { return compute_; }
  void* glContext() const { return context_; }
  void DrawableSize(int& width, int& height) const override;
  void Swap() override;

  // Reads every pending SDL event.
  void PumpEvents();
  EventToken AddEventListener(std::function<void(const SDL_Event&)> listener) {
    return listeners_.Subscribe(std::move(listener));
  }
  void RemoveEventListener(EventToken token) { listeners_.Unsubscribe(token); }

  // The open window, if any.
  static Window* current();

  // Whether to ask for a 4.3 context first, from the COLONY_GL_VERSION variable ("3.3" forces
  // 3.3), and the reason logged when 3.3 is what the window gets.
  struct ContextChoice {
    bool tryCompute;
    const char* reason;
  };
  static ContextChoice ChooseContext(const char* requested);

 private:
  void UpdateScreen();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool cursorVisible_ = true;
  bool compute_ = false;
  int vsyncApplied_ = 1;
  Event<const SDL_Event&> listeners_;
};

}  // namespace platform
