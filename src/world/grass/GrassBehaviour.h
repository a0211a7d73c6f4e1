#pragma once
// GPU grass from a serialized point cloud. Nothing is drawn until Initialize: it builds the
// point mesh, one source record per point (its uv: the mesh uv's x with the height fraction of
// UVs at the same index), and the GPU state, which GrassBehaviour releases and sets up again
// every `_refreshGrassInterval` seconds of game time. Every late update dispatches the kernel and
// draws the triangles indirectly (not while the player is in the battle arena).
//
// ReverseGrassBehaviour grows a second, downward blade set from 36 B records, with the uvs in
// their own buffer.

#include <cstdint>
#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/routines/Routine.h"
#include "platform/routines/Scheduler.h"
#include "world/grass/ComputeGrassBase.h"

namespace CpiTemplate::Game::Scripts::Behaviours::Grass {

class ToonGrassOperation;
class ToonGrassPainter;

class GrassBehaviour : public ComputeGrassBase, public GrassPointCloud {
 public:
  GrassBehaviour();

  void Initialize();
  // Releases, then Initialize.
  void UpdateGrass();
  void ReleaseBuffers();
  // Sets the height fraction of the listed points and uploads them as one range, lowest to
  // highest index; indexes outside the cloud are skipped with a warning.
  void UpdateGrassHeight(const std::vector<int32_t>& indexes, float percent);

  const std::vector<platform::Vector3>& Positions() const { return positions; }
  const std::vector<platform::Color>& Colors() const { return colors; }
  const std::vector<platform::Vector2>& UVs() const { return _uvs; }
  void SetUVs(std::vector<platform::Vector2> uvs) { _uvs = std::move(uvs); }
  const platform::MeshPtr& SourceMesh() const { return sourceMesh; }

  void LateUpdate() override;
  void OnDestroy() override { ReleaseBuffers(); }

  // Editor-set.
  float _refreshGrassInterval = 5;
  platform::Ref<platform::MeshFilter> meshFilter;
  platform::Ref<ToonGrassOperation> toonGrassOperation;  // kept, not used
  platform::Ref<ToonGrassPainter> toonGrassPainter;      // kept, not used

 private:
  platform::Routine RefreshRoutine();

  platform::MeshPtr sourceMesh;
  std::vector<GrassPoint> _points;
  std::vector<platform::Vector2> _uvs;
  platform::RoutineHandle _refresh;
};

class ReverseGrassBehaviour : public ComputeGrassBase, public GrassPointCloud {
 public:
  ReverseGrassBehaviour();

  void Initialize();
  void UpdateGrass() { Initialize(); }
  void UpdateGrassHeight(const std::vector<int32_t>& indexes, float percent);

  const std::vector<platform::Vector2>& UVs() const { return _uvs; }
  void SetUVs(std::vector<platform::Vector2> uvs) { _uvs = std::move(uvs); }

  void LateUpdate() override;
  void OnDestroy() override { ReleaseGpu(); }

  // Editor-set.
  float grassRandomWidth = 0.25f;
  platform::Ref<platform::MeshFilter> meshFilter;
  platform::Ref<ToonGrassOperation> toonGrassOperation;
  platform::Ref<ToonGrassPainter> toonGrassPainter;

 protected:
  void SetExtraValues(platform::ComputeShader& cs) override { cs.SetFloat("_GrassRandomWidth", grassRandomWidth); }

 private:
  platform::MeshPtr sourceMesh;
  std::vector<platform::Vector2> _uvs;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours::Grass
