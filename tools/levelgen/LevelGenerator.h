#pragma once
// Turns a level description into the level's cells, grass blades and object patches.

#include <cstdint>
#include <string>
#include <vector>

#include "LevelDescription.h"

namespace levelgen {

struct Cell {
  int32_t x = 0;
  int32_t y = 0;
  float maxHealth = 1;        // current level lists and the level asset
  float legacyMaxHealth = 1;  // the older 8-level lists
  bool activated = false;
  int32_t object = -1;  // index of the level object this cell opens, or -1
  float worldX = 0;     // centre relative to the level root
  float worldZ = 0;
  int32_t firstBlade = 0;
  int32_t bladeCount = 0;
  std::vector<int32_t> neighbours;  // indexes into the level's cells: left, right, below, above
};

struct Blade {
  float x = 0;  // relative to the level root
  float z = 0;
  int32_t color = 0;  // index into GrassPalette()
};

struct PlacedObject {
  int32_t pieces = 0;
  float centerX = 0;
  float centerZ = 0;
  float sizeX = 0;  // world units
  float sizeZ = 0;
  int32_t firstColumn = 0;
  int32_t firstRow = 0;
  int32_t linkedCells = 0;
};

struct GrassKind {
  float maxHealth;
  float r, g, b;
  float value;  // money value of one carried grass object of this kind
};

struct Level {
  const LevelDescription* description = nullptr;
  float originX = 0;  // corner of cell (0, 0) relative to the level root
  float originZ = 0;
  std::vector<Cell> cells;  // in the order the grass spreads from the base
  std::vector<Blade> blades;
  std::vector<PlacedObject> objects;
  int32_t lawnCells = 0;  // cells the shapes allowed before the count was met
};

// Grass kinds by maximum health (every maximum health of the current and the older lists), three
// shades each: colour index = kind × 3 + shade.
const std::vector<GrassKind>& GrassKinds();
constexpr int32_t kShades = 3;
float ShadeFactor(int32_t shade);

// Throws std::runtime_error when the description cannot meet its figures.
Level Generate(const LevelDescription& description);

// The level string with the current or the older maximum healths, cells in spread order.
std::string LevelString(const Level& level, bool legacyHealths);
// One group of "0" per object.
std::string ObjectString(const LevelDescription& description);

// A map of the level for a person to look at: '#' grass, '+' edible at the start, 'o' opens an
// object, 'B' the base bay, 'O' an object's patch, '.' bare.
std::string Preview(const Level& level);

}  // namespace levelgen
