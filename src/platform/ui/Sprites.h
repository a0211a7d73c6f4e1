#pragma once
// The procedural icon set: every sprite the game names is drawn from shapes by our own code,
// so it needs no image file. A sprite is a list of filled shapes in a unit square (y up).

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform::ui {

struct SpriteShape {
  enum class Kind { Rect, RoundedRect, Ellipse, Ring, Polygon };
  Kind kind = Kind::Rect;
  Rect area{0, 0, 1, 1};          // within the unit square
  Color shade = Color::white();   // multiplied with the image colour
  float rounding = 0.2f;          // RoundedRect: corner radius as a share of the smaller side
  float thickness = 0.15f;        // Ring: share of the radius
  std::vector<Vector2> points;    // Polygon (convex), unit square
};

class Sprites {
 public:
  // The shapes of a sprite; an unknown name gives the plain rectangle (and Exists is false).
  static const std::vector<SpriteShape>& Shapes(std::string_view name);
  static bool Exists(std::string_view name);
  static std::vector<std::string> Names();
};

}  // namespace platform::ui
