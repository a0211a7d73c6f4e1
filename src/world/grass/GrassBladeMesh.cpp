/*
 * Builds the tapered blade on first use, registers it by name and hands every caller that same
 * shared mesh.
 */
#include "world/grass/GrassBladeMesh.h"

namespace World::Grass {

platform::MeshPtr GrassBladeMesh::Get() {
  static const platform::MeshPtr mesh = [] {
    platform::MeshPtr m = platform::Primitives::TaperedStrip(kWidth, kSegments);
    m->name = kName;
    platform::MeshLibrary::Register(kName, m);
    return m;
  }();
  return mesh;
}

}  // namespace World::Grass
