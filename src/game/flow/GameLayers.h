#pragma once
// The game's physics layers and collision matrix, from the asset "settings/physics.json": the
// engine's own layers ("Ant", "Ground", "RallyWorkerTrigger") and ours for cells, level-object
// pieces, walls and the queen's body box. Loaded before the main scene; tests load the same table.

#include <string>

namespace Game::Scripts::Controllers {

struct GameLayers {
  static std::string Path();
  // Applies the table; a missing or bad file changes nothing and logs one error. Returns whether applied.
  static bool Load();
};

}  // namespace Game::Scripts::Controllers
