// Feeds arbitrary text to the level-string reader. Whatever it accepts must build into a text
// that it reads again, and from there on reading and building must be stable.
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
  if (!first.ParseLevelData(text)) return 0;
  std::string built = first.BuildLevelString();

  LevelData second;
  if (!second.ParseLevelData(built)) std::abort();  // a built text must read back
  std::string rebuilt = second.BuildLevelString();
  LevelData third;
  if (!third.ParseLevelData(rebuilt)) std::abort();
  if (third.BuildLevelString() != rebuilt) std::abort();  // reading a build changes nothing more
  if (third.CellStatus.Count() != first.CellStatus.Count()) std::abort();
  return 0;
}
