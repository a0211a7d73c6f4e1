#pragma once
// The pointer scripts the level-1 play-throughs follow (tests/e2e/scripts/).

#include <cstdlib>
#include <string>

namespace e2e {

// The mowing route's length in game seconds: the queen cuts level 1 in rows from the base up,
// emptying the helper at the market between trips, until the level is passed.
constexpr int kMowSeconds = 967;

// The buying route (buy-in-bases.json): two loads cut and sold; at 52 s the queen walks into the
// upgrade base, whose popup takes the finger; the taps on its Queen Speed buy button and on the
// buy-worker panel of the spawn base, where she stands still from 61 s on, start at these times.
constexpr double kSpeedTapAt = 54.5;
constexpr double kWorkerTapAt = 63.0;

inline std::string Script(const std::string& name) {
  const char* dir = std::getenv("COLONY_SOURCE_DIR");
  return std::string(dir ? dir : ".") + "/tests/e2e/scripts/" + name;
}

}  // namespace e2e
