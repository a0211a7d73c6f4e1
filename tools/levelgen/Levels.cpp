// The shipped levels. Each lawn wraps around the base bay at its near edge (y = 0); shapes are
// sketched in cells, and the generator trims the outline until the cell count is met.

#include "LevelDescription.h"

namespace levelgen {
namespace {

GrassTier Tier(float maxHealth, float legacyMaxHealth, double share) { return {maxHealth, legacyMaxHealth, share}; }

const std::vector<GrassTier> kPlainGrass = {Tier(1, 1, 1)};

struct Figures {
  const char* name;
  int32_t level, width, height, cells, activated, baseColumn;
  uint32_t seed;
};

// The grass spreads from the cell left of the bay, two rows in; levels 1 to 8 also ship in the
// older 8-level lists.
LevelDescription Describe(const Figures& f, std::vector<Shape> lawn, std::vector<Shape> clearings,
                          std::vector<GrassTier> tiers, std::vector<ObjectPlacement> objects = {}) {
  LevelDescription d;
  d.name = f.name;
  d.level = f.level;
  d.width = f.width;
  d.height = f.height;
  d.cellCount = f.cells;
  d.activatedCount = f.activated;
  d.baseColumn = f.baseColumn;
  d.startX = f.baseColumn - 1;
  d.startY = 2;
  d.seed = f.seed;
  d.inLegacyList = f.level <= 8 && d.name == std::to_string(f.level);
  d.lawn = std::move(lawn);
  d.clearings = std::move(clearings);
  d.tiers = std::move(tiers);
  d.objects = std::move(objects);
  return d;
}

std::vector<LevelDescription> MakeLevels() {
  return {
      // Level 1: a long meadow with one object in its middle.
      Describe({"1", 1, 30, 55, 1053, 200, 11, 101}, {Box(0, 0, 29, 54, 6)},
               {Oval(0, 54, 9, 17), Oval(29, 54, 7, 13), Oval(22, 38, 3.5, 4.5), Oval(5, 22, 2.5, 3.5),
                Oval(29, 24, 3, 7), Oval(0, 42, 3, 6)},
               {Tier(2, 2, 0.62), Tier(8, 4, 0.38)}, {{107, 0.0f, 12.5f, 6, 6}}),
      // Level 2: two wings around a clearing, joined at the far end.
      Describe({"2", 2, 30, 32, 444, 80, 10, 202}, {Box(0, 0, 29, 31, 8)}, {Oval(15, 17, 10, 10.5), Oval(15, 32, 4, 4)},
               kPlainGrass),
      // Level 3: a wide field around a pond, two objects on its far shore.
      Describe({"3", 3, 55, 55, 1289, 180, 22, 303}, {Oval(27, 27, 27.5, 27.5), Box(6, 0, 48, 14, 5)},
               {Oval(27, 30, 17, 14), Oval(0, 30, 6, 8), Oval(55, 36, 6, 9), Oval(27, 55, 8, 5)},
               {Tier(25, 4, 0.55), Tier(30, 5, 0.45)}, {{95, -6.0f, 23.5f, 6, 6}, {109, 6.5f, 23.0f, 6, 6}}),
      // Level 4: a round lawn.
      Describe({"4", 4, 32, 32, 607, 100, 11, 404}, {Oval(15.5, 13.5, 15, 15.5)}, {Oval(21, 20, 2.5, 2.5)}, kPlainGrass),
      // Level 5: a big estate around a lake, three objects.
      Describe({"5", 5, 60, 62, 1853, 220, 25, 505}, {Box(0, 0, 59, 61, 12)},
               {Oval(30, 38, 14, 12), Oval(0, 62, 18, 22), Oval(60, 62, 18, 22), Oval(0, 20, 8, 10), Oval(60, 24, 8, 10)},
               {Tier(30, 5, 0.4), Tier(35, 6, 0.35), Tier(40, 7, 0.25)},
               {{85, -8.5f, 6.5f, 6, 6}, {75, 8.5f, 7.5f, 6, 6}, {90, 0.0f, 28.0f, 6, 6}}),
      // Level 6: a square lawn with cut corners and a pond.
      Describe({"6", 6, 33, 33, 735, 120, 11, 606}, {Box(0, 0, 32, 32, 8)},
               {Oval(16, 21, 5, 5), Oval(0, 20, 3, 5), Oval(33, 14, 3, 5), Oval(16, 33, 6, 4)}, kPlainGrass),
      // Level 7: the largest meadow, two objects.
      Describe({"7", 7, 56, 62, 1990, 240, 23, 707}, {Box(0, 0, 55, 61, 10)},
               {Oval(0, 62, 16, 20), Oval(56, 62, 14, 18), Oval(14, 32, 5, 6), Oval(42, 38, 6, 5), Oval(0, 14, 6, 8),
                Oval(56, 20, 7, 9), Oval(28, 46, 9, 7)},
               {Tier(40, 7, 0.4), Tier(45, 8, 0.35), Tier(50, 9, 0.25)},
               {{116, -7.0f, 10.5f, 8, 6}, {88, 5.5f, 13.5f, 6, 6}}),
      // Level 8: a nearly full square.
      Describe({"8", 8, 32, 32, 935, 140, 11, 808}, {Box(0, 0, 31, 31, 3)}, {}, kPlainGrass),
      // Levels 9 to 12: fields around a pond or two.
      Describe({"9", 9, 43, 35, 848, 130, 16, 909}, {Box(0, 0, 42, 34, 8)},
               {Oval(21, 21, 10, 7), Oval(0, 35, 10, 12), Oval(43, 35, 10, 12), Oval(0, 12, 4, 6), Oval(43, 10, 4, 6)},
               kPlainGrass),
      Describe({"10", 10, 33, 35, 691, 110, 11, 1010}, {Box(0, 0, 32, 34, 9)},
               {Oval(16, 22, 6, 6), Oval(0, 35, 8, 10), Oval(33, 35, 8, 10), Oval(33, 12, 3, 5), Oval(0, 8, 3, 4)},
               kPlainGrass),
      Describe({"11", 11, 43, 32, 1010, 150, 16, 1111}, {Box(0, 0, 42, 31, 7)},
               {Oval(12, 20, 3.5, 3.5), Oval(31, 18, 3.5, 4.5), Oval(21, 32, 8, 4), Oval(0, 26, 3, 6), Oval(43, 26, 3, 6)},
               kPlainGrass),
      Describe({"12", 12, 31, 45, 847, 130, 10, 1212}, {Box(0, 0, 30, 44, 8)},
               {Oval(15, 28, 6, 7), Oval(0, 45, 8, 14), Oval(31, 45, 8, 12), Oval(31, 20, 3, 6), Oval(0, 14, 3, 5)},
               kPlainGrass),
      // The small first level: a short lawn around the same object as level 1.
      Describe({"1_Small", 1, 24, 39, 550, 160, 7, 1801}, {Box(0, 0, 23, 38, 6)},
               {Oval(0, 39, 8, 12), Oval(24, 39, 8, 12), Oval(4, 20, 2.5, 3.5), Oval(20, 13, 2, 3), Oval(24, 28, 2, 4)},
               {Tier(2, 2, 0.7), Tier(8, 8, 0.3)}, {{107, 0.0f, 12.5f, 6, 6}}),
  };
}

}  // namespace

const std::vector<LevelDescription>& Levels() {
  static const std::vector<LevelDescription> levels = MakeLevels();
  return levels;
}

}  // namespace levelgen
