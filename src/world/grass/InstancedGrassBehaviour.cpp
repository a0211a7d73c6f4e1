/*
 * Turns authored blade positions and colours into instance batches, draws them each frame and
 * rescales single blades as their cells are eaten. Awake resolves the shader ids and the material,
 * so it has to come before Initialize, which rebuilds everything and sets the flag that lets
 * Update and UpdateGrassHeight work. The batches, property blocks, kept colours and stored
 * positions, rotations and scales share one batch index, while default heights go by the blade's
 * overall index.
 */
#include "world/grass/InstancedGrassBehaviour.h"

#include "world/grass/GrassShader.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Graphics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderFields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"

namespace CpiTemplate::Game::Scripts::Behaviours::Grass {

COLONY_COMPONENT(InstancedGrassBehaviour, "CpiTemplate.Game.Scripts.Behaviours.Grass", [](auto& f) {
  f.Field("_useCustomMesh", &InstancedGrassBehaviour::_useCustomMesh);
  f.Field("_customMesh", &InstancedGrassBehaviour::_customMesh);
  f.Field("_customMeshGameObject", &InstancedGrassBehaviour::_customMeshGameObject);
  f.Field("_material", &InstancedGrassBehaviour::_material);
  f.Field("_heights", &InstancedGrassBehaviour::_heights);
  f.Field("_randomWidth", &InstancedGrassBehaviour::_randomWidth);
  f.Field("_randomHeight", &InstancedGrassBehaviour::_randomHeight);
  f.Field("_randomRotation", &InstancedGrassBehaviour::_randomRotation);
  f.Field("_useCustomRandomSeed", &InstancedGrassBehaviour::_useCustomRandomSeed);
  f.Field("_customRandomSeed", &InstancedGrassBehaviour::_customRandomSeed);
  f.Field("_position", &InstancedGrassBehaviour::_position);
  f.Field("_rotation", &InstancedGrassBehaviour::_rotation);
  f.Field("_scale", &InstancedGrassBehaviour::_scale);
  f.Field("_positions", &InstancedGrassBehaviour::_positions);
  f.Field("_colors", &InstancedGrassBehaviour::_colors);
});

using platform::Vector3;
using platform::Vector4;

void InstancedGrassBehaviour::Awake() {
  _colorsId = platform::Shader::PropertyToID("_Colors");
  _currentTimeId = platform::Shader::PropertyToID("_CurrentTime");
  _heightsId = platform::Shader::PropertyToID("_Heights");
  if (!_material) _material = std::make_shared<platform::Material>(World::Grass::GrassShader::Kind(), "Grass");
}

// Empty heights are refused before Release, so a call that fails this way leaves an earlier build
// as it was.
void InstancedGrassBehaviour::Initialize() {
  if (_heights.empty()) {
    platform::Log::Error("Height list cannot be empty!");
    return;
  }
  // The lists below are filled by appending, so the previous build must go first or its batches
  // would be drawn beside the new ones.
  Release();
  _mesh = _useCustomMesh && _customMesh ? _customMesh : CreateGrassMesh();

  const int32_t bladeCount = static_cast<int32_t>(_positions.size());
  // One slot more than the full batches: 1000 blades give 1 + 1 = 2, both used, while 1024 give 3
  // and the last stays null.
  _materialPropertyBlocks.assign(static_cast<size_t>(bladeCount / DRAW_MESH_INSTANCED_LIMIT + 1), nullptr);
  _mpbColors.assign(_materialPropertyBlocks.size(), MpbColor{});
  _defaultHeights.reserve(static_cast<size_t>(bladeCount));

  // This reseeds the shared generator, so later draws by its other users follow from the seed too.
  // The order of the three draws per blade must stay, or the same seed grows a different field.
  if (_useCustomRandomSeed) platform::Random::Shared().Seed(static_cast<uint64_t>(static_cast<int64_t>(_customRandomSeed)));
  platform::Random& random = platform::Random::Shared();
  const Vector3 origin = transform().position();

  std::vector<Vector4> pendingList;
  std::vector<Vector4> pendingArray(DRAW_MESH_INSTANCED_LIMIT);
  int32_t flushed = 0;
  // Closes the colours of one batch. The block gets only the filled part, while the kept array is
  // always 512 long; the moved-from buffer is sized again for the next batch.
  auto flush = [&] {
    auto block = std::make_shared<platform::MaterialPropertyBlock>();
    block->SetVectorArray(_colorsId, pendingList);
    _materialPropertyBlocks[static_cast<size_t>(flushed)] = block;
    _mpbColors[static_cast<size_t>(flushed)] = MpbColor{DRAW_MESH_INSTANCED_LIMIT, std::move(pendingArray)};
    ++flushed;
    pendingArray.assign(DRAW_MESH_INSTANCED_LIMIT, Vector4{});
    pendingList.clear();
  };

  auto startBatch = [&] {
    _matrices.push_back(std::make_shared<platform::InstanceBatch>());
    _positionsVector.emplace_back();
    _rotationsVector.emplace_back();
    _scalesVector.emplace_back();
  };
  startBatch();
  std::vector<platform::Matrix4x4> batchMatrices;
  std::vector<Vector4> batchColors;
  auto freeze = [&] {
    platform::InstanceBatch& batch = *_matrices.back();
    batch.SetCount(static_cast<int>(batchMatrices.size()));
    batch.SetMatrices(batchMatrices.data(), static_cast<int>(batchMatrices.size()));
    batch.SetColors(batchColors.data(), static_cast<int>(batchColors.size()));
    batchMatrices.clear();
    batchColors.clear();
  };

  for (int32_t j = 0; j < bladeCount; ++j) {
    const platform::Vector2 p = _positions[static_cast<size_t>(j)];
    const float r = random.Range(-_randomRotation, _randomRotation);
    const float w = random.Range(0.0f, _randomWidth);
    const float h = random.Range(0.0f, _randomHeight);
    // The renderer's world height counts twice, as the shader's blade offset expects.
    const Vector3 position{p.x + _position.x + origin.x, 2 * origin.y + _position.y, p.y + _position.z + origin.z};
    const platform::Quaternion rotation = platform::Quaternion::Euler({_rotation.x, _rotation.y + r, _rotation.z});
    const Vector3 scale{1 + _scale.x + w, 1 + _scale.y + h, 1 + _scale.z};
    // Kept as the uncut height that later cuts are measured from: a _scale.y of 0.5 and a draw of
    // 0.2 give 1 + 0.5 + 0.2 = 1.7.
    _defaultHeights.push_back(scale.y);

    // A full batch is closed only when another blade arrives, so exactly 512 blades make one batch
    // and no empty second one. freeze must precede startBatch because it writes to the newest
    // batch.
    if (batchMatrices.size() >= static_cast<size_t>(DRAW_MESH_INSTANCED_LIMIT)) {
      freeze();
      startBatch();
    }
    const platform::Color c = j < static_cast<int32_t>(_colors.size()) ? _colors[static_cast<size_t>(j)] : platform::Color::white();
    const Vector4 rgba{c.r, c.g, c.b, c.a};
    batchMatrices.push_back(platform::Matrix4x4::TRS(position, rotation, scale));
    batchColors.push_back(rgba);
    _positionsVector.back().Vector.push_back(position);
    _rotationsVector.back().Vector.push_back(rotation.eulerAngles());
    _scalesVector.back().Vector.push_back(scale);

    pendingList.push_back(rgba);
    pendingArray[static_cast<size_t>(j % DRAW_MESH_INSTANCED_LIMIT)] = rgba;
    if (pendingList.size() == static_cast<size_t>(DRAW_MESH_INSTANCED_LIMIT)) flush();
  }
  if (!pendingList.empty()) flush();
  // Runs even with no blades, leaving one batch of count 0 that Update skips.
  freeze();

  platform::Shader::SetGlobalFloatArray(_heightsId, _heights);
  for (auto* list : {&_positionsVector, &_rotationsVector, &_scalesVector})
    for (Vec3& v : *list) v.Count = static_cast<int32_t>(v.Vector.size());
  _batchCount = static_cast<int32_t>(_matrices.size());
  _initialized = true;
}

void InstancedGrassBehaviour::Update() {
  if (!_initialized) return;
  platform::Shader::SetGlobalFloat(_currentTimeId, static_cast<float>(platform::Time::time()));
  for (size_t b = 0; b < _matrices.size(); ++b) {
    if (_matrices[b]->count() <= 0) continue;
    platform::Graphics::DrawMeshInstanced(_mesh, 0, _material, _matrices[b],
                                          b < _materialPropertyBlocks.size() ? _materialPropertyBlocks[b] : nullptr);
  }
}

void InstancedGrassBehaviour::UpdateGrassHeight(const std::vector<int32_t>& grassIndexes, float percent) {
  if (!_initialized) return;
  for (int32_t i : grassIndexes) {
    if (i < 0) continue;
    // Blade 700 falls in batch 700 / 512 = 1 at slot 700 - 512 = 188.
    const int32_t b = i / DRAW_MESH_INSTANCED_LIMIT;
    const int32_t s = i - b * DRAW_MESH_INSTANCED_LIMIT;
    // The batch test comes first because the slot tests index by it. The batch's own count stops a
    // slot past the last blade, as the kept colours claim 512 entries even for a partly filled
    // batch.
    if (b >= _batchCount || s >= _matrices[static_cast<size_t>(b)]->count() ||
        b >= static_cast<int32_t>(_mpbColors.size()) || s >= _mpbColors[static_cast<size_t>(b)].Count)
      continue;
    SetBladeHeight(i, b, s, percent);
  }
}

// Expects indexes already checked by the caller. It scales the default height, not the current
// one, so calls do not accumulate: a height of 1.2 at 0.5 is drawn as 0.6 and at 1 returns to 1.2.
void InstancedGrassBehaviour::SetBladeHeight(int32_t index, int32_t b, int32_t s, float percent) {
  const auto bi = static_cast<size_t>(b), si = static_cast<size_t>(s);
  Vector4& kept = _mpbColors[bi].Colors[si];
  kept.w = percent;
  if (const auto& block = _materialPropertyBlocks[bi]) block->SetVectorArray(_colorsId, _mpbColors[bi].Colors);
  const Vector3 scale = _scalesVector[bi].Vector[si];
  const platform::Matrix4x4 m = platform::Matrix4x4::TRS(
      _positionsVector[bi].Vector[si], platform::Quaternion::Euler(_rotationsVector[bi].Vector[si]),
      {scale.x, _defaultHeights[static_cast<size_t>(index)] * percent, scale.z});
  _matrices[bi]->Set(s, m, kept);
}

// The authored positions, colours and heights stay, so Initialize can build again from them.
void InstancedGrassBehaviour::Release() {
  _initialized = false;
  _materialPropertyBlocks.clear();
  _matrices.clear();
  _mpbColors.clear();
  _defaultHeights.clear();
  _positionsVector.clear();
  _rotationsVector.clear();
  _scalesVector.clear();
  _batchCount = 0;
}

// The authored y becomes z; an index out of range gives the zero vector, the same as a blade
// placed at the origin.
Vector3 InstancedGrassBehaviour::GetPosition(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(_positions.size())) return {};
  const platform::Vector2 p = _positions[static_cast<size_t>(index)];
  return {p.x, 0, p.y};
}

// Corners 0 and 1 are the base and 2 and 3 the top, so its heights by vertex index are 0, 0, 1, 1.
// Since x runs from 0 to 1, a blade turns and widens about corner 0, not its middle.
platform::MeshPtr InstancedGrassBehaviour::CreateGrassMesh() {
  auto mesh = std::make_shared<platform::Mesh>("GrassQuad");
  mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  mesh->SetTriangles({0, 2, 1, 2, 3, 1});
  mesh->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
  mesh->SetUVs({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
  return mesh;
}

// Each failure leaves the heights already set as they were, and the temporary copy is destroyed on
// every path once made.
void InstancedGrassBehaviour::GetVerticesFromMesh() {
  platform::GameObject* source = _customMeshGameObject.Get();
  if (!source) {
    platform::Log::Error("Custom mesh gameObject cannot be null!");
    return;
  }
  platform::GameObject* copy = platform::Scene::Instantiate(*source, Vector3{}, platform::Quaternion::identity());
  if (!copy) {
    platform::Log::Error("GameObject can't instantiated!");
    return;
  }
  auto* filter = copy->GetComponent<platform::MeshFilter>();
  if (!filter || !filter->mesh) {
    platform::Scene::DestroyImmediate(copy);
    platform::Log::Error("MeshFilter not found!");
    return;
  }
  std::vector<float> ys;
  for (const Vector3& v : filter->mesh->vertices()) ys.push_back(v.y);
  platform::Scene::DestroyImmediate(copy);
  if (ys.size() > static_cast<size_t>(DRAW_MESH_INSTANCED_LIMIT)) {
    platform::Log::Error("Vertices height length bigger than shader's array size!");
    return;
  }
  const float largest = ys.empty() ? 0.0f : *std::max_element(ys.begin(), ys.end());
  // With no vertex above 0 there is nothing to divide by, so the result is flat, still with one
  // entry per vertex.
  if (largest <= 0) {
    _heights.assign(ys.size(), 0.0f);
    return;
  }
  // Scales the tallest vertex to 1: with a largest y of 2, 0.5 becomes 0.5 * 50 / 100 = 0.25.
  // Vertices below 0 stay negative.
  for (float& y : ys) y = y * (100 / largest) / 100;
  _heights = std::move(ys);
}

}  // namespace CpiTemplate::Game::Scripts::Behaviours::Grass
