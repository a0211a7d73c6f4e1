/*
 * Draws a field of grass points, with a compute kernel that builds blade triangles each frame or,
 * where compute is not supported, as prebuilt instanced blades. SetUpGpu must come first: it frees
 * earlier buffers, packs the points into float records and binds them to private shader clones.
 * DrawGrass then resets the counters, dispatches the kernel and draws what it appended.
 * UploadHeights edits the same packed records and sends the changed span to the GPU. The _reverse
 * flag decides the record layout and where heights are kept.
 */
#include "world/grass/ComputeGrassBase.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "world/grass/ComputeGrassShaders.h"
#include "world/grass/GrassBladeMesh.h"
#include "world/grass/GrassShader.h"

namespace CpiTemplate::Game::Scripts::Behaviours::Grass {

using platform::Vector3;
using World::Grass::ComputeGrassShaders;

// The point lists run in parallel, one entry per point. The length pairs travel in the UV channel,
// which is where PointsOf reads them back.
platform::MeshPtr GrassPointCloud::CreateMesh(const std::string& name) const {
  auto mesh = std::make_shared<platform::Mesh>(name);
  mesh->SetVertices(positions);
  mesh->SetIndices(indicies, platform::MeshTopology::Points);
  mesh->SetUVs(length);
  mesh->SetColors(colors);
  mesh->SetNormals(normals);
  return mesh;
}

std::vector<GrassPoint> ComputeGrassBase::PointsOf(const platform::Mesh& mesh) {
  std::vector<GrassPoint> points(mesh.vertices().size());
  for (size_t i = 0; i < points.size(); ++i) {
    GrassPoint& p = points[i];
    p.position = mesh.vertices()[i];
    // A mesh may lack a channel or have a short one; such points get an up normal, a zero uv or
    // white. A zero uv means zero height in the fallback drawing.
    p.normal = i < mesh.normals().size() ? mesh.normals()[i] : Vector3::up();
    p.uv = i < mesh.uv().size() ? mesh.uv()[i] : platform::Vector2{};
    p.color = i < mesh.colors().size() ? mesh.colors()[i] : platform::Color::white();
  }
  return points;
}

size_t ComputeGrassBase::CommonUvCount(size_t meshUvs, size_t uvs) {
  // A mismatch is reported but not fatal: with 100 and 80 entries, 80 is returned, an index limit
  // valid for both lists.
  if (meshUvs != uvs) platform::Log::Error("UV data count not equals to SourceMesh's UV count!");
  return std::min(meshUvs, uvs);
}

ComputeGrassBase::ComputeGrassBase(bool reverse, const char* program) : _reverse(reverse), _program(program) {}

void ComputeGrassBase::Awake() {
  // Registration comes first, as the shader and material made below rely on it. Editor-set ones
  // are kept.
  ComputeGrassShaders::Register();
  if (!computeShader) computeShader = std::make_shared<platform::ComputeShader>(_program);
  if (!material) material = std::make_shared<platform::Material>(ComputeGrassShaders::MaterialKind(), "ToonGrass");
}

// At least one blade and one segment, so a zero setting cannot make the triangle capacity zero or
// negative.
int32_t ComputeGrassBase::Blades() const { return std::max(1, m_AllowedBladesPerVertex); }
int32_t ComputeGrassBase::Segments() const { return std::max(1, m_AllowedSegmentsPerBlade); }

int64_t ComputeGrassBase::TriangleCapacity() const {
  // A blade of n segments takes 2n - 1 triangles: two per segment but one at the tip. 100 points
  // with 4 blades of 5 segments need 100 * 4 * 9 = 3600, or 7200 in reverse. The product is 64-bit
  // so that large fields do not overflow.
  return static_cast<int64_t>(_vertexCount) * Blades() * (2 * static_cast<int64_t>(Segments()) - 1) * (_reverse ? 2 : 1);
}

void ComputeGrassBase::SetUpGpu(const std::vector<GrassPoint>& points, const platform::Bounds& meshBounds,
                                const std::vector<platform::Vector2>* uvs) {
  ReleaseGpu();
  _vertexCount = static_cast<int32_t>(points.size());
  // Blades reach beyond the points they grow from, so the bounds grow on every side by the largest
  // reach: height 1, random height 0.5 and width 0.1 give 1.5. Without this, grass at the edge
  // could be culled while still in view.
  const float grow = std::max(grassHeight + grassRandomHeight, grassWidth);
  _localBounds = meshBounds;
  _localBounds.extents = _localBounds.extents + Vector3{grow, grow, grow};

  if (!platform::RenderSystem::backend().SupportsCompute()) {
    BuildFallback(points);
    return;
  }
  _fallback = false;
  // Clones keep this object's buffers and values apart from those of other objects that use the
  // same shader or material.
  _instantiatedComputeShader = computeShader->Clone();
  _instantiatedMaterial = material->Clone();

  // Strides are in bytes, so a quarter of one is the number of floats per record.
  const int32_t stride = _reverse ? ComputeGrassShaders::kReverseSourceStride : ComputeGrassShaders::kSourceStride;
  _sourceRecords.clear();
  _sourceRecords.reserve(points.size() * static_cast<size_t>(stride / 4));
  for (const GrassPoint& p : points) {
    const float common[6] = {p.position.x, p.position.y, p.position.z, p.normal.x, p.normal.y, p.normal.z};
    _sourceRecords.insert(_sourceRecords.end(), common, common + 6);
    // A forward record has 11 floats: position, normal, uv, colour. A reverse record leaves out
    // the uv and has 9. The order must match the kernel's struct, and UploadHeights relies on it
    // too.
    if (!_reverse) _sourceRecords.insert(_sourceRecords.end(), {p.uv.x, p.uv.y});
    _sourceRecords.insert(_sourceRecords.end(), {p.color.r, p.color.g, p.color.b});
  }
  _sourceVertBuffer = std::make_shared<platform::ComputeBuffer>(_vertexCount, stride);
  _sourceVertBuffer->SetData(_sourceRecords.data(), 0, _vertexCount);
  const int64_t capacity = TriangleCapacity();
  // The capacity is cut to what a 32-bit element count can hold.
  _drawBuffer = std::make_shared<platform::ComputeBuffer>(static_cast<int32_t>(std::min<int64_t>(capacity, INT32_MAX)),
                                                          ComputeGrassShaders::kTriangleStride,
                                                          platform::ComputeBufferType::Append);
  _drawBuffer->SetCounterValue(0);
  _argsBuffer = std::make_shared<platform::ComputeBuffer>(1, ComputeGrassShaders::kArgsStride,
                                                          platform::ComputeBufferType::IndirectArguments);
  _idGrassKernel = _instantiatedComputeShader->FindKernel(ComputeGrassShaders::kKernel);
  platform::ComputeShader& cs = *_instantiatedComputeShader;
  cs.SetBuffer(_idGrassKernel, "_SourceVertices", _sourceVertBuffer);
  if (uvs) {
    // A copy is kept on the CPU because UploadHeights changes single entries and uploads from it.
    _uvRecords = *uvs;
    _uvBuffer = std::make_shared<platform::ComputeBuffer>(static_cast<int32_t>(_uvRecords.size()),
                                                          ComputeGrassShaders::kUvStride);
    _uvBuffer->SetData(_uvRecords);
    cs.SetBuffer(_idGrassKernel, "_SourceUVs", _uvBuffer);
  }
  cs.SetBuffer(_idGrassKernel, "_DrawTriangles", _drawBuffer);
  cs.SetBuffer(_idGrassKernel, "_IndirectArgsBuffer", _argsBuffer);
  cs.SetInt("_NumSourceVertices", _vertexCount);
  cs.SetInt("_MaxBladesPerVertex", Blades());
  cs.SetInt("_MaxSegmentsPerBlade", Segments());
  _instantiatedMaterial->SetBuffer("_DrawTriangles", _drawBuffer);
  _instantiatedMaterial->SetColor("_TopTint", topTint);
  _instantiatedMaterial->SetColor("_BottomTint", bottomTint);
  _instantiatedMaterial->SetFloat("_AmbientStrength", ambientStrength);
  uint32_t groupX = 1, groupY = 1, groupZ = 1;
  cs.GetKernelThreadGroupSizes(std::max(_idGrassKernel, 0), groupX, groupY, groupZ);
  // Rounds up so that the last, partly filled group still runs: 130 points in groups of 64 give
  // (130 + 63) / 64 = 3.
  _dispatchSize = static_cast<int32_t>((static_cast<uint32_t>(_vertexCount) + groupX - 1) / groupX);
  SetBaseValues();
  // Set last, since DrawGrass and UploadHeights take it to mean that every buffer exists.
  _initialized = true;
}

// Writes to the cloned shader, which must exist by now. DrawGrass itself refreshes only the time
// and camera position, so a changed transform or setting reaches the kernel when this runs again.
// Derived classes add their values through SetExtraValues.
void ComputeGrassBase::SetBaseValues() {
  platform::ComputeShader& cs = *_instantiatedComputeShader;
  cs.SetMatrix("_LocalToWorld", transform().localToWorldMatrix());
  cs.SetFloat("_Time", static_cast<float>(platform::Time::time()));
  cs.SetFloat("_GrassHeight", grassHeight);
  cs.SetFloat("_GrassWidth", grassWidth);
  cs.SetFloat("_GrassRandomHeight", grassRandomHeight);
  cs.SetFloat("_BladeRadius", bladeRadius);
  cs.SetFloat("_BladeForward", bladeForwardAmount);
  cs.SetFloat("_BladeCurve", std::max(0.0f, bladeCurveAmount));
  cs.SetFloat("_WindSpeed", windSpeed);
  cs.SetFloat("_WindStrength", windStrength);
  cs.SetFloat("_MinFadeDist", minFadeDistance);
  cs.SetFloat("_MaxFadeDist", maxFadeDistance);
  SetExtraValues(cs);
}

void ComputeGrassBase::DrawGrass() {
  if (!_initialized) return;
  if (_fallback) {
    const auto mesh = World::Grass::GrassBladeMesh::Get();
    for (const auto& batch : _fallbackBatches) platform::Graphics::DrawMeshInstanced(mesh, 0, _fallbackMaterial, batch);
    return;
  }
  // The append buffer is emptied each frame, or new triangles would pile up behind the last
  // frame's.
  _drawBuffer->SetCounterValue(0);
  // Starts at zero vertices and one instance; the kernel has this buffer bound to fill in the
  // count.
  const int32_t args[4] = {0, 1, 0, 0};
  _argsBuffer->SetData(args, 0, 1);

  // The local bounds in world space: the centre moved, each extent the sum of the absolute
  // transformed axes.
  const platform::Matrix4x4 m = transform().localToWorldMatrix();
  platform::Bounds world;
  world.center = m.MultiplyPoint(_localBounds.center);
  const Vector3 ax = m.MultiplyVector({_localBounds.extents.x, 0, 0});
  const Vector3 ay = m.MultiplyVector({0, _localBounds.extents.y, 0});
  const Vector3 az = m.MultiplyVector({0, 0, _localBounds.extents.z});
  // Absolute values keep turned axes from cancelling out: extents (2, 1, 1) turned 90 degrees
  // about y become (1, 1, 2), whichever way the turn goes.
  world.extents = {std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x), std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
                   std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};

  platform::ComputeShader& cs = *_instantiatedComputeShader;
  cs.SetFloat("_Time", static_cast<float>(platform::Time::time()));
  // With no camera the kernel keeps the last position it was given.
  if (platform::Camera* camera = _mainCamera.Get()) {
    const Vector3 p = camera->transform().position();
    cs.SetVector("_CameraPositionWS", {p.x, p.y, p.z, 1});
  }
  // The dispatch must come before the draw, which reads the triangles and arguments it writes.
  cs.Dispatch(_idGrassKernel, _dispatchSize, 1, 1);
  platform::Graphics::DrawProceduralIndirect(_instantiatedMaterial, world, _argsBuffer);
}

// Can be called repeatedly, or before anything was built, since empty buffers are skipped. The
// packed CPU records are not cleared here.
void ComputeGrassBase::ReleaseGpu() {
  _instantiatedComputeShader.reset();
  _instantiatedMaterial.reset();
  for (auto* buffer : {&_sourceVertBuffer, &_drawBuffer, &_argsBuffer, &_uvBuffer})
    if (*buffer) {
      (*buffer)->Release();
      buffer->reset();
    }
  _fallbackBatches.clear();
  _initialized = false;
}

void ComputeGrassBase::UploadHeights(const std::vector<int32_t>& indexes, float percent, int32_t cloudSize) {
  // If highest is still -1 after the loop, no index was valid.
  int32_t lowest = INT32_MAX, highest = -1;
  for (int32_t i : indexes) {
    if (i < 0 || i >= cloudSize) {
      platform::Log::Warning(gameObject().name() + ": grass index " + std::to_string(i) + " is outside the " +
                             std::to_string(cloudSize) + " points; skipped.");
      continue;
    }
    lowest = std::min(lowest, i);
    highest = std::max(highest, i);
    const auto at = static_cast<size_t>(i);
    if (_reverse) {
      if (at < _uvRecords.size()) _uvRecords[at].y = percent;
    } else if ((at + 1) * 11 <= _sourceRecords.size()) {
      // Float 7 of a record is uv.y, so point 3 is written at 3 * 11 + 7 = 40.
      _sourceRecords[at * 11 + 7] = percent;
    }
  }
  // The CPU records are already changed at this point; only the upload is skipped.
  if (highest < 0 || !_initialized || _fallback) return;
  // One upload covers the whole span: indexes 10, 12 and 40 send 31 records. Those between go up
  // unchanged from the CPU copy.
  const int32_t records = highest - lowest + 1;
  if (_reverse) {
    if (_uvBuffer && highest < static_cast<int32_t>(_uvRecords.size()))
      _uvBuffer->SetData(&_uvRecords[static_cast<size_t>(lowest)], lowest, records);
  } else if (_sourceVertBuffer && highest < _vertexCount) {
    _sourceVertBuffer->SetData(&_sourceRecords[static_cast<size_t>(lowest) * 11], lowest, records);
  }
}

void ComputeGrassBase::BuildFallback(const std::vector<GrassPoint>& points) {
  _fallback = true;
  // The flag outlives ReleaseGpu, so rebuilding does not repeat the warning.
  if (!_fallbackLogged) {
    _fallbackLogged = true;
    platform::Log::Warning(gameObject().name() + ": no compute on this renderer; its " + std::to_string(points.size()) +
                           " grass points are drawn as instanced blades.");
  }
  if (!_fallbackMaterial)
    _fallbackMaterial = std::make_shared<platform::Material>(World::Grass::GrassShader::Kind(), "ComputeGrassFallback");
  // Blade positions are fixed in world space here, so a moved object needs a rebuild for its grass
  // to follow.
  const platform::Matrix4x4 toWorld = transform().localToWorldMatrix();
  const float widthScale = grassWidth / World::Grass::GrassBladeMesh::kWidth;
  // One batch per instanced call: with a limit of 512, 1200 points become batches of 512, 512 and
  // 176.
  for (size_t first = 0; first < points.size(); first += platform::DRAW_MESH_INSTANCED_LIMIT) {
    const int n = static_cast<int>(std::min<size_t>(platform::DRAW_MESH_INSTANCED_LIMIT, points.size() - first));
    auto batch = std::make_shared<platform::InstanceBatch>();
    batch->SetCount(n);
    for (int k = 0; k < n; ++k) {
      const GrassPoint& p = points[first + static_cast<size_t>(k)];
      // A steady turn per point, so refreshes do not reshuffle the blades.
      const float yaw = std::fmod(static_cast<float>(first + static_cast<size_t>(k)) * 137.5f, 360.0f);
      // Both uv parts scale the height: grassHeight 2 with uv (0.5, 0.5) gives 0.5, and a zero in
      // either flattens the blade. Random height, wind and distance fading are not applied here.
      const float height = grassHeight * p.uv.x * p.uv.y;
      batch->Set(k,
                 platform::Matrix4x4::TRS(toWorld.MultiplyPoint(p.position), platform::Quaternion::Euler({0, yaw, 0}),
                                          {widthScale, height, 1}),
                 {p.color.r, p.color.g, p.color.b, 1});
    }
    _fallbackBatches.push_back(std::move(batch));
  }
  _initialized = true;
}

}  // namespace CpiTemplate::Game::Scripts::Behaviours::Grass
