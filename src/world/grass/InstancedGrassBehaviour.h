#pragma once
// A level's grass: many small blades drawn with instancing. Initialize builds one matrix and one
// colour per blade from the authored positions and colours, in batches of 512 (one instanced
// draw call each), draws every non-empty batch every frame, and UpdateGrassHeight lowers or
// restores the blades of a cell as the grid reports its health.
//
// Blade i lives in batch i / 512 at slot i mod 512. Each batch keeps its 512-long colour array
// (w: the blade's remaining health fraction once its cell was reported, the authored alpha
// before) and sets it as "_Colors" of its property block; the batch's instance data is the drawn
// copy, so an update re-sends only the slots that changed.
//
// Shader values published here: "_Heights" (the blade mesh's normalised vertex heights, at each
// Initialize) and "_CurrentTime" (game time, every frame while initialised).

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/InstanceBatch.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace CpiTemplate::Game::Scripts::Behaviours::Grass {

class InstancedGrassBehaviour : public platform::Component {
 public:
  static constexpr int32_t DRAW_MESH_INSTANCED_LIMIT = platform::DRAW_MESH_INSTANCED_LIMIT;

  // A count and an array of that length, per batch.
  struct MpbColor {
    int32_t Count = 0;
    std::vector<platform::Vector4> Colors;
  };
  struct Vec3 {
    int32_t Count = 0;
    std::vector<platform::Vector3> Vector;
  };

  // Builds every batch and starts drawing. Without vertex heights it logs "Height list cannot be
  // empty!" and draws nothing.
  void Initialize();
  // Sets the listed blades to the health fraction `percent` (0 cut, 1 full height); indexes
  // outside the built blades are ignored, and so is every call while not initialised.
  void UpdateGrassHeight(const std::vector<int32_t>& grassIndexes, float percent);
  // Stops drawing and drops the batches, property blocks, kept colours and default heights.
  void Release();
  // The blade's position relative to the renderer, without the blade offset.
  platform::Vector3 GetPosition(int32_t index) const;
  // The built-in blade: a unit quad facing -Z with its base on y = 0.
  static platform::MeshPtr CreateGrassMesh();
  // Authoring aid: fills the vertex heights from the custom mesh source's mesh.
  void GetVerticesFromMesh();

  const std::vector<platform::Vector2>& Positions() const { return _positions; }
  const std::vector<platform::Color>& Colors() const { return _colors; }
  bool IsInitialized() const { return _initialized; }
  int32_t BatchCount() const { return _batchCount; }
  // One per batch, each holding that batch's matrices and colours.
  const std::vector<platform::InstanceBatchPtr>& Batches() const { return _matrices; }
  // (number of blades / 512 + 1) slots; a slot past the last flushed batch stays empty.
  const std::vector<platform::PropertyBlockPtr>& PropertyBlocks() const { return _materialPropertyBlocks; }
  const std::vector<MpbColor>& KeptColors() const { return _mpbColors; }
  const std::vector<float>& DefaultHeights() const { return _defaultHeights; }
  const platform::MeshPtr& DrawnMesh() const { return _mesh; }
  const platform::MaterialPtr& Material() const { return _material; }

  void Awake() override;
  void Update() override;

  // Editor-set.
  bool _useCustomMesh = false;
  platform::MeshPtr _customMesh;
  platform::Ref<platform::GameObject> _customMeshGameObject;
  platform::MaterialPtr _material;
  std::vector<float> _heights;
  float _randomWidth = 0;
  float _randomHeight = 0;
  float _randomRotation = 0;
  bool _useCustomRandomSeed = false;
  int32_t _customRandomSeed = 0;
  platform::Vector3 _position;
  platform::Vector3 _rotation;
  platform::Vector3 _scale;
  std::vector<platform::Vector2> _positions;
  std::vector<platform::Color> _colors;

 private:
  void SetBladeHeight(int32_t index, int32_t batch, int32_t slot, float percent);

  platform::MeshPtr _mesh;
  std::vector<float> _defaultHeights;
  std::vector<platform::InstanceBatchPtr> _matrices;
  int32_t _batchCount = 0;
  std::vector<platform::PropertyBlockPtr> _materialPropertyBlocks;
  std::vector<MpbColor> _mpbColors;
  std::vector<Vec3> _positionsVector, _rotationsVector, _scalesVector;
  bool _initialized = false;
  int _colorsId = 0, _currentTimeId = 0, _heightsId = 0;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours::Grass
