/*
 * Holds the GPU programs of the grass as text and registers them with the platform's libraries.
 * The compute kernel turns source records into blade triangles in world space, appends them to a
 * storage buffer and raises the vertex count of the indirect arguments. The material program then
 * fetches those vertices by index and tints them from root to tip. Both sides address the buffer
 * as plain floats, so the kernel's writes, the vertex program's reads and the strides in the class
 * must change together.
 */
#include "world/grass/ComputeGrassShaders.h"

#include <string>

#include "platform/render/Compute.h"

namespace World::Grass {
namespace {

// The kernel only adds to drawCount and args[0], so both need resetting before a dispatch. A
// triangle past the end of drawData is dropped before args[0] grows. With two segments a blade has
// strip vertices 0 to 4, the last being the tip, and triangles (0,1,2), (1,2,3) and (2,3,4).
// Distance narrows a blade without shortening it: with fade limits 40 and 60, a point 50 away gets
// factor 0.5. Random values are seeded from world position, blade and side, so a blade of an
// unmoving object keeps its shape between frames.
constexpr const char* kKernelBody = R"(
layout(std430) readonly buffer _SourceVertices { float srcData[]; };
layout(std430) buffer _DrawTriangles { float drawData[]; };
layout(std430) buffer _DrawTriangles_Counter { uint drawCount; };
layout(std430) buffer _IndirectArgsBuffer { uint args[]; };
#ifdef REVERSE
layout(std430) readonly buffer _SourceUVs { float uvData[]; };
const int SRC_FLOATS = 9;
const int SIDES = 2;
#else
const int SRC_FLOATS = 11;
const int SIDES = 1;
#endif
const int TRIANGLE_FLOATS = 27;

uniform int _NumSourceVertices;
uniform int _MaxBladesPerVertex;
uniform int _MaxSegmentsPerBlade;
uniform mat4 _LocalToWorld;
uniform float _Time;
uniform vec4 _CameraPositionWS;
uniform float _GrassHeight, _GrassWidth, _GrassRandomHeight, _GrassRandomWidth;
uniform float _BladeRadius, _BladeForward, _BladeCurve, _WindSpeed, _WindStrength;
uniform float _MinFadeDist, _MaxFadeDist;

float rand(vec3 co) { return fract(sin(dot(co, vec3(12.9898, 78.233, 53.539))) * 43758.5453); }

struct Blade {
  vec3 root, up, across, forward, wind;
  float height, width;
  int segments;
};

// Strip vertex k: two per segment level (left, right), the tip last.
vec3 StripVertex(Blade b, int k, out vec2 uv) {
  int level = k / 2;
  float t = float(level) / float(b.segments);
  float side = (k % 2 == 0) ? -0.5 : 0.5;
  if (level >= b.segments) {
    t = 1.0;
    side = 0.0;
  }
  uv = vec2(side + 0.5, t);
  float bend = pow(t, max(_BladeCurve, 1.0));
  return b.root + b.up * (b.height * t) + b.forward * (b.height * bend) + b.wind * t + b.across * (b.width * (1.0 - t) * side * 2.0);
}

void Emit(Blade b, int k) {
  uint slot = atomicAdd(drawCount, 1u);
  if (slot >= uint(drawData.length() / TRIANGLE_FLOATS)) return;
  int o = int(slot) * TRIANGLE_FLOATS;
  vec3 n = normalize(cross(b.across, b.up));
  for (int v = 0; v < 3; ++v) {
    vec2 uv;
    vec3 p = StripVertex(b, k + v, uv);
    int w = o + v * 9;
    drawData[w] = p.x; drawData[w + 1] = p.y; drawData[w + 2] = p.z;
    drawData[w + 3] = n.x; drawData[w + 4] = n.y; drawData[w + 5] = n.z;
    drawData[w + 6] = uv.x; drawData[w + 7] = uv.y; drawData[w + 8] = 0.0;
  }
  atomicAdd(args[0], 3u);
}

void main() {
  int i = int(gl_GlobalInvocationID.x);
  if (i >= _NumSourceVertices) return;
  int s = i * SRC_FLOATS;
  vec3 position = vec3(srcData[s], srcData[s + 1], srcData[s + 2]);
  vec3 normal = vec3(srcData[s + 3], srcData[s + 4], srcData[s + 5]);
#ifdef REVERSE
  vec2 uv = (i * 2 + 1 < uvData.length()) ? vec2(uvData[i * 2], uvData[i * 2 + 1]) : vec2(0.0);
#else
  vec2 uv = vec2(srcData[s + 6], srcData[s + 7]);
#endif
  vec3 world = (_LocalToWorld * vec4(position, 1.0)).xyz;
  if (distance(world, _CameraPositionWS.xyz) > _MaxFadeDist) return;
  float fade = 1.0 - clamp((distance(world, _CameraPositionWS.xyz) - _MinFadeDist) /
                           max(_MaxFadeDist - _MinFadeDist, 1e-3), 0.0, 1.0);
  vec3 up = length(normal) > 1e-4 ? normalize(mat3(_LocalToWorld) * normal) : vec3(0.0, 1.0, 0.0);
  int blades = max(_MaxBladesPerVertex, 1);
  int segments = max(_MaxSegmentsPerBlade, 1);
  for (int side = 0; side < SIDES; ++side) {
    for (int bi = 0; bi < blades; ++bi) {
      vec3 seed = world + vec3(float(bi) * 1.37, float(side) * 3.1, 0.5);
      float angle = rand(seed) * 6.2831853;
      vec3 d = vec3(cos(angle), 0.0, sin(angle));
      vec3 across = d - up * dot(d, up);
      across = length(across) > 1e-4 ? normalize(across) : vec3(1.0, 0.0, 0.0);
      vec3 facing = cross(up, across);
      Blade b;
      b.segments = segments;
      b.up = side == 0 ? up : -up;
      b.across = across;
      vec2 offset = blades > 1 ? (vec2(rand(seed.zyx), rand(seed.yzx)) - 0.5) * 2.0 * _BladeRadius : vec2(0.0);
      b.root = world + across * offset.x + facing * offset.y;
      b.height = (_GrassHeight + rand(seed.yxz) * _GrassRandomHeight) * uv.x * uv.y;
      b.width = (_GrassWidth + rand(seed.xzy) * _GrassRandomWidth) * fade;
      b.forward = facing * _BladeForward * 0.25;
      b.wind = vec3(1.0, 0.0, 0.5) * sin(_Time * _WindSpeed * 0.1 + world.x + world.z) * _WindStrength;
      for (int k = 0; k < 2 * segments - 1; ++k) Emit(b, k);
    }
  }
}
)";

// Nine floats make a vertex, so vertex 4 starts at float 36, which is the second vertex of the
// second triangle (27 + 9). Positions are already in world space, hence no object matrix, only
// u_viewProj.
constexpr const char* kMaterialVertex = R"(
layout(std430) readonly buffer _DrawTriangles { float drawData[]; };
void main() {
  int o = gl_VertexID * 9;
  vec3 p = vec3(drawData[o], drawData[o + 1], drawData[o + 2]);
  v_world = p;
  v_normal = vec3(drawData[o + 3], drawData[o + 4], drawData[o + 5]);
  v_uv = vec2(drawData[o + 6], drawData[o + 7]);
  v_color = vec4(1.0);
  v_height = v_uv.y;
  gl_Position = u_viewProj * vec4(p, 1.0);
}
)";

// The absolute value lights both faces of a blade alike. With ambient 0.1 the factor runs from
// 0.85 edge-on to the light up to 1.1 facing it, which the clamp cuts to 1.
constexpr const char* kMaterialFragment = R"(
uniform vec4 _TopTint;
uniform vec4 _BottomTint;
uniform float _AmbientStrength;
void main() {
  vec3 c = mix(_BottomTint.rgb, _TopTint.rgb, clamp(v_height, 0.0, 1.0));
  float ndl = abs(dot(normalize(v_normal), -u_lightDir));
  o_color = vec4(applyFog(c * clamp(0.75 + 0.25 * ndl + _AmbientStrength, 0.0, 1.0)), 1.0);
}
)";

}  // namespace

void ComputeGrassShaders::Register() {
  // The function-local static runs the lambda on the first call only, so callers may repeat
  // Register freely.
  static const bool registered = [] {
    platform::ComputeLibrary::Register(kProgram, {kKernel, kThreadGroupSize, kKernelBody});
    // The define has to stand ahead of the shared body, so that its #ifdef picks nine floats a
    // point, the separate uv buffer and two sides.
    platform::ComputeLibrary::Register(kReverseProgram,
                                       {kKernel, kThreadGroupSize, std::string("#define REVERSE 1\n") + kKernelBody});
    return true;
  }();
  (void)registered;
}

platform::ShaderKind ComputeGrassShaders::MaterialKind() {
  static const platform::ShaderKind kind =
      platform::ShaderLibrary::Register("ToonGrass", {kMaterialVertex, kMaterialFragment, 430});
  return kind;
}

}  // namespace World::Grass
