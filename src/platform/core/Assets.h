#pragma once
// Where the data files that the program loads at run time live (levels, scenes, fonts, sounds).

#include <filesystem>

namespace platform {

// $COLONY_ASSETS_DIR when it is set and not empty, else the assets/ folder of the source tree
// this program was built from.
std::filesystem::path AssetsDir();

}  // namespace platform
