#pragma once
// The grass program: instanced blades bent away from the player and the enemy interactors (the
// "_PlayerPosition", "_InteractorRadius", ... globals) and swayed by "_CurrentTime"; the bend
// grows with each vertex's height from "_Heights".

#include "platform/render/Material.h"

namespace World::Grass {

class GrassShader {
 public:
  // Registers the program as "Grass" (once) and returns its kind; scene files name it "Grass".
  static platform::ShaderKind Kind();
};

}  // namespace World::Grass
