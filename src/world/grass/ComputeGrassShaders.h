#pragma once
// The GPU grass programs: the compute kernel "Main" that turns each source point into blades of
// triangle strips (appended to "_DrawTriangles", counted into "_IndirectArgsBuffer"), in a plain
// and a reverse variant, and the material program that draws those triangles with a bottom-to-top
// tint ("_BottomTint", "_TopTint", "_AmbientStrength").
//
// Records (std430, plain floats): a source point of 44 B (position, normal, uv, colour rgb) or,
// for the reverse variant, 36 B (position, normal, colour rgb) with its uv in "_SourceUVs" (8 B);
// a drawn triangle of 108 B (three vertices of position, normal, uv and one spare float).
//
// Per point nearer to the camera than "_MaxFadeDist" the kernel appends exactly B × (2S − 1)
// triangles (B = max(1, "_MaxBladesPerVertex"), S = max(1, "_MaxSegmentsPerBlade")), twice that in
// the reverse variant (a second, downward set).

#include <cstdint>

#include "platform/render/Material.h"

namespace World::Grass {

class ComputeGrassShaders {
 public:
  static constexpr const char* kProgram = "ToonGrassCompute";
  static constexpr const char* kReverseProgram = "ReverseGrassCompute";
  static constexpr const char* kKernel = "Main";
  static constexpr int32_t kThreadGroupSize = 64;
  static constexpr int32_t kSourceStride = 44, kReverseSourceStride = 36, kUvStride = 8;
  static constexpr int32_t kTriangleStride = 108, kArgsStride = 16;

  // Registers both compute programs (once).
  static void Register();
  // The material program, registered (once) as "ToonGrass".
  static platform::ShaderKind MaterialKind();
};

}  // namespace World::Grass
