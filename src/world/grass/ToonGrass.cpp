/*
 * Supplies a painted point mesh and grows GPU grass from it. The painter builds the mesh from its
 * points and puts it in its object's mesh filter; the operation, when enabled, reads the mesh from
 * that filter and not from the painter, so the filter must be filled by then. Drawing itself runs
 * through the shared grass base.
 */
#include "world/grass/ToonGrass.h"

#include "platform/render/RenderFields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "world/grass/ComputeGrassShaders.h"

namespace CpiTemplate::Game::Scripts::Behaviours::Grass {

COLONY_COMPONENT(ToonGrassPainter, "CpiTemplate.Game.Scripts.Behaviours.Grass", [](auto& f) {
  using P = ToonGrassPainter;
  f.Field("mesh", &P::mesh);
  f.Field("AdjustedColor", &P::AdjustedColor);
  f.Field("grassLimit", &P::grassLimit);
  f.Field("toolbarInt", &P::toolbarInt);
  f.Field("toolbarIntEdit", &P::toolbarIntEdit);
  GrassPointCloud::AddFields<P>(f);
  f.Field("sizeWidth", &P::sizeWidth);
  f.Field("sizeLength", &P::sizeLength);
  f.Field("density", &P::density);
  f.Field("normalLimit", &P::normalLimit);
  f.Field("rangeR", &P::rangeR);
  f.Field("rangeG", &P::rangeG);
  f.Field("rangeB", &P::rangeB);
  f.Field("hitMask", &P::hitMask);
  f.Field("paintMask", &P::paintMask);
  f.Field("brushSize", &P::brushSize);
  f.Field("brushFalloffSize", &P::brushFalloffSize);
  f.Field("Flow", &P::Flow);
});

COLONY_COMPONENT(ToonGrassOperation, "CpiTemplate.Game.Scripts.Behaviours.Grass", [](auto& f) {
  using T = ToonGrassOperation;
  ComputeGrassFields<T>(f);
  f.Field("affectRadius", &T::affectRadius);
  f.Field("affectStrength", &T::affectStrength);
});

// A mesh set in the editor wins over one built from the points, and a mesh already in the filter
// is not replaced.
void ToonGrassPainter::Awake() {
  if (!mesh && !positions.empty()) mesh = CreateMesh(gameObject().name() + " painted points");
  if (auto* filter = GetComponent<platform::MeshFilter>(); filter && !filter->sharedMesh() && mesh)
    filter->SetSharedMesh(mesh);
}

ToonGrassOperation::ToonGrassOperation() : ComputeGrassBase(false, World::Grass::ComputeGrassShaders::kProgram) {
  m_AllowedBladesPerVertex = 6;
  m_AllowedSegmentsPerBlade = 7;
}

// Releasing first lets a repeated enable start from nothing. If a needed part is missing or the
// mesh has no vertices, it returns with the GPU side still released.
void ToonGrassOperation::OnEnable() {
  ReleaseGpu();
  auto* painter = GetComponent<ToonGrassPainter>();
  auto* filter = GetComponent<platform::MeshFilter>();
  const platform::MeshPtr mesh = filter ? filter->sharedMesh() : nullptr;
  _mainCamera = platform::Camera::main();
  if (!painter || !mesh || !computeShader || !material || mesh->vertexCount() == 0) return;
  SetUpGpu(PointsOf(*mesh), mesh->bounds());
}

}  // namespace CpiTemplate::Game::Scripts::Behaviours::Grass
