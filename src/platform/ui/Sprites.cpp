/*
 * Builds the shape lists of the sprites and keeps them in one table by name. The built-in sprites
 * are added when the table is first used, and Register writes into the same table, so a game can
 * replace them. Lookups hand out references into the table rather than copies.
 */
#include "platform/ui/Sprites.h"

#include <cmath>
#include <map>

namespace platform::ui {
namespace {

using K = SpriteShape::Kind;

SpriteShape Shape(K kind, Rect area, Color shade = Color::white()) { return SpriteShape::Filled(kind, area, shade); }
SpriteShape Poly(std::vector<Vector2> points, Color shade = Color::white()) {
  return SpriteShape::Polygon(std::move(points), shade);
}

}  // namespace

SpriteShape SpriteShape::Filled(Kind kind, Rect area, Color shade) {
  SpriteShape s;
  s.kind = kind;
  s.area = area;
  s.shade = shade;
  return s;
}

SpriteShape SpriteShape::Polygon(std::vector<Vector2> points, Color shade) {
  SpriteShape s;
  s.kind = Kind::Polygon;
  s.points = std::move(points);
  s.shade = shade;
  return s;
}

std::vector<SpriteShape> Sprites::Star(Color shade) {
  std::vector<SpriteShape> out;
  Vector2 c{0.5f, 0.5f};
  std::vector<Vector2> ring;
  for (int i = 0; i < 10; ++i) {
    // Starts at 90 degrees and steps by 36, with the radius switching between 0.5 and 0.2: point 0
    // is the top tip (0.5, 1), point 1 an inner corner.
    float a = kPi / 2 + static_cast<float>(i) * kPi / 5;
    float r = (i % 2 == 0) ? 0.5f : 0.2f;
    ring.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  // A star is not convex, so it is cut into ten triangles around the centre. The modulo joins the
  // last point to the first.
  for (int i = 0; i < 10; ++i) out.push_back(Poly({c, ring[i], ring[(i + 1) % 10]}, shade));
  return out;
}

namespace {

// The transparent comparison lets a string_view be looked up without building a string. The table
// is never destroyed, so it can still be read while other static objects are torn down.
std::map<std::string, std::vector<SpriteShape>, std::less<>>& Library() {
  static auto* lib = [] {
    auto* m = new std::map<std::string, std::vector<SpriteShape>, std::less<>>();
    (*m)["Square"] = {Shape(K::Rect, {0, 0, 1, 1})};
    (*m)["RoundedRect"] = {Shape(K::RoundedRect, {0, 0, 1, 1})};
    (*m)["Circle"] = {Shape(K::Ellipse, {0, 0, 1, 1})};
    (*m)["Ring"] = {Shape(K::Ring, {0, 0, 1, 1})};
    (*m)["Star"] = Sprites::Star(Color::white());
    (*m)["Triangle"] = {Poly({{0, 0}, {1, 0}, {0.5f, 1}})};
    (*m)["Diamond"] = {Poly({{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}})};
    (*m)["Arrow"] = {Shape(K::Rect, {0.35f, 0, 0.3f, 0.55f}), Poly({{0.05f, 0.5f}, {0.95f, 0.5f}, {0.5f, 1}})};
    (*m)["Check"] = {Poly({{0.05f, 0.5f}, {0.2f, 0.62f}, {0.42f, 0.3f}, {0.35f, 0.12f}}),
                     Poly({{0.35f, 0.12f}, {0.42f, 0.3f}, {0.85f, 0.92f}, {0.97f, 0.8f}})};
    (*m)["Cross"] = {Poly({{0.1f, 0.2f}, {0.2f, 0.1f}, {0.9f, 0.8f}, {0.8f, 0.9f}}),
                     Poly({{0.8f, 0.1f}, {0.9f, 0.2f}, {0.2f, 0.9f}, {0.1f, 0.8f}})};
    return m;
  }();
  return *lib;
}

}  // namespace

const std::vector<SpriteShape>& Sprites::Shapes(std::string_view name) {
  const auto& lib = Library();
  auto it = lib.find(name);
  // The fallback dereferences the "Square" entry unchecked, so that name must stay in the table.
  return it != lib.end() ? it->second : lib.find("Square")->second;
}

void Sprites::Register(const std::string& name, std::vector<SpriteShape> shapes) { Library()[name] = std::move(shapes); }

bool Sprites::Exists(std::string_view name) { return Library().count(name) > 0; }

std::vector<std::string> Sprites::Names() {
  std::vector<std::string> out;
  for (const auto& [name, shapes] : Library()) out.push_back(name);
  return out;
}

}  // namespace platform::ui
