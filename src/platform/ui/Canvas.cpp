/*
 * Works out how a canvas maps onto the window: its scale, its size in canvas units, its root frame
 * and the order it sorts in. ScaleFactor is the base of the rest, since sizes, frames and point
 * conversions all divide or multiply by it. World canvases also depend on UiScreen::WorldToScreen,
 * which uses the installed projection if there is one and the main camera otherwise.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/scene/Registry.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {

COLONY_COMPONENT(Canvas, "Platform.UI", [](auto& f) {
  f.Field("sortingOrder", &Canvas::sortingOrder);
  f.Field("overrideSorting", &Canvas::overrideSorting);
  f.Field("renderMode", &Canvas::renderMode);
  f.Field("referenceResolution", &Canvas::referenceResolution);
  f.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  f.Field("worldScale", &Canvas::worldScale);
});

int32_t UiScreen::Width() { return Screen::width(); }
int32_t UiScreen::Height() { return Screen::height(); }
void UiScreen::SetSize(int32_t width, int32_t height) { Screen::SetSize(width, height); }

bool UiScreen::WorldToScreen(Vector3 world, Vector2& screen) {
  if (projection_) return projection_(world, screen);
  // By default through the main camera; nothing is in front of no camera.
  Camera* camera = Camera::main();
  if (!camera) return false;
  Vector3 s = camera->WorldToScreenPoint(world);
  // A depth of zero or less is not in front of the camera; `screen` is then left unwritten, so
  // callers must test the result.
  if (s.z <= 0) return false;
  screen = {s.x, s.y};
  return true;
}

void UiScreen::Reset() {
  Screen::Reset();
  projection_ = nullptr;
}

void Canvas::Awake() { UiSystem::Install(); }

bool Canvas::isRootCanvas() const {
  for (Transform* p = transform().parent(); p; p = p->parent())
    if (p->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

// Keeps overwriting the result on the way up, so the topmost canvas wins, unlike CanvasOf, which
// stops at the nearest.
Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (Transform* p = transform().parent(); p; p = p->parent())
    if (auto* c = p->gameObject().GetComponent<Canvas>()) root = c;
  return root;
}

int32_t Canvas::EffectiveSortingOrder() const {
  if (overrideSorting || isRootCanvas()) return sortingOrder;
  return const_cast<Canvas*>(this)->rootCanvas()->sortingOrder;
}

float Canvas::ScaleFactor() const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  float lw = std::log2(static_cast<float>(UiScreen::Width()) / referenceResolution.x);
  float lh = std::log2(static_cast<float>(UiScreen::Height()) / referenceResolution.y);
  float m = Mathf::Clamp01(matchWidthOrHeight);
  // Blending logarithms makes the mix geometric: a window twice the reference width and equal in
  // height gives lw 1 and lh 0, so a match of 0 scales by 2, 1 by 1, and 0.5 by about 1.41.
  return std::exp2(lw + (lh - lw) * m);
}

Vector2 Canvas::CanvasSize() const {
  float s = ScaleFactor();
  return {static_cast<float>(UiScreen::Width()) / s, static_cast<float>(UiScreen::Height()) / s};
}

RectFrame Canvas::RootFrame() const {
  RectFrame f;
  if (renderMode == RenderMode::WorldSpace) {
    auto* r = GetComponent<RectTransform>();
    Vector2 screen;
    // With no projection the frame is moved far outside the window, so its contents neither show
    // nor get hit at a stale place.
    if (!UiScreen::WorldToScreen(transform().position(), screen)) screen = {-1e6f, -1e6f};
    float s = ScaleFactor();
    f.offset = {screen.x / s, screen.y / s};
    f.scale = {worldScale, worldScale};
    Vector2 size = r ? r->sizeDelta : Vector2{};
    Vector2 pivot = r ? r->pivot : Vector2{0.5f, 0.5f};
    // Puts the pivot on the projected point: a 100 x 20 rect with pivot (0.5, 0.5) spans -50 to 50
    // and -10 to 10.
    f.local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    return f;
  }
  Vector2 size = CanvasSize();
  f.offset = {size.x / 2, size.y / 2};
  f.local = {-size.x / 2, -size.y / 2, size.x, size.y};
  return f;
}

bool Canvas::IsShown() const {
  if (renderMode != RenderMode::WorldSpace) return true;
  Vector2 screen;
  return UiScreen::WorldToScreen(transform().position(), screen);
}

Vector2 Canvas::ScreenToCanvas(Vector2 screen) const { return screen / ScaleFactor(); }

Vector2 Canvas::CanvasToScreen(Vector2 p) const { return p * ScaleFactor(); }

Canvas* CanvasOf(const Transform& t) {
  for (const Transform* p = &t; p; p = p->parent())
    if (auto* c = p->gameObject().GetComponent<Canvas>()) return c;
  return nullptr;
}

}  // namespace platform::ui
