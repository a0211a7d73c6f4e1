/*
 * Reads the whole physics settings asset into memory and hands its text to the physics module
 * together with the path; a file that cannot be opened ends the load first, so the module is never
 * called.
 */
#include "game/flow/GameLayers.h"

#include <fstream>
#include <iterator>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"

namespace Game::Scripts::Controllers {

std::string GameLayers::Path() { return platform::AssetsDir() + "/settings/physics.json"; }

bool GameLayers::Load() {
  const std::string path = Path();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    platform::Log::Error("Physics settings " + path + ": cannot be read; settings left unchanged");
    return false;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return platform::Physics::LoadSettingsText(text, path);
}

}  // namespace Game::Scripts::Controllers
