/*
 * Builds GPU grass from a serialized point cloud, in a plain and a reverse form, on top of the
 * shared base. Initialize makes the point mesh, reads points back from it and merges two uv lists:
 * x from the mesh, y from the list given through SetUVs, which therefore has to be set first. The
 * plain form keeps the merged points and uploads them again from a timed routine, while the
 * reverse form uploads once per Initialize. Height updates change both the CPU copies and the
 * uploaded records.
 */
#include "world/grass/GrassBehaviour.h"

#include "ants/battle/BattleArenaController.h"
#include "platform/render/RenderFields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "world/grass/ComputeGrassShaders.h"
#include "world/grass/ToonGrass.h"

namespace CpiTemplate::Game::Scripts::Behaviours::Grass {

using World::Grass::ComputeGrassShaders;

// The fields both serialized-cloud renderers have.
template <class G, class Fields>
void CloudRendererFields(Fields& f) {
  ComputeGrassFields<G>(f);
  f.Field("meshFilter", &G::meshFilter);
  f.Field("toonGrassOperation", &G::toonGrassOperation);
  f.Field("toonGrassPainter", &G::toonGrassPainter);
  GrassPointCloud::AddFields<G>(f);
}

COLONY_COMPONENT(GrassBehaviour, "CpiTemplate.Game.Scripts.Behaviours.Grass", [](auto& f) {
  CloudRendererFields<GrassBehaviour>(f);
  f.Field("_refreshGrassInterval", &GrassBehaviour::_refreshGrassInterval);
});

COLONY_COMPONENT(ReverseGrassBehaviour, "CpiTemplate.Game.Scripts.Behaviours.Grass", [](auto& f) {
  CloudRendererFields<ReverseGrassBehaviour>(f);
  // Reaches the kernel through SetExtraValues; with the defaults a blade's width before fading
  // lies between 0.06 and 0.31.
  f.Field("grassRandomWidth", &ReverseGrassBehaviour::grassRandomWidth);
});

namespace {

// The point mesh, given to the object's mesh filter.
platform::MeshPtr MakeCloudMesh(platform::Component& self, const GrassPointCloud& cloud,
                                platform::Ref<platform::MeshFilter>& filter) {
  platform::MeshPtr mesh = cloud.CreateMesh(self.gameObject().name() + " points");
  // Looked up only when no filter was set in the editor; without one the mesh is still returned
  // and used as the point source.
  if (!filter) filter = self.GetComponent<platform::MeshFilter>();
  if (platform::MeshFilter* f = filter.Get()) f->SetSharedMesh(mesh);
  return mesh;
}

}  // namespace

// ---- GrassBehaviour ----

GrassBehaviour::GrassBehaviour() : ComputeGrassBase(false, ComputeGrassShaders::kProgram) {}

void GrassBehaviour::Initialize() {
  _mainCamera = platform::Camera::main();
  sourceMesh = MakeCloudMesh(*this, *this, meshFilter);
  _points = PointsOf(*sourceMesh);
  // A point with no entry in _uvs gets y = 0, and so height 0, since the kernel multiplies the
  // height by x and y. Mesh uv (0.8, 0.3) and _uvs entry (0.5, 0.6) end as (0.8, 0.6), a factor of
  // 0.48.
  for (size_t i = 0; i < _points.size(); ++i) _points[i].uv = i < _uvs.size() ? _uvs[i] : platform::Vector2{};
  const size_t common = CommonUvCount(sourceMesh->uv().size(), _uvs.size());
  for (size_t i = 0; i < common && i < _points.size(); ++i) _points[i].uv.x = sourceMesh->uv()[i].x;
  // The routine loops without end, so a second Initialize has to stop the first one or two
  // refreshes would run side by side.
  if (_refresh) StopCoroutine(_refresh);
  _refresh = StartCoroutine(RefreshRoutine());
}

platform::Routine GrassBehaviour::RefreshRoutine() {
  while (true) {
    SetUpGpu(_points, sourceMesh->bounds());
    // The interval is read anew on each pass, so a changed value applies from the next wait.
    co_yield platform::WaitForSeconds(_refreshGrassInterval);
  }
}

void GrassBehaviour::UpdateGrass() {
  ReleaseBuffers();
  Initialize();
}

void GrassBehaviour::ReleaseBuffers() {
  if (IsInitialized()) ReleaseGpu();
}

void GrassBehaviour::UpdateGrassHeight(const std::vector<int32_t>& indexes, float percent) {
  if (indexes.empty()) return;
  const auto size = static_cast<int32_t>(_points.size());
  for (int32_t i : indexes)
    if (i >= 0 && i < size) {
      if (static_cast<size_t>(i) < length.size()) length[static_cast<size_t>(i)].y = percent;
      // The refresh uploads _points again, so the new height has to be stored here to outlast it.
      _points[static_cast<size_t>(i)].uv.y = percent;
    }
  UploadHeights(indexes, percent, size);
}

void GrassBehaviour::LateUpdate() {
  // Only the drawing pauses in the arena; the refresh routine has no such test.
  if (Controllers::BattleArenaController::PlayerIsInArena()) return;
  DrawGrass();
}

// ---- ReverseGrassBehaviour ----

ReverseGrassBehaviour::ReverseGrassBehaviour() : ComputeGrassBase(true, ComputeGrassShaders::kReverseProgram) {}

void ReverseGrassBehaviour::Initialize() {
  _mainCamera = platform::Camera::main();
  sourceMesh = MakeCloudMesh(*this, *this, meshFilter);
  const std::vector<GrassPoint> points = PointsOf(*sourceMesh);
  const size_t common = CommonUvCount(sourceMesh->uv().size(), _uvs.size());
  // Merges into _uvs itself, because the reverse records carry no uv and this list is handed over
  // separately.
  for (size_t i = 0; i < common; ++i) _uvs[i].x = sourceMesh->uv()[i].x;
  SetUpGpu(points, sourceMesh->bounds(), &_uvs);
}

void ReverseGrassBehaviour::UpdateGrassHeight(const std::vector<int32_t>& indexes, float percent) {
  if (indexes.empty()) return;
  const auto size = static_cast<int32_t>(positions.size());
  for (int32_t i : indexes)
    if (i >= 0 && i < size) {
      if (static_cast<size_t>(i) < length.size()) length[static_cast<size_t>(i)].y = percent;
      // Checked on its own, as _uvs comes from SetUVs and may be shorter than the cloud.
      if (static_cast<size_t>(i) < _uvs.size()) _uvs[static_cast<size_t>(i)].y = percent;
    }
  UploadHeights(indexes, percent, size);
}

void ReverseGrassBehaviour::LateUpdate() { DrawGrass(); }

}  // namespace CpiTemplate::Game::Scripts::Behaviours::Grass
