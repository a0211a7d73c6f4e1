#pragma once
// What one level's layout is made of. A description names the grid size and the figures the
// shipped data must meet (cells, cells edible at the start, grass kinds and their shares), and
// sketches the lawn with a few shapes; the generator turns it into cells, blades and level
// strings. All coordinates here are in cells: x across the base edge, y away from the base.

#include <cstdint>
#include <string>
#include <vector>

namespace levelgen {

// Side of one grass cell in world units.
constexpr float kCellSize = 0.5f;
// The home base's bay cut into the lawn at the y = 0 edge, the same in every level: the base
// buildings stand in it and beyond the edge, where the way out of the base leads.
constexpr int32_t kBaseWidth = 10;
constexpr int32_t kBaseDepth = 6;
// The walkable apron before the field, around the base buildings (x within ±half width, z down to -depth).
constexpr float kApronHalfWidth = 14.0f;
constexpr float kApronDepth = 14.0f;

struct Shape {
  enum class Kind { RoundRect, Ellipse };
  Kind kind = Kind::RoundRect;
  // RoundRect: corners (x0, y0) and (x1, y1) inclusive and a corner radius.
  // Ellipse: centre (x0, y0) and radii (x1, y1).
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0, radius = 0;

  bool Contains(int32_t x, int32_t y) const;
};

Shape Box(double x0, double y0, double x1, double y1, double radius = 0);
Shape Oval(double cx, double cy, double rx, double ry);

// A level object (it lives in the main scene) standing on a patch of bare ground in the lawn.
struct ObjectPlacement {
  int32_t pieces = 0;
  // Centre in world units relative to the level root, and footprint in cells.
  float centerX = 0;
  float centerZ = 0;
  int32_t sizeX = 0;
  int32_t sizeY = 0;
};

// One grass kind: its maximum health in the current level lists, the maximum health the same
// cells had in the older 8-level lists, and its share of all cells.
struct GrassTier {
  float maxHealth = 1;
  float legacyMaxHealth = 1;
  double share = 1;
};

struct LevelDescription {
  std::string name;  // asset name after "Level_": "7", "1_Small"
  int32_t level = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t cellCount = 0;
  int32_t activatedCount = 0;
  int32_t baseColumn = 0;  // first column of the base bay
  // The cell where the grass starts to spread, beside the bay: the first cell of the string.
  int32_t startX = 0;
  int32_t startY = 0;
  std::vector<Shape> lawn;       // the lawn is the union of these...
  std::vector<Shape> clearings;  // ...less these (ponds, bare ground, the outline's bays)
  std::vector<ObjectPlacement> objects;
  std::vector<GrassTier> tiers;  // nearest the base first
  uint32_t seed = 1;
  bool inLegacyList = false;  // levels 1 to 8 also ship in the older 8-level lists
};

// Levels 1 to 12 in order, then the small first-level layout.
const std::vector<LevelDescription>& Levels();

}  // namespace levelgen
