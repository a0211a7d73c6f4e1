#pragma once
// The UI's drawing, recorded into a Dear ImGui draw list in window pixels. Elements give their
// shapes in their own local units with the frame that places them; the list maps them through
// the canvas scale to the window. Recording needs no window, so headless runs can record too.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

struct ImDrawList;
struct ImDrawListSharedData;

namespace platform::ui {

struct SpriteShape;

class UiDrawList {
 public:
  UiDrawList();
  ~UiDrawList();
  UiDrawList(const UiDrawList&) = delete;
  UiDrawList& operator=(const UiDrawList&) = delete;

  // Starts a new frame for a window of this size (pixels).
  void Begin(int32_t windowWidth, int32_t windowHeight);
  // Window pixels per canvas unit for what follows.
  void SetCanvasScale(float scale) { scale_ = scale; }

  void AddRect(const RectFrame& frame, Rect local, Color color);
  void AddShape(const RectFrame& frame, Rect localArea, const SpriteShape& shape, Color color);
  // A filled convex polygon (local units).
  void AddConvex(const RectFrame& frame, const std::vector<Vector2>& localPoints, Color color);
  // One line piece of text whose box (local units) has its top-left corner where it starts.
  void AddText(const RectFrame& frame, Rect localBox, std::string_view text, float fontSize, bool bold, Color color);

  // Clipping to a rectangle in canvas units (intersected with the current clip).
  void PushClip(Rect canvasRect);
  void PopClip();

  // Rotates what was drawn since BeginRotation about a canvas point (degrees, anticlockwise).
  size_t BeginRotation() const;
  void EndRotation(size_t start, float degrees, Vector2 canvasPivot);

  ImDrawList* imgui() const { return list_; }
  size_t VertexCount() const;
  size_t CommandCount() const;

  // Canvas units to window pixels (y down).
  Vector2 ToWindow(Vector2 canvas) const;

 private:
  std::unique_ptr<ImDrawListSharedData> shared_;
  ImDrawList* list_ = nullptr;
  float scale_ = 1;
  int32_t width_ = 720, height_ = 1280;
};

// The pixel colour ImGui uses.
uint32_t PackColor(Color c);

}  // namespace platform::ui
