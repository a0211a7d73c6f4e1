/*
 * Draws the console options in an ImGui context of their own, as an overlay that RenderSystem
 * calls. Each drawn frame feeds in time and mouse, builds the rows from Console::Ordered and hands
 * the draw data to UiRenderer. Edits and presses wait until the rows are done. The window's
 * rectangle is kept between frames, so that TakesPress can answer for the pointer stream without
 * touching ImGui.
 */
#include "platform/console/ConsoleWindow.h"

#include <SDL.h>
#include <imgui.h>

#include <functional>
#include <string>

#include "platform/console/Console.h"
#include "platform/core/NumberText.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/PointerStream.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiFont.h"
#include "platform/ui/UiRenderer.h"

namespace platform {
namespace {

constexpr float kFontSize = 18.0f;

struct WindowState {
  bool installed = false;
  bool visible = false;
  // Created on the first frame that shows the window and kept from then on.
  ImGuiContext* context = nullptr;
  std::string lastError;
  // The window's rectangle as last drawn (its title bar alone when collapsed), in screen
  // pixels, y up; where ImGui takes the mouse.
  Rect rect;
};

WindowState& WS() {
  static auto* s = new WindowState();
  return *s;
}

// Mouse position and buttons in drawable pixels.
void FeedMouse(ImGuiIO& io, int32_t drawableWidth, int32_t drawableHeight) {
  int x = 0, y = 0;
  const uint32_t buttons = SDL_GetMouseState(&x, &y);
  float scaleX = 1, scaleY = 1;
  // SDL reports the mouse in window units, which differ from pixels on high-density displays: in a
  // window 800 wide with a drawable of 1600, x = 100 becomes 200. With no focused window the scale
  // stays 1.
  if (SDL_Window* window = SDL_GetMouseFocus()) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w > 0 && h > 0) {
      scaleX = static_cast<float>(drawableWidth) / static_cast<float>(w);
      scaleY = static_cast<float>(drawableHeight) / static_cast<float>(h);
    }
  }
  io.MousePos = ImVec2(static_cast<float>(x) * scaleX, static_cast<float>(y) * scaleY);
  io.MouseDown[0] = (buttons & SDL_BUTTON_LMASK) != 0;
}

void Report(const std::string& error) {
  // An accepted value doesn't clear an earlier error; the message stays until OK is pressed.
  if (!error.empty()) WS().lastError = error;
}

// What a row asks for runs after the rows are drawn, so an option that registers options does
// not change the list being drawn.
using Pending = std::function<void()>;

template <class T>
void PropertyRow(const ConsoleOption& option, const ConsoleProperty<T>& p, Pending& pending) {
  const char* label = option.displayName().c_str();
  if (!p.set) {
    ImGui::Text("%s: %s", label, option.valueText().c_str());
    return;
  }
  T value = p.get();
  bool changed = false;
  if constexpr (std::is_same_v<T, bool>) {
    changed = ImGui::Checkbox(label, &value);
  } else if constexpr (std::is_same_v<T, int32_t>) {
    // ImGui edits a plain int, so the value passes through a local copy.
    int v = value;
    changed = ImGui::InputInt(label, &v, 1, 10, ImGuiInputTextFlags_EnterReturnsTrue);
    value = v;
  } else if constexpr (std::is_same_v<T, float>) {
    changed = ImGui::DragFloat(label, &value, 0.01f);
  } else {
    ImGui::Text("%s: %s", label, value.c_str());
  }
  // Copies the setter and the value, so the request doesn't depend on the option still being in
  // the list when it runs.
  if (changed) pending = [set = p.set, value] { Report(set(value)); };
}

void DrawOptions() {
  std::string category = "\x01";  // no real category
  bool open = true;
  Pending pending;
  for (const ConsoleOption* option : Console::Ordered()) {
    if (option->label.category != category) {
      category = option->label.category;
      open = category.empty() || ImGui::CollapsingHeader(category.c_str(), ImGuiTreeNodeFlags_DefaultOpen);
    }
    // Rows under a collapsed header are skipped until the category changes.
    if (!open) continue;
    // ImGui identifies widgets by label, so the unique option name keeps rows with equal display
    // names apart.
    ImGui::PushID(option->name.c_str());
    std::visit(
        [&](const auto& k) {
          using K = std::decay_t<decltype(k)>;
          if constexpr (std::is_same_v<K, ConsoleAction>) {
            if (ImGui::Button(option->displayName().c_str())) pending = k.press;
          } else {
            PropertyRow(*option, k, pending);
          }
        },
        option->kind);
    ImGui::PopID();
  }
  // Holds a single request; if two rows asked in one frame, the later would win.
  if (pending) pending();
}

void Draw(const OverlayContext& ctx) {
  WindowState& s = WS();
  // The key is read before the early returns, so it also works while the window is hidden.
  if (Input::GetKeyDown(KeyCode::F1)) s.visible = !s.visible;
  // Cleared while hidden, so no old area lingers.
  if (!s.visible) s.rect = {};
  if (!ctx.hasGraphics || !s.visible || ctx.width <= 0 || ctx.height <= 0) return;
  if (!ui::UiRenderer::Prepare()) return;
  // Remembered here and restored at the end, so other ImGui users find their own context current
  // again.
  ImGuiContext* previous = ImGui::GetCurrentContext();
  if (!s.context) {
    s.context = ImGui::CreateContext(ui::UiFont::Get().atlas());
    ImGui::SetCurrentContext(s.context);
    ImGuiIO& io = ImGui::GetIO();
    // With no ini file, ImGui neither loads nor saves the window's position and size; they last as
    // long as the context.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.FontGlobalScale = kFontSize / ui::UiFont::kBakeSize;
  }
  ImGui::SetCurrentContext(s.context);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(ctx.width), static_cast<float>(ctx.height));
  const float dt = Time::unscaledDeltaTime();
  // ImGui needs a positive time step, so a frame with no elapsed time counts as 1/60 second.
  io.DeltaTime = dt > 0 ? dt : 1.0f / 60.0f;
  FeedMouse(io, ctx.width, ctx.height);
  ImGui::NewFrame();
  ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(static_cast<float>(ctx.width) * 0.8f, static_cast<float>(ctx.height) * 0.6f),
                           ImGuiCond_FirstUseEver);
  // Begin clears visible when the close button is pressed and returns false when collapsed; End
  // must be called either way.
  const bool open = ImGui::Begin("Console (F1)", &s.visible);
  const ImVec2 at = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
  // ImGui measures y down from the top. With a screen height of 600, a window at y = 10 that is
  // 360 high has its lower edge at 600 - 10 - 360 = 230.
  s.rect = Rect{at.x, static_cast<float>(ctx.height) - at.y - size.y, size.x, size.y};
  if (open) {
    if (!s.lastError.empty()) {
      ImGui::TextColored(ImVec4(1, 0.4f, 0.4f, 1), "%s", s.lastError.c_str());
      ImGui::SameLine();
      if (ImGui::SmallButton("OK")) s.lastError.clear();
    }
    DrawOptions();
  }
  ImGui::End();
  ImGui::Render();
  if (ImDrawData* data = ImGui::GetDrawData()) ui::UiRenderer::DrawImGui(*data);
  ImGui::SetCurrentContext(previous);
}

}  // namespace

bool ConsoleWindow::TakesPress(Vector2 position) {
  const WindowState& s = WS();
  // The flag is tested too, because the close button hides the window while rect still holds that
  // frame's area.
  return s.visible && s.rect.Contains(position);
}

void ConsoleWindow::Install() {
  WindowState& s = WS();
  // A second overlay would toggle visible twice per F1 press, and the two would cancel out.
  if (s.installed) return;
  s.installed = true;
  RenderSystem::AddOverlay(Draw);
  PointerStream::SetPressCapture(TakesPress);
}

bool ConsoleWindow::visible() { return WS().visible; }

}  // namespace platform
