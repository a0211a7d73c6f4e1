#include "platform/core/Assets.h"

#include <cstdlib>

#ifndef COLONY_SOURCE_DIR
#error "COLONY_SOURCE_DIR must be defined by the build"
#endif

namespace platform {

std::filesystem::path AssetsDir() {
  const char* overridden = std::getenv("COLONY_ASSETS_DIR");
  if (overridden != nullptr && overridden[0] != '\0') return std::filesystem::path(overridden);
  return std::filesystem::path(COLONY_SOURCE_DIR) / "assets";
}

}  // namespace platform
