/*
 * The folder is worked out anew on each call, so an override takes effect at once; an empty
 * override or environment variable counts as unset.
 */
#include "platform/core/Assets.h"

#include <cstdlib>
#include <filesystem>

namespace platform {
namespace {
std::string& Override() {
  static std::string dir;
  return dir;
}
}  // namespace

std::string AssetsDir() {
  if (!Override().empty()) return Override();
  if (const char* env = std::getenv("COLONY_ASSETS_DIR"); env && *env) return env;
#ifdef COLONY_SOURCE_DIR
  std::string built = std::string(COLONY_SOURCE_DIR) + "/assets";
  // Makes is_directory return false on an error instead of throwing, so the search falls through
  // to the relative folder.
  std::error_code ec;
  if (std::filesystem::is_directory(built, ec)) return built;
#endif
  return "assets";
}

void SetAssetsDir(std::string dir) { Override() = std::move(dir); }

namespace {
std::string& DataFolder() {
  static std::string dir;
  return dir;
}
}  // namespace

std::string DataDir() { return DataFolder(); }
void SetDataDir(std::string dir) { DataFolder() = std::move(dir); }

}  // namespace platform
