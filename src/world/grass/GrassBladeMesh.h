#pragma once
// The grass blade the grass cells draw, instanced: a strip 0.12 wide at its base tapering to a tip
// at height 1, in three rows, facing −Z; its vertex y values are the normalised heights the grass
// program bends by.

#include "platform/render/Mesh.h"

namespace World::Grass {

class GrassBladeMesh {
 public:
  static constexpr const char* kName = "GrassBlade";
  static constexpr float kWidth = 0.12f;
  static constexpr int kSegments = 3;

  // The blade, registered (once) under kName so that scene files can name it.
  static platform::MeshPtr Get();
};

}  // namespace World::Grass
