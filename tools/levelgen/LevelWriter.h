#pragma once
// The files levelgen writes into assets/levels/.

#include <string>
#include <vector>

#include "LevelGenerator.h"

namespace levelgen {

struct OutputFile {
  std::string name;  // file name inside assets/levels/
  std::string text;
};

// "default_strings.json" with the shipped level and object strings of every list.
std::string DefaultStringsJson(const std::vector<Level>& levels);
// "Level_<name>.json": the level asset as a scene file ("Levels/Level_<name>"): the level root,
// its cells, the grass blades and where the level's objects stand. Components are written as far
// as the component registry knows them; what had to be left out is added to `notes` (once each).
std::string SceneAssetJson(const Level& level, std::vector<std::string>* notes = nullptr);
// "grass_kinds.json": the grass colour of each maximum health, for the scene's grass kinds.
std::string GrassKindsJson();

// Where the main scene's world content is written, relative to assets/levels/.
constexpr const char* kWorldSceneFile = "../scenes/world.json";
// Side of an object piece's box, and the point piece order is measured from (each level's bridge).
constexpr float kPieceSize = 0.45f;
constexpr float kBridge[3] = {0.0f, 0.0f, kBaseDepth * kCellSize / 2};

struct PieceSpot {
  float x = 0, y = 0, z = 0;  // relative to the object
};
// The pieces of an object, in piece order.
std::vector<PieceSpot> PieceSpots(const PlacedObject& object);

// The main scene's world content ("assets/scenes/world.json"): the grass kinds, the level objects
// of every level on their level's object spots with their pieces in piece order, the clone looks
// of the pieces and the empty-piece template.
std::string WorldSceneJson(const std::vector<Level>& levels);

// Every file, generated afresh from the descriptions.
std::vector<OutputFile> GenerateFiles(std::vector<std::string>* notes = nullptr);

// Writes the text unless the file already holds exactly it; true when it wrote.
bool WriteIfChanged(const std::string& path, const std::string& text);

}  // namespace levelgen
