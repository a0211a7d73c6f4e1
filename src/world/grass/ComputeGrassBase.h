#pragma once
// What the GPU grass components share: the tunables with their shader names, the point cloud
// lists, the GPU set-up (program and material copies, source, triangle and argument buffers, the
// kernel, the dispatch size, the local bounds), the per-frame dispatch and indirect draw, and
// the fallback where the renderer offers no compute: the points drawn as instanced blades, 512
// a call, after one log line.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/Compute.h"
#include "platform/render/InstanceBatch.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace CpiTemplate::Game::Scripts::Behaviours::Grass {

// One source point as the set-up reads it.
struct GrassPoint {
  platform::Vector3 position, normal;
  platform::Vector2 uv;
  platform::Color color;
};

// A serialized point cloud: points with colours, normals and 2D lengths (x a length parameter,
// y the height fraction), and the point indices of its mesh.
struct GrassPointCloud {
  std::vector<platform::Vector3> positions;
  std::vector<platform::Color> colors;
  std::vector<int32_t> indicies;
  std::vector<platform::Vector3> normals;
  std::vector<platform::Vector2> length;

  // A point-topology mesh: vertices = positions, indices = indicies, uv = length, colours, normals.
  platform::MeshPtr CreateMesh(const std::string& name) const;

  template <class Owner, class Fields>
  static void AddFields(Fields& f) {
    f.template Field<std::vector<platform::Vector3>>("positions", &Owner::positions);
    f.template Field<std::vector<platform::Color>>("colors", &Owner::colors);
    f.template Field<std::vector<int32_t>>("indicies", &Owner::indicies);
    f.template Field<std::vector<platform::Vector3>>("normals", &Owner::normals);
    f.template Field<std::vector<platform::Vector2>>("length", &Owner::length);
  }
};

class ComputeGrassBase : public platform::Component {
 public:
  // Editor-set.
  float grassHeight = 1;
  float grassWidth = 0.06f;
  float grassRandomHeight = 0.25f;
  float bladeRadius = 0.6f;
  float bladeForwardAmount = 0.38f;
  float bladeCurveAmount = 2;
  float windSpeed = 10;
  float windStrength = 0.05f;
  float minFadeDistance = 40;
  float maxFadeDistance = 60;
  platform::Color topTint{1, 1, 1, 1};
  platform::Color bottomTint{0, 0, 1, 1};
  float ambientStrength = 0.1f;
  int32_t m_AllowedBladesPerVertex = 1;
  int32_t m_AllowedSegmentsPerBlade = 1;
  bool castShadow = false;
  platform::MaterialPtr material;
  platform::ComputeShaderPtr computeShader;

  bool IsInitialized() const { return _initialized; }
  // Triangles the draw buffer holds: V × B × (2S − 1), twice that for the reverse variant.
  int64_t TriangleCapacity() const;
  int32_t DispatchSize() const { return _dispatchSize; }
  const platform::Bounds& LocalBounds() const { return _localBounds; }
  const platform::ComputeBufferPtr& SourceBuffer() const { return _sourceVertBuffer; }
  const platform::ComputeBufferPtr& DrawBuffer() const { return _drawBuffer; }
  const platform::ComputeBufferPtr& ArgsBuffer() const { return _argsBuffer; }
  const platform::ComputeShaderPtr& InstantiatedComputeShader() const { return _instantiatedComputeShader; }
  const platform::MaterialPtr& InstantiatedMaterial() const { return _instantiatedMaterial; }
  // Whether the points are drawn as instanced blades (no compute here).
  bool IsFallback() const { return _fallback; }

  void Awake() override;

 protected:
  // Reverse: a second, downward blade set, 36 B records and the uvs in their own buffer.
  explicit ComputeGrassBase(bool reverse, const char* program);

  // The GPU set-up from the points (uvs: the reverse variant's separate list).
  void SetUpGpu(const std::vector<GrassPoint>& points, const platform::Bounds& meshBounds,
                const std::vector<platform::Vector2>* uvs = nullptr);
  // Dispatch and draw, as every late update does while initialised.
  void DrawGrass();
  // Destroys the copies and releases the buffers.
  void ReleaseGpu();
  // Sets a point's uv y (height fraction) in the kept records and uploads the listed points as
  // one range, from the lowest to the highest valid index; indexes outside the cloud are skipped
  // with a warning.
  void UploadHeights(const std::vector<int32_t>& indexes, float percent, int32_t cloudSize);
  // One point per mesh vertex: position, normal, mesh uv, colour (defaults where a list is short).
  static std::vector<GrassPoint> PointsOf(const platform::Mesh& mesh);
  // The number of indexes both uv lists have; an error line when the counts differ.
  static size_t CommonUvCount(size_t meshUvs, size_t uvs);
  // The floats of the table, by their shader names; extras per component.
  virtual void SetExtraValues(platform::ComputeShader&) {}
  int32_t Blades() const;
  int32_t Segments() const;

  platform::Ref<platform::Camera> _mainCamera;
  std::vector<float> _sourceRecords;         // the uploaded source records, kept for height updates
  std::vector<platform::Vector2> _uvRecords;  // the reverse variant's uv records

 private:
  void SetBaseValues();
  void BuildFallback(const std::vector<GrassPoint>& points);

  bool _reverse;
  const char* _program;
  platform::ComputeShaderPtr _instantiatedComputeShader;
  platform::MaterialPtr _instantiatedMaterial;
  platform::ComputeBufferPtr _sourceVertBuffer, _drawBuffer, _argsBuffer, _uvBuffer;
  int32_t _idGrassKernel = -1;
  int32_t _dispatchSize = 0;
  int32_t _vertexCount = 0;
  platform::Bounds _localBounds;
  bool _initialized = false;
  bool _fallback = false, _fallbackLogged = false;
  std::vector<platform::InstanceBatchPtr> _fallbackBatches;
  platform::MaterialPtr _fallbackMaterial;
};

// Registers the shared editor fields of a GPU grass component.
template <class Owner, class Fields>
void ComputeGrassFields(Fields& f) {
  using B = ComputeGrassBase;
  for (auto [name, member] : {std::pair{"grassHeight", &B::grassHeight}, std::pair{"grassWidth", &B::grassWidth},
                              std::pair{"grassRandomHeight", &B::grassRandomHeight},
                              std::pair{"bladeRadius", &B::bladeRadius},
                              std::pair{"bladeForwardAmount", &B::bladeForwardAmount},
                              std::pair{"bladeCurveAmount", &B::bladeCurveAmount}, std::pair{"windSpeed", &B::windSpeed},
                              std::pair{"windStrength", &B::windStrength},
                              std::pair{"minFadeDistance", &B::minFadeDistance},
                              std::pair{"maxFadeDistance", &B::maxFadeDistance},
                              std::pair{"ambientStrength", &B::ambientStrength}})
    f.template Field<float>(name, static_cast<float Owner::*>(member));
  f.template Field<platform::Color>("topTint", &Owner::topTint);
  f.template Field<platform::Color>("bottomTint", &Owner::bottomTint);
  f.template Field<int32_t>("m_AllowedBladesPerVertex", &Owner::m_AllowedBladesPerVertex);
  f.template Field<int32_t>("m_AllowedSegmentsPerBlade", &Owner::m_AllowedSegmentsPerBlade);
  f.template Field<bool>("castShadow", &Owner::castShadow);
  f.template Field<platform::MaterialPtr>("material", &Owner::material);
  f.template Field<platform::ComputeShaderPtr>("computeShader", &Owner::computeShader);
}

}  // namespace CpiTemplate::Game::Scripts::Behaviours::Grass
