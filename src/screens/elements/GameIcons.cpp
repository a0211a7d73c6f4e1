/*
 * Builds the icon sprites out of filled shapes and polygons and registers them by name. Register
 * triggers RegisterAll a single time, and the small helpers above it turn coordinates into shapes.
 * Coordinates are fractions of a unit square with y growing upwards, and a shape later in a list
 * is drawn over the earlier ones.
 */
#include "screens/elements/GameIcons.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Sprites.h"

namespace Screens {
namespace {

using platform::ui::SpriteShape;
using platform::ui::Sprites;
using K = SpriteShape::Kind;
SpriteShape Shape(K kind, platform::Rect area, platform::Color shade = platform::Color::white()) {
  return SpriteShape::Filled(kind, area, shade);
}

SpriteShape Poly(std::vector<platform::Vector2> points, platform::Color shade = platform::Color::white()) {
  return SpriteShape::Polygon(std::move(points), shade);
}

void RegisterAll() {
  const platform::Color dim{0.75f, 0.75f, 0.75f, 1};
  const platform::Color dark{0.45f, 0.45f, 0.45f, 1};
  auto add = [](const std::string& name, std::vector<SpriteShape> shapes) { Sprites::Register(name, std::move(shapes)); };
  // The smaller white disc has to follow the dim one: it covers all but a 0.12 wide rim.
  add("Coin", {Shape(K::Ellipse, {0, 0, 1, 1}, dim), Shape(K::Ellipse, {0.12f, 0.12f, 0.76f, 0.76f}),
                  Shape(K::Rect, {0.44f, 0.25f, 0.12f, 0.5f}, dim)});
  add("Heart", {Shape(K::Ellipse, {0.05f, 0.4f, 0.48f, 0.5f}), Shape(K::Ellipse, {0.47f, 0.4f, 0.48f, 0.5f}),
                   Poly({{0.07f, 0.6f}, {0.93f, 0.6f}, {0.5f, 0.05f}})});
  // The body reaches up to y 0.58 and the ring starts at 0.42, so the body must come second to
  // hide the ring's lower part.
  add("Lock", {Shape(K::Ring, {0.22f, 0.42f, 0.56f, 0.56f}), Shape(K::RoundedRect, {0.1f, 0, 0.8f, 0.58f}),
                  Shape(K::Ellipse, {0.42f, 0.2f, 0.16f, 0.16f}, dark)});
  add("Hand", {Shape(K::RoundedRect, {0.2f, 0, 0.62f, 0.55f}), Shape(K::RoundedRect, {0.36f, 0.4f, 0.18f, 0.6f}),
                  Shape(K::RoundedRect, {0.05f, 0.2f, 0.2f, 0.3f})});
  add("Knife", {Poly({{0.45f, 0.35f}, {0.6f, 0.35f}, {0.6f, 1}, {0.45f, 0.8f}}),
                   Shape(K::RoundedRect, {0.42f, 0, 0.2f, 0.35f}, dark)});
  // The triangles overlap between y 0.45 and 0.55, which joins them into one zigzag.
  add("Bolt", {Poly({{0.55f, 1}, {0.2f, 0.45f}, {0.5f, 0.45f}}), Poly({{0.5f, 0.55f}, {0.8f, 0.55f}, {0.45f, 0}})});
  add("Ant", {Shape(K::Ellipse, {0.3f, 0, 0.4f, 0.38f}), Shape(K::Ellipse, {0.35f, 0.35f, 0.3f, 0.3f}),
                 Shape(K::Ellipse, {0.37f, 0.62f, 0.26f, 0.26f})});
  add("EmojiHappy", {Shape(K::Ellipse, {0, 0, 1, 1}), Shape(K::Ellipse, {0.28f, 0.55f, 0.12f, 0.16f}, dark),
                        Shape(K::Ellipse, {0.6f, 0.55f, 0.12f, 0.16f}, dark),
                        Poly({{0.25f, 0.35f}, {0.75f, 0.35f}, {0.5f, 0.18f}}, dark)});
  add("EmojiSad", {Shape(K::Ellipse, {0, 0, 1, 1}), Shape(K::Ellipse, {0.28f, 0.55f, 0.12f, 0.16f}, dark),
                      Shape(K::Ellipse, {0.6f, 0.55f, 0.12f, 0.16f}, dark),
                      Poly({{0.25f, 0.2f}, {0.5f, 0.36f}, {0.75f, 0.2f}}, dark)});
  for (int i = 1; i <= 4; ++i) {
    // Card frames 1-4: a rounded panel with one to four pips along the top.
    std::vector<SpriteShape> frame = {Shape(K::RoundedRect, {0, 0, 1, 1}, dim),
                                      Shape(K::RoundedRect, {0.06f, 0.06f, 0.88f, 0.88f})};
    // Pips start 0.2 apart and are 0.12 wide: in frame 4 the last one (p = 3) spans x 0.7 to 0.82.
    // A fifth would run from 0.9 to 1.02, past the panel's edge.
    for (int p = 0; p < i; ++p)
      frame.push_back(Shape(K::Ellipse, {0.1f + 0.2f * static_cast<float>(p), 0.78f, 0.12f, 0.12f}, dark));
    add("Frame" + std::to_string(i), std::move(frame));
  }
}

}  // namespace

void GameIcons::Register() {
  // A function-local static is initialised once, even with concurrent first calls; the comma
  // expression runs RegisterAll and yields true.
  static const bool done = (RegisterAll(), true);
  (void)done;
}

}  // namespace Screens
