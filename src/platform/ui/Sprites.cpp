#include "platform/ui/Sprites.h"

#include <cmath>
#include <map>

namespace platform::ui {
namespace {

using K = SpriteShape::Kind;

SpriteShape Shape(K kind, Rect area, Color shade = Color::white()) {
  SpriteShape s;
  s.kind = kind;
  s.area = area;
  s.shade = shade;
  return s;
}

SpriteShape Poly(std::vector<Vector2> points, Color shade = Color::white()) {
  SpriteShape s;
  s.kind = K::Polygon;
  s.points = std::move(points);
  s.shade = shade;
  return s;
}

// A regular star's points as triangles fanned from the centre (each one convex).
std::vector<SpriteShape> Star(Color shade) {
  std::vector<SpriteShape> out;
  Vector2 c{0.5f, 0.5f};
  std::vector<Vector2> ring;
  for (int i = 0; i < 10; ++i) {
    float a = kPi / 2 + static_cast<float>(i) * kPi / 5;
    float r = (i % 2 == 0) ? 0.5f : 0.2f;
    ring.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  for (int i = 0; i < 10; ++i) out.push_back(Poly({c, ring[i], ring[(i + 1) % 10]}, shade));
  return out;
}

const std::map<std::string, std::vector<SpriteShape>, std::less<>>& Library() {
  static const auto* lib = [] {
    auto* m = new std::map<std::string, std::vector<SpriteShape>, std::less<>>();
    Color dim{0.75f, 0.75f, 0.75f, 1};
    Color dark{0.45f, 0.45f, 0.45f, 1};
    (*m)["Square"] = {Shape(K::Rect, {0, 0, 1, 1})};
    (*m)["RoundedRect"] = {Shape(K::RoundedRect, {0, 0, 1, 1})};
    (*m)["Circle"] = {Shape(K::Ellipse, {0, 0, 1, 1})};
    (*m)["Ring"] = {Shape(K::Ring, {0, 0, 1, 1})};
    (*m)["Star"] = Star(Color::white());
    (*m)["Coin"] = {Shape(K::Ellipse, {0, 0, 1, 1}, dim), Shape(K::Ellipse, {0.12f, 0.12f, 0.76f, 0.76f}),
                    Shape(K::Rect, {0.44f, 0.25f, 0.12f, 0.5f}, dim)};
    (*m)["Heart"] = {Shape(K::Ellipse, {0.05f, 0.4f, 0.48f, 0.5f}), Shape(K::Ellipse, {0.47f, 0.4f, 0.48f, 0.5f}),
                     Poly({{0.07f, 0.6f}, {0.93f, 0.6f}, {0.5f, 0.05f}})};
    (*m)["Triangle"] = {Poly({{0, 0}, {1, 0}, {0.5f, 1}})};
    (*m)["Diamond"] = {Poly({{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}})};
    (*m)["Arrow"] = {Shape(K::Rect, {0.35f, 0, 0.3f, 0.55f}), Poly({{0.05f, 0.5f}, {0.95f, 0.5f}, {0.5f, 1}})};
    (*m)["Check"] = {Poly({{0.05f, 0.5f}, {0.2f, 0.62f}, {0.42f, 0.3f}, {0.35f, 0.12f}}),
                     Poly({{0.35f, 0.12f}, {0.42f, 0.3f}, {0.85f, 0.92f}, {0.97f, 0.8f}})};
    (*m)["Cross"] = {Poly({{0.1f, 0.2f}, {0.2f, 0.1f}, {0.9f, 0.8f}, {0.8f, 0.9f}}),
                     Poly({{0.8f, 0.1f}, {0.9f, 0.2f}, {0.2f, 0.9f}, {0.1f, 0.8f}})};
    (*m)["Lock"] = {Shape(K::Ring, {0.22f, 0.42f, 0.56f, 0.56f}), Shape(K::RoundedRect, {0.1f, 0, 0.8f, 0.58f}),
                    Shape(K::Ellipse, {0.42f, 0.2f, 0.16f, 0.16f}, dark)};
    (*m)["Hand"] = {Shape(K::RoundedRect, {0.2f, 0, 0.62f, 0.55f}), Shape(K::RoundedRect, {0.36f, 0.4f, 0.18f, 0.6f}),
                    Shape(K::RoundedRect, {0.05f, 0.2f, 0.2f, 0.3f})};
    (*m)["Knife"] = {Poly({{0.45f, 0.35f}, {0.6f, 0.35f}, {0.6f, 1}, {0.45f, 0.8f}}),
                     Shape(K::RoundedRect, {0.42f, 0, 0.2f, 0.35f}, dark)};
    (*m)["Bolt"] = {Poly({{0.55f, 1}, {0.2f, 0.45f}, {0.5f, 0.45f}}), Poly({{0.5f, 0.55f}, {0.8f, 0.55f}, {0.45f, 0}})};
    (*m)["Ant"] = {Shape(K::Ellipse, {0.3f, 0, 0.4f, 0.38f}), Shape(K::Ellipse, {0.35f, 0.35f, 0.3f, 0.3f}),
                   Shape(K::Ellipse, {0.37f, 0.62f, 0.26f, 0.26f})};
    (*m)["EmojiHappy"] = {Shape(K::Ellipse, {0, 0, 1, 1}), Shape(K::Ellipse, {0.28f, 0.55f, 0.12f, 0.16f}, dark),
                          Shape(K::Ellipse, {0.6f, 0.55f, 0.12f, 0.16f}, dark),
                          Poly({{0.25f, 0.35f}, {0.75f, 0.35f}, {0.5f, 0.18f}}, dark)};
    (*m)["EmojiSad"] = {Shape(K::Ellipse, {0, 0, 1, 1}), Shape(K::Ellipse, {0.28f, 0.55f, 0.12f, 0.16f}, dark),
                        Shape(K::Ellipse, {0.6f, 0.55f, 0.12f, 0.16f}, dark),
                        Poly({{0.25f, 0.2f}, {0.5f, 0.36f}, {0.75f, 0.2f}}, dark)};
    for (int i = 1; i <= 4; ++i) {
      // Card frames 1-4: a rounded panel with one to four pips along the top.
      std::vector<SpriteShape> frame = {Shape(K::RoundedRect, {0, 0, 1, 1}, dim),
                                        Shape(K::RoundedRect, {0.06f, 0.06f, 0.88f, 0.88f})};
      for (int p = 0; p < i; ++p)
        frame.push_back(Shape(K::Ellipse, {0.1f + 0.2f * static_cast<float>(p), 0.78f, 0.12f, 0.12f}, dark));
      (*m)["Frame" + std::to_string(i)] = std::move(frame);
    }
    return m;
  }();
  return *lib;
}

}  // namespace

const std::vector<SpriteShape>& Sprites::Shapes(std::string_view name) {
  const auto& lib = Library();
  auto it = lib.find(name);
  return it != lib.end() ? it->second : lib.find("Square")->second;
}

bool Sprites::Exists(std::string_view name) { return Library().count(name) > 0; }

std::vector<std::string> Sprites::Names() {
  std::vector<std::string> out;
  for (const auto& [name, shapes] : Library()) out.push_back(name);
  return out;
}

}  // namespace platform::ui
