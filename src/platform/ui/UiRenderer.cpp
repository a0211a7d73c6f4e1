/*
 * Draws UI geometry through ImGui's OpenGL 3 backend inside a private context. Both drawing entry
 * points go through Prepare, which starts the backend once and remembers success or failure in the
 * shared state. They then switch to the private context for the call and switch back. Release
 * tears everything down and resets that state.
 */
#include "platform/ui/UiRenderer.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <backends/imgui_impl_opengl3.h>

#include "platform/core/Log.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiFont.h"

namespace platform::ui {
namespace {

struct RendererState {
  ImGuiContext* context = nullptr;
  bool backendStarted = false;
  bool ready = false;
  bool failed = false;
};

RendererState& RS() {
  static auto* s = new RendererState();
  return *s;
}

// Runs `fn` with the UI's ImGui context current, restoring the previous one.
template <class F>
void InContext(F fn) {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(RS().context);
  fn();
  ImGui::SetCurrentContext(previous);
}

}  // namespace

bool UiRenderer::ready() { return RS().ready; }

bool UiRenderer::Prepare() {
  auto& s = RS();
  if (s.ready) return true;
  // A failed start is remembered, so later frames don't retry or log again; only Release clears
  // the flag.
  if (s.failed) return false;
  ImGuiContext* previous = ImGui::GetCurrentContext();
  // The atlas is passed in, so the context borrows it and destroying the context leaves UiFont's
  // atlas alive.
  s.context = ImGui::CreateContext(UiFont::Get().atlas());
  ImGui::SetCurrentContext(s.context);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  bool ok = ImGui_ImplOpenGL3_Init("#version 330");
  s.backendStarted = ok;
  if (ok) {
    ImGui_ImplOpenGL3_NewFrame();  // makes the font texture and the shaders
    ok = UiFont::Get().atlas()->TexID != nullptr;
  }
  ImGui::SetCurrentContext(previous);
  if (!ok) {
    Log::Error("UI drawing: the OpenGL 3 renderer could not start; the UI is laid out but not drawn.");
    s.failed = true;
    return false;
  }
  s.ready = true;
  return true;
}

void UiRenderer::Release() {
  auto& s = RS();
  if (s.context) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(s.context);
    if (s.backendStarted) ImGui_ImplOpenGL3_Shutdown();  // also clears the shared atlas' texture
    ImGui::DestroyContext(s.context);
    // If the UI's context was current on entry, it has just been destroyed, so null is set instead
    // of a dangling pointer.
    ImGui::SetCurrentContext(previous == s.context ? nullptr : previous);
  }
  s = RendererState();
}

void UiRenderer::Draw(UiDrawList& list, int32_t width, int32_t height) {
  if (!Prepare()) return;
  ImDrawList* dl = list.imgui();
  // Drops a trailing command with no indices, so a list that recorded nothing is caught by the
  // size test below.
  dl->_PopUnusedDrawCmd();
  if (dl->CmdBuffer.Size == 0 || dl->VtxBuffer.Size == 0) return;
  InContext([&] {
    ImDrawData data;
    ImDrawList* lists[] = {dl};
    data.Valid = true;
    data.CmdLists = lists;
    data.CmdListsCount = 1;
    data.TotalVtxCount = dl->VtxBuffer.Size;
    data.TotalIdxCount = dl->IdxBuffer.Size;
    data.DisplayPos = ImVec2(0, 0);
    data.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    // Width and height are already pixels, hence a scale of 1.
    data.FramebufferScale = ImVec2(1, 1);
    ImGui::GetIO().DisplaySize = data.DisplaySize;
    ImGui_ImplOpenGL3_RenderDrawData(&data);
  });
}

void UiRenderer::DrawImGui(ImDrawData& data) {
  if (!Prepare()) return;
  InContext([&] { ImGui_ImplOpenGL3_RenderDrawData(&data); });
}

}  // namespace platform::ui
