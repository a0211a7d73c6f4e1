// The shipped levels. Each lawn wraps around the base bay at its near edge (y = 0); shapes are
// sketched in cells, and the generator trims the outline until the cell count is met.

#include "LevelDescription.h"

namespace levelgen {
namespace {

GrassTier Tier(float maxHealth, float legacyMaxHealth, double share) { return {maxHealth, legacyMaxHealth, share}; }

std::vector<LevelDescription> MakeLevels() {
  std::vector<LevelDescription> levels;
  auto add = [&](LevelDescription d) { levels.push_back(std::move(d)); };

  {  // Level 1: a long meadow with one object in its middle.
    LevelDescription d;
    d.name = "1"; d.level = 1; d.width = 30; d.height = 55; d.cellCount = 1053; d.activatedCount = 200;
    d.baseColumn = 11; d.startX = 10; d.startY = 2; d.seed = 101; d.inLegacyList = true;
    d.lawn = {Box(0, 0, 29, 54, 6)};
    d.clearings = {Oval(0, 54, 9, 17), Oval(29, 54, 7, 13), Oval(22, 38, 3.5, 4.5), Oval(5, 22, 2.5, 3.5),
                   Oval(29, 24, 3, 7), Oval(0, 42, 3, 6)};
    d.objects = {{107, 0.0f, 12.5f, 6, 6}};
    d.tiers = {Tier(2, 2, 0.62), Tier(8, 4, 0.38)};
    add(d);
  }
  {  // Level 2: two wings around a clearing, joined at the far end.
    LevelDescription d;
    d.name = "2"; d.level = 2; d.width = 30; d.height = 32; d.cellCount = 444; d.activatedCount = 80;
    d.baseColumn = 10; d.startX = 9; d.startY = 2; d.seed = 202; d.inLegacyList = true;
    d.lawn = {Box(0, 0, 29, 31, 8)};
    d.clearings = {Oval(15, 17, 10, 10.5), Oval(15, 32, 4, 4)};
    d.tiers = {Tier(1, 1, 1)};
    add(d);
  }
  {  // Level 3: a wide field around a pond, two objects on its far shore.
    LevelDescription d;
    d.name = "3"; d.level = 3; d.width = 55; d.height = 55; d.cellCount = 1289; d.activatedCount = 180;
    d.baseColumn = 22; d.startX = 21; d.startY = 2; d.seed = 303; d.inLegacyList = true;
    d.lawn = {Oval(27, 27, 27.5, 27.5), Box(6, 0, 48, 14, 5)};
    d.clearings = {Oval(27, 30, 17, 14), Oval(0, 30, 6, 8), Oval(55, 36, 6, 9), Oval(27, 55, 8, 5)};
    d.objects = {{95, -6.0f, 23.5f, 6, 6}, {109, 6.5f, 23.0f, 6, 6}};
    d.tiers = {Tier(25, 4, 0.55), Tier(30, 5, 0.45)};
    add(d);
  }
  {  // Level 4: a round lawn.
    LevelDescription d;
    d.name = "4"; d.level = 4; d.width = 32; d.height = 32; d.cellCount = 607; d.activatedCount = 100;
    d.baseColumn = 11; d.startX = 10; d.startY = 2; d.seed = 404; d.inLegacyList = true;
    d.lawn = {Oval(15.5, 13.5, 15, 15.5)};
    d.clearings = {Oval(21, 20, 2.5, 2.5)};
    d.tiers = {Tier(1, 1, 1)};
    add(d);
  }
  {  // Level 5: a big estate with three objects.
    LevelDescription d;
    d.name = "5"; d.level = 5; d.width = 60; d.height = 62; d.cellCount = 1853; d.activatedCount = 220;
    d.baseColumn = 25; d.startX = 24; d.startY = 2; d.seed = 505; d.inLegacyList = true;
    d.lawn = {Box(0, 0, 59, 61, 12)};
    d.clearings = {Oval(30, 38, 14, 12), Oval(0, 62, 18, 22), Oval(60, 62, 18, 22), Oval(0, 20, 8, 10),
                   Oval(60, 24, 8, 10)};
    d.objects = {{85, -8.5f, 6.5f, 6, 6}, {75, 8.5f, 7.5f, 6, 6}, {90, 0.0f, 28.0f, 6, 6}};
    d.tiers = {Tier(30, 5, 0.4), Tier(35, 6, 0.35), Tier(40, 7, 0.25)};
    add(d);
  }
  {  // Level 6: a square lawn with cut corners.
    LevelDescription d;
    d.name = "6"; d.level = 6; d.width = 33; d.height = 33; d.cellCount = 735; d.activatedCount = 120;
    d.baseColumn = 11; d.startX = 10; d.startY = 2; d.seed = 606; d.inLegacyList = true;
    d.lawn = {Box(0, 0, 32, 32, 8)};
    d.clearings = {Oval(16, 21, 5, 5), Oval(0, 20, 3, 5), Oval(33, 14, 3, 5), Oval(16, 33, 6, 4)};
    d.tiers = {Tier(1, 1, 1)};
    add(d);
  }
  {  // Level 7: the largest meadow, two objects.
    LevelDescription d;
    d.name = "7"; d.level = 7; d.width = 56; d.height = 62; d.cellCount = 1990; d.activatedCount = 240;
    d.baseColumn = 23; d.startX = 22; d.startY = 2; d.seed = 707; d.inLegacyList = true;
    d.lawn = {Box(0, 0, 55, 61, 10)};
    d.clearings = {Oval(0, 62, 16, 20), Oval(56, 62, 14, 18), Oval(14, 32, 5, 6), Oval(42, 38, 6, 5),
                   Oval(0, 14, 6, 8), Oval(56, 20, 7, 9), Oval(28, 46, 9, 7)};
    d.objects = {{116, -7.0f, 10.5f, 8, 6}, {88, 5.5f, 13.5f, 6, 6}};
    d.tiers = {Tier(40, 7, 0.4), Tier(45, 8, 0.35), Tier(50, 9, 0.25)};
    add(d);
  }
  {  // Level 8: a nearly full square.
    LevelDescription d;
    d.name = "8"; d.level = 8; d.width = 32; d.height = 32; d.cellCount = 935; d.activatedCount = 140;
    d.baseColumn = 11; d.startX = 10; d.startY = 2; d.seed = 808; d.inLegacyList = true;
    d.lawn = {Box(0, 0, 31, 31, 3)};
    d.tiers = {Tier(1, 1, 1)};
    add(d);
  }
  {  // Level 9: a broad field.
    LevelDescription d;
    d.name = "9"; d.level = 9; d.width = 43; d.height = 35; d.cellCount = 848; d.activatedCount = 130;
    d.baseColumn = 16; d.startX = 15; d.startY = 2; d.seed = 909;
    d.lawn = {Box(0, 0, 42, 34, 8)};
    d.clearings = {Oval(21, 21, 10, 7), Oval(0, 35, 10, 12), Oval(43, 35, 10, 12), Oval(0, 12, 4, 6), Oval(43, 10, 4, 6)};
    d.tiers = {Tier(1, 1, 1)};
    add(d);
  }
  {  // Level 10
    LevelDescription d;
    d.name = "10"; d.level = 10; d.width = 33; d.height = 35; d.cellCount = 691; d.activatedCount = 110;
    d.baseColumn = 11; d.startX = 10; d.startY = 2; d.seed = 1010;
    d.lawn = {Box(0, 0, 32, 34, 9)};
    d.clearings = {Oval(16, 22, 6, 6), Oval(0, 35, 8, 10), Oval(33, 35, 8, 10), Oval(33, 12, 3, 5), Oval(0, 8, 3, 4)};
    d.tiers = {Tier(1, 1, 1)};
    add(d);
  }
  {  // Level 11
    LevelDescription d;
    d.name = "11"; d.level = 11; d.width = 43; d.height = 32; d.cellCount = 1010; d.activatedCount = 150;
    d.baseColumn = 16; d.startX = 15; d.startY = 2; d.seed = 1111;
    d.lawn = {Box(0, 0, 42, 31, 7)};
    d.clearings = {Oval(12, 20, 3.5, 3.5), Oval(31, 18, 3.5, 4.5), Oval(21, 32, 8, 4), Oval(0, 26, 3, 6), Oval(43, 26, 3, 6)};
    d.tiers = {Tier(1, 1, 1)};
    add(d);
  }
  {  // Level 12
    LevelDescription d;
    d.name = "12"; d.level = 12; d.width = 31; d.height = 45; d.cellCount = 847; d.activatedCount = 130;
    d.baseColumn = 10; d.startX = 9; d.startY = 2; d.seed = 1212;
    d.lawn = {Box(0, 0, 30, 44, 8)};
    d.clearings = {Oval(15, 28, 6, 7), Oval(0, 45, 8, 14), Oval(31, 45, 8, 12), Oval(31, 20, 3, 6), Oval(0, 14, 3, 5)};
    d.tiers = {Tier(1, 1, 1)};
    add(d);
  }
  {  // The small first level: a short lawn around the same object as level 1.
    LevelDescription d;
    d.name = "1_Small"; d.level = 1; d.width = 24; d.height = 39; d.cellCount = 550; d.activatedCount = 160;
    d.baseColumn = 7; d.startX = 6; d.startY = 2; d.seed = 1801;
    d.lawn = {Box(0, 0, 23, 38, 6)};
    d.clearings = {Oval(0, 39, 8, 12), Oval(24, 39, 8, 12), Oval(4, 20, 2.5, 3.5), Oval(20, 13, 2, 3), Oval(24, 28, 2, 4)};
    d.objects = {{107, 0.0f, 12.5f, 6, 6}};
    d.tiers = {Tier(2, 2, 0.7), Tier(8, 8, 0.3)};
    add(d);
  }
  return levels;
}

}  // namespace

const std::vector<LevelDescription>& Levels() {
  static const std::vector<LevelDescription> levels = MakeLevels();
  return levels;
}

}  // namespace levelgen
