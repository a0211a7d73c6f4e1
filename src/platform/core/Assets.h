#pragma once
// Where the program's data files are: $COLONY_ASSETS_DIR when set, else the assets/ folder next
// to the executable's source tree (fixed at build time), else ./assets.

#include <string>

namespace platform {

std::string AssetsDir();
// Overrides the folder (tests).
void SetAssetsDir(std::string dir);

// Where the program writes its data (preferences, SDK journals): the folder given to the
// executable with --data-dir (or its default); empty until set, and then nothing is written.
std::string DataDir();
void SetDataDir(std::string dir);

}  // namespace platform
