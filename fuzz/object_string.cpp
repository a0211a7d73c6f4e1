// Feeds arbitrary text to the object-string reader: whatever it accepts builds into a text that
// reads back to the same flags.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/level_codec/LevelData.h"
#include "FuzzMain.h"

using CpiTemplate::Game::Scripts::Models::LevelData;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  LevelData first;
  if (!first.ParseLevelObjectData(text)) return 0;
  std::string built = first.BuildObjectString();
  LevelData second;
  if (!second.ParseLevelObjectData(built)) std::abort();
  if (second.ObjectStatus != first.ObjectStatus) std::abort();
  if (second.BuildObjectString() != built) std::abort();
  return 0;
}
