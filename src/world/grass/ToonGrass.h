#pragma once
// GPU grass from a painted point mesh. ToonGrassPainter holds the painted points (and the brush
// settings of the painting tool, which is not part of the game) and gives the point mesh to its
// object's mesh filter when the filter has none. ToonGrassOperation sets itself up whenever it is
// enabled, from the painter and the mesh filter of its own object, and draws every late update.

#include <cstdint>

#include "platform/render/MeshRenderer.h"
#include "world/grass/ComputeGrassBase.h"

namespace CpiTemplate::Game::Scripts::Behaviours::Grass {

class ToonGrassPainter : public platform::Component, public GrassPointCloud {
 public:
  void Awake() override;

  // Editor-set.
  platform::MeshPtr mesh;
  platform::Color AdjustedColor;
  int32_t grassLimit = 50000;
  int32_t toolbarInt = 0;
  int32_t toolbarIntEdit = 0;
  float sizeWidth = 1;
  float sizeLength = 1;
  float density = 1;
  float normalLimit = 1;
  float rangeR = 0, rangeG = 0, rangeB = 0;
  int32_t hitMask = 1;    // the default layer
  int32_t paintMask = 1;  // the default layer
  float brushSize = 0;
  float brushFalloffSize = 0;
  float Flow = 0;
};

class ToonGrassOperation : public ComputeGrassBase {
 public:
  ToonGrassOperation();

  void OnEnable() override;
  void OnDisable() override { ReleaseGpu(); }
  void LateUpdate() override { DrawGrass(); }

  // Editor-set.
  float affectRadius = 0.3f;
  float affectStrength = 5;

 protected:
  void SetExtraValues(platform::ComputeShader& cs) override {
    cs.SetFloat("_InteractorRadius", affectRadius);
    cs.SetFloat("_InteractorStrength", affectStrength);
  }
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours::Grass
