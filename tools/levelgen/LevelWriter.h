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
// "Level_<name>.grid.json": the grid data of one level asset.
std::string GridJson(const Level& level);

// Every file, generated afresh from the descriptions.
std::vector<OutputFile> GenerateFiles();

// Writes the text unless the file already holds exactly it; true when it wrote.
bool WriteIfChanged(const std::string& path, const std::string& text);

}  // namespace levelgen
