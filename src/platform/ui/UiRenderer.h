#pragma once
// Draws a recorded UI draw list into the current OpenGL context with Dear ImGui's OpenGL 3
// renderer, in an ImGui context of the UI's own whose font atlas is the UI's fonts.

#include <cstdint>

struct ImDrawData;

namespace platform::ui {

class UiDrawList;

class UiRenderer {
 public:
  // Makes the GL objects (font texture, shaders) on first use; false when that failed.
  static bool Prepare();
  // Draws `list` over what the frame holds, for a drawable of `width` x `height` pixels.
  static void Draw(UiDrawList& list, int32_t width, int32_t height);
  static bool ready();
  // Lets go of the GL objects while their context is still current (the window closes); the
  // next drawing makes them again in the context current then.
  static void Release();
  // Draws ImGui draw data built in another ImGui context that shares the UI's font atlas (the
  // developer console's window).
  static void DrawImGui(ImDrawData& data);
};

}  // namespace platform::ui
