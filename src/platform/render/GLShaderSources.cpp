/*
 * Supplies the GLSL text as constants and pairs one vertex body with three fragment bodies. The
 * bodies hold only main() and rely on the version line and declarations of the shared headers, so
 * they compile only when placed after them. The sky sources carry their own version line and stand
 * alone.
 */
#include "platform/render/GLShaderSources.h"

namespace platform {

// A mat4 attribute takes four locations, one per column, so i_model fills 4 to 7 and i_color must
// start at 8. The v_ outputs must keep the same names and types as the fragment header's inputs.
const char* const kShaderVertexHeader = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in mat4 i_model;
layout(location = 8) in vec4 i_color;
uniform mat4 u_viewProj;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out float v_height;
)";

// Fog rises linearly with distance: a range of 30 to 120 at distance 75 gives (75 - 30) / 90 =
// 0.5. The 1e-3 floor avoids dividing by zero when both ends are equal.
const char* const kShaderFragmentHeader = R"(#version 330 core
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in float v_height;
out vec4 o_color;
uniform vec4 _Color;
uniform vec4 _EmissionColor;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform vec3 u_cameraPos;
uniform int u_fog;
uniform vec3 u_fogColor;
uniform vec2 u_fogRange;

vec3 applyFog(vec3 c) {
  if (u_fog == 0) return c;
  float d = distance(v_world, u_cameraPos);
  float f = clamp((d - u_fogRange.x) / max(u_fogRange.y - u_fogRange.x, 1e-3), 0.0, 1.0);
  return mix(c, u_fogColor, f);
}
)";

namespace {

// v_height is the height in the mesh's own space, before the instance matrix. v_normal may leave
// here unnormalised; the lit body normalises it.
constexpr const char* kStandardVertex = R"(
void main() {
  vec4 world = i_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = mat3(i_model) * a_normal;
  v_uv = a_uv;
  v_color = a_color * i_color;
  v_height = a_position.y;
  gl_Position = u_viewProj * world;
}
)";

// u_lightDir points the way the light travels, hence the minus. The diffuse term is 1.0 facing the
// light, 0.1 at a right angle and 0 facing away.
constexpr const char* kLitFragment = R"(
void main() {
  vec4 base = _Color * v_color;
  vec3 n = normalize(v_normal);
  float ndl = dot(n, -u_lightDir);
  // Soft light: a wrapped diffuse term so shadowed sides keep some shape.
  float diffuse = max(ndl, 0.0) * 0.8 + (ndl * 0.5 + 0.5) * 0.2;
  vec3 c = base.rgb * (u_ambient + u_lightColor * diffuse) + _EmissionColor.rgb;
  o_color = vec4(applyFog(c), base.a);
}
)";

constexpr const char* kUnlitFragment = R"(
void main() {
  vec4 base = _Color * v_color;
  o_color = vec4(applyFog(base.rgb + _EmissionColor.rgb), base.a);
}
)";

constexpr const char* kParticleFragment = R"(
void main() {
  float d = length(v_uv - vec2(0.5)) * 2.0;
  float alpha = smoothstep(1.0, 0.6, d) * v_color.a * _Color.a;
  if (alpha < 0.01) discard;
  o_color = vec4(applyFog(v_color.rgb * _Color.rgb), alpha);
}
)";

}  // namespace

// Builds one oversized triangle from gl_VertexID, with no attributes: ids 0, 1 and 2 give (-1,-1),
// (3,-1) and (-1,3), which covers the whole viewport.
const char* const kSkyVertexSource = R"(#version 330 core
out vec2 v_ndc;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  v_ndc = p;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Unprojects a far-plane point to get the view direction. Splitting on the sign of t keeps the
// base of pow non-negative.
const char* const kSkyFragmentSource = R"(#version 330 core
in vec2 v_ndc;
out vec4 o_color;
uniform mat4 u_invViewProj;
uniform vec3 u_cameraPos;
uniform vec3 u_skyTop;
uniform vec3 u_skyHorizon;
uniform vec3 u_skyBottom;
void main() {
  vec4 far = u_invViewProj * vec4(v_ndc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - u_cameraPos);
  float t = dir.y;
  vec3 c = t >= 0.0 ? mix(u_skyHorizon, u_skyTop, pow(t, 0.6)) : mix(u_skyHorizon, u_skyBottom, pow(-t, 0.6));
  o_color = vec4(c, 1.0);
}
)";

// The order must match the ShaderKind constants 0, 1 and 2, because the shader library uses the
// list position as the kind's index.
std::vector<NamedShaderSource> BuiltInShaderSources() {
  return {{"Lit", {kStandardVertex, kLitFragment}},
          {"Unlit", {kStandardVertex, kUnlitFragment}},
          {"Particle", {kStandardVertex, kParticleFragment}}};
}

}  // namespace platform
