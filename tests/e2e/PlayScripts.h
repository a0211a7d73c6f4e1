#pragma once
// The pointer scripts the level-1 play-throughs follow (tests/e2e/scripts/).

#include <cstdlib>
#include <string>

namespace e2e {

// The mowing route's length in game seconds: the queen cuts level 1 in rows from the base up,
// emptying the helper at the market between trips, until the level is passed.
constexpr int kMowSeconds = 967;

inline std::string Script(const std::string& name) {
  const char* dir = std::getenv("COLONY_SOURCE_DIR");
  return std::string(dir ? dir : ".") + "/tests/e2e/scripts/" + name;
}

}  // namespace e2e
