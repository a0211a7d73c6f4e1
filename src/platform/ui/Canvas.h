#pragma once
// Canvases: the roots of UI trees. A screen canvas covers the window over the 3D view and is
// laid out on a reference canvas (720 x 1280 units by default) scaled to the window; a canvas
// below another one only draws in its own sorting order when it overrides sorting. A world
// canvas stands at its object's projected world position (bars and texts over the 3D scene).

#include <cstdint>
#include <functional>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

// The window's size in pixels as the UI sees it (720 x 1280 headless). Screen positions are
// window pixels with y up (origin at the bottom-left corner), as pointer events carry them.
class UiScreen {
 public:
  // A window pixel as the window system reports it (y down) to a screen position, and back.
  static Vector2 FromWindowPixel(Vector2 px) { return {px.x, static_cast<float>(Height()) - px.y}; }
  static Vector2 ToWindowPixel(Vector2 screen) { return {screen.x, static_cast<float>(Height()) - screen.y}; }
  // The window's drawable size (the platform screen's).
  static int32_t Width();
  static int32_t Height();
  static void SetSize(int32_t width, int32_t height);
  // Projects a world point to screen pixels (y up) through the installed projection, else the
  // main camera; false when behind it or when there is no camera.
  static bool WorldToScreen(Vector3 world, Vector2& screen);
  static void SetWorldToScreen(std::function<bool(Vector3, Vector2&)> projection) { projection_ = std::move(projection); }
  static void Reset();

 private:
  static inline std::function<bool(Vector3, Vector2&)> projection_;
};

enum class RenderMode { ScreenSpaceOverlay = 0, WorldSpace = 2 };

class Canvas : public Component {
 public:
  int32_t sortingOrder = 0;
  bool overrideSorting = false;
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Vector2 referenceResolution{720, 1280};
  // 0 matches the window's width to the reference width, 1 its height; between, a blend.
  float matchWidthOrHeight = 0;
  // World canvases: canvas pixels per local unit at the projected point.
  float worldScale = 1;

  // The order this canvas draws and takes touches in: its own when it is a root or overrides
  // sorting, else its root canvas's.
  int32_t EffectiveSortingOrder() const;
  // A canvas from a scene file brings the UI's frame step and pointer events with it.
  void Awake() override;
  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // Window pixels per canvas unit (screen canvases).
  float ScaleFactor() const;
  // The canvas size in canvas units (the window divided by the scale factor).
  Vector2 CanvasSize() const;
  // The root frame: the whole canvas, bottom-left at (0, 0).
  RectFrame RootFrame() const;
  // False for a world canvas that cannot be projected now.
  bool IsShown() const;

  // Screen positions (pixels, y up) to canvas units, and back.
  Vector2 ScreenToCanvas(Vector2 screen) const;
  Vector2 CanvasToScreen(Vector2 canvasPoint) const;
};

// The canvas an element belongs to (the nearest one at or above it).
Canvas* CanvasOf(const Transform& t);

}  // namespace platform::ui
