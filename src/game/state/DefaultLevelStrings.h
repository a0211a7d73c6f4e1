#pragma once
// The shipped default level and object strings, which the level generator writes together
// with the level assets into levels/default_strings.json in the assets folder:
//   {"DefaultLevelData":[8 strings], "DefaultLevelObjectData":[8 strings],
//    "DefaultLevelData15":[12 strings], "DefaultLevelObjectData15":[12 strings],
//    "DefaultLevelData18":"string"}

#include <filesystem>
#include <string>
#include <vector>

namespace Game::Scripts::Models {

struct DefaultLevelStrings {
  std::vector<std::string> DefaultLevelData;
  std::vector<std::string> DefaultLevelObjectData;
  std::vector<std::string> DefaultLevelData15;
  std::vector<std::string> DefaultLevelObjectData15;
  std::string DefaultLevelData18;

  // platform::AssetsDir() / "levels" / "default_strings.json"
  static std::filesystem::path FilePath();
  // A missing or unreadable file is an error line and gives empty defaults; a field that is
  // missing or of the wrong form is an error line and leaves that field empty.
  static DefaultLevelStrings Load(const std::filesystem::path& file);
};

}  // namespace Game::Scripts::Models
