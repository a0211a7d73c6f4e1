/*
 * Builds a random set of quads once and redraws it unchanged every frame. Setup settles the
 * population first, then fills the matrices and the colour block in one loop, so entry i of both
 * belongs to the same quad and population matches their length; Update only submits them.
 */
#include "world/devtools/DrawMeshInstancedDemo.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Graphics.h"
#include "platform/render/InstanceBatch.h"
#include "platform/render/RenderFields.h"
#include "platform/scene/Registry.h"
#include "world/grass/InstancedGrassBehaviour.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

COLONY_COMPONENT(DrawMeshInstancedDemo, "CpiTemplate.Game.Scripts.Behaviours", [](auto& f) {
  f.Field("population", &DrawMeshInstancedDemo::population);
  f.Field("range", &DrawMeshInstancedDemo::range);
  f.Field("material", &DrawMeshInstancedDemo::material);
});

// The grass blade quad (the same technique's mesh), sized.
platform::MeshPtr DrawMeshInstancedDemo::CreateQuad(float width, float height) {
  auto quad = Grass::InstancedGrassBehaviour::CreateGrassMesh();
  quad->name = "DemoQuad";
  // Only the corners are replaced, so the triangles of the grass mesh still apply. They refer to
  // corners by index, hence the order: bottom left, bottom right, top left, top right.
  quad->SetVertices({{0, 0, 0}, {width, 0, 0}, {0, height, 0}, {width, height, 0}});
  return quad;
}

void DrawMeshInstancedDemo::Setup() {
  if (population > platform::DRAW_MESH_INSTANCED_LIMIT) {
    platform::Log::Warning("DrawMeshInstancedDemo: a population of " + std::to_string(population) +
                           " is more than one instanced call draws; cut to " +
                           std::to_string(platform::DRAW_MESH_INSTANCED_LIMIT) + ".");
    population = platform::DRAW_MESH_INSTANCED_LIMIT;
  }
  // A negative count becomes 0, which leaves the loop below without a pass and the draw call
  // without instances.
  population = std::max(population, 0);
  // An editor-set material is kept; the plain unlit one is only a stand-by.
  if (!material) material = std::make_shared<platform::Material>(platform::ShaderKind::Unlit, "DrawMeshInstancedDemo");
  mesh = CreateQuad(1, 1);
  block = std::make_shared<platform::MaterialPropertyBlock>();
  platform::Random& random = platform::Random::Shared();
  matrices.clear();
  std::vector<platform::Vector4> colors;
  for (int32_t i = 0; i < population; ++i) {
    const float x = random.Range(-range, range), y = random.Range(-range, range), z = random.Range(-range, range);
    const int32_t ax = random.Range(-180, 180), ay = random.Range(-180, 180), az = random.Range(-180, 180);
    const platform::Quaternion rotation = platform::Quaternion::Euler(
        {static_cast<float>(ax), static_cast<float>(ay), static_cast<float>(az)});
    matrices.push_back(platform::Matrix4x4::TRS({x, y, z}, rotation, platform::Vector3::one()));
    // A random value of 0.25 gives (0.75, 0, 0.25, 1), three quarters red and one quarter blue.
    const platform::Color c = platform::Color::Lerp(platform::Color(1, 0, 0, 1), platform::Color(0, 0, 1, 1), random.Value());
    colors.push_back({c.r, c.g, c.b, c.a});
  }
  block->SetVectorArray("_Colors", colors);
}

void DrawMeshInstancedDemo::Update() {
  // The mesh is null until Setup has run.
  if (!mesh) return;
  platform::Graphics::DrawMeshInstanced(mesh, 0, material, matrices, population, block);
}

}  // namespace CpiTemplate::Game::Scripts::Behaviours
