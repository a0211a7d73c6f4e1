#pragma once
// A cloud of `population` randomly placed and turned quads within ±`range`, coloured between red
// and blue, drawn every frame in one instanced call. One call holds at most 512 instances, so a
// larger population is cut to 512 at set-up, with one warning.

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

class DrawMeshInstancedDemo : public platform::Component {
 public:
  // A quad of `width` × `height` in the xy plane from the origin, facing −z.
  static platform::MeshPtr CreateQuad(float width = 1, float height = 1);

  void Start() override { Setup(); }
  void Update() override;

  const std::vector<platform::Matrix4x4>& Matrices() const { return matrices; }
  const platform::PropertyBlockPtr& Block() const { return block; }
  const platform::MeshPtr& QuadMesh() const { return mesh; }

  // Editor-set.
  int32_t population = 0;
  float range = 0;
  platform::MaterialPtr material;

 private:
  void Setup();

  std::vector<platform::Matrix4x4> matrices;
  platform::PropertyBlockPtr block;
  platform::MeshPtr mesh;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
