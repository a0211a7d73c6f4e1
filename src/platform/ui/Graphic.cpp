/*
 * Turns a graphic's colour, tint and frame into draw-list entries, and registers the fields of
 * Image and RawImage. The base Draw adds one tinted rectangle, which RawImage inherits; Image lays
 * its sprite's shapes over the area and cuts them to the fill amount, either as a wedge of
 * triangles or behind a clip rectangle. Drawing leaves the element unchanged.
 */
#include "platform/ui/Graphic.h"

#include <cmath>

#include "platform/scene/Registry.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/UiDrawList.h"

namespace platform::ui {

COLONY_COMPONENT(Image, "Platform.UI", [](auto& f) {
  GraphicFields(f);
  f.Field("sprite", &Image::sprite);
  f.Field("type", &Image::type);
  f.Field("fillMethod", &Image::fillMethod);
  f.Field("fillOrigin", &Image::fillOrigin);
  f.Field("fillAmount", &Image::fillAmount);
  f.Field("fillClockwise", &Image::fillClockwise);
  f.Field("preserveAspect", &Image::preserveAspect);
});
COLONY_COMPONENT(RawImage, "Platform.UI", [](auto& f) {
  GraphicFields(f);
});

void Graphic::Draw(UiDrawList& list, const RectFrame& frame, float opacity) const {
  Color c = color * tint;
  c.a *= opacity;
  if (c.a <= 0) return;
  list.AddRect(frame, frame.local, c);
}

bool Graphic::Raycast(Vector2 canvasPoint, const RectFrame& frame) const { return frame.Contains(canvasPoint); }

namespace {

// The point where a ray from the centre at `angle` leaves the rectangle (or the ellipse in it).
Vector2 Boundary(const Rect& r, float angle, bool ellipse) {
  Vector2 c = r.center();
  float dx = std::cos(angle), dy = std::sin(angle);
  if (ellipse) return {c.x + dx * r.width / 2, c.y + dy * r.height / 2};
  // The ray meets a vertical side after tx and a horizontal one after ty; the nearer ends it. In a
  // 100 by 50 rectangle at angle 0, tx is 50 and ty is the 1e9 that replaces a division by zero,
  // so the point lies 50 right of the centre.
  float tx = std::fabs(dx) > 1e-6f ? (r.width / 2) / std::fabs(dx) : 1e9f;
  float ty = std::fabs(dy) > 1e-6f ? (r.height / 2) / std::fabs(dy) : 1e9f;
  float t = std::min(tx, ty);
  return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

void Image::Draw(UiDrawList& list, const RectFrame& frame, float opacity) const {
  Color c = color * tint;
  c.a *= opacity;
  if (c.a <= 0) return;
  Rect area = frame.local;
  const auto& shapes = Sprites::Shapes(sprite.empty() ? "Square" : sprite);
  // The square is centred: a 200 by 100 area becomes 100 by 100, moved 50 to the right.
  if (preserveAspect && area.width > 0 && area.height > 0) {
    float side = std::min(area.width, area.height);
    area = {area.x + (area.width - side) / 2, area.y + (area.height - side) / 2, side, side};
  }
  float amount = Mathf::Clamp01(fillAmount);
  if (type != ImageType::Filled || amount >= 1) {
    for (const auto& s : shapes) list.AddShape(frame, area, s, c);
    return;
  }
  if (amount <= 0) return;
  if (fillMethod == FillMethod::Radial360) {
    // A wedge from the origin side, swept clockwise or anticlockwise, in triangles.
    static constexpr float kStart[] = {-kPi / 2, 0, kPi / 2, kPi};
    // C++ remainders keep the sign, so the second step brings negative origins into range: -1
    // gives 3, the left side.
    float start = kStart[(fillOrigin % 4 + 4) % 4];
    float sweep = 2 * kPi * amount * (fillClockwise ? -1.0f : 1.0f);
    bool ellipse = !shapes.empty() && shapes.front().kind == SpriteShape::Kind::Ellipse;
    // A full turn takes 48 triangles and a small wedge at least 2; an amount of 0.1 gives
    // ceil(4.8) = 5.
    int steps = std::max(2, static_cast<int>(std::ceil(amount * 48)));
    Vector2 center = area.center();
    for (int i = 0; i < steps; ++i) {
      float a0 = start + sweep * static_cast<float>(i) / static_cast<float>(steps);
      float a1 = start + sweep * static_cast<float>(i + 1) / static_cast<float>(steps);
      list.AddConvex(frame, {center, Boundary(area, a0, ellipse), Boundary(area, a1, ellipse)}, c * shapes.front().shade);
    }
    return;
  }
  // Horizontal and vertical fills clip the sprite to the filled share.
  Rect part = area;
  if (fillMethod == FillMethod::Horizontal) {
    part.width = area.width * amount;
    if (fillOrigin == 1) part.x = area.xMax() - part.width;
  } else {
    part.height = area.height * amount;
    if (fillOrigin == 1) part.y = area.yMax() - part.height;
  }
  // Just the clip shrinks. The shapes are still laid out over the whole area, so a half fill cuts
  // the sprite instead of squeezing it.
  Rect w = RectFrame{frame.offset, frame.scale, 0, part}.world();
  list.PushClip(w);
  for (const auto& s : shapes) list.AddShape(frame, area, s, c);
  list.PopClip();
}

}  // namespace platform::ui
