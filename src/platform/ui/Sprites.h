#pragma once
// Procedural sprites: every sprite is drawn from shapes by our own code, so it needs no image
// file. A sprite is a list of filled shapes in a unit square (y up). The basic shapes are built
// in ("Square", "RoundedRect", "Circle", "Ring", "Star", "Triangle", "Diamond", "Arrow",
// "Check", "Cross"); the game registers its icons by name at start-up.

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

  static SpriteShape Filled(Kind kind, Rect area, Color shade = Color::white());
  static SpriteShape Polygon(std::vector<Vector2> points, Color shade = Color::white());
};

class Sprites {
 public:
  // The shapes of a sprite; an unknown name gives the plain rectangle (and Exists is false).
  static const std::vector<SpriteShape>& Shapes(std::string_view name);
  static bool Exists(std::string_view name);
  static std::vector<std::string> Names();
  // Adds (or replaces) a named sprite.
  static void Register(const std::string& name, std::vector<SpriteShape> shapes);
  // A five-pointed star filling the unit square, as convex triangles.
  static std::vector<SpriteShape> Star(Color shade);
};

}  // namespace platform::ui
