#pragma once
// A small scene that shows what the renderer does, for the rendering checks and the benchmark:
// a field of instanced blades on a ground plane, a lit box, a camera and a light. It also
// names a world point inside each coloured area, so a check can look for the colours there.

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/InstancedMeshRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace testing_support {

using platform::Camera;
using platform::Color;
using platform::InstancedMeshRenderer;
using platform::MeshRenderer;
using platform::Vector3;


struct RenderCheckScene {
  static constexpr int32_t kBlades = 2000;

  Camera* camera = nullptr;
  InstancedMeshRenderer* grass = nullptr;
  MeshRenderer* ground = nullptr;
  MeshRenderer* box = nullptr;

  static constexpr Color kGrassColor{0.25f, 0.85f, 0.18f, 1};
  static constexpr Color kGroundColor{0.55f, 0.38f, 0.22f, 1};
  static constexpr Color kBoxColor{0.90f, 0.22f, 0.16f, 1};

  // World points inside the grass patch, on bare ground, and on the box's top.
  Vector3 grassPoint, groundPoint, boxPoint;

  // Builds it in the running scene; the blades are the same on every build.
  // The blades draw with `bladeShader` (the game's grass program for the pictures).
  static RenderCheckScene Build(int32_t blades = kBlades, platform::ShaderKind bladeShader = platform::ShaderKind::Lit);
};

}  // namespace testing_support
