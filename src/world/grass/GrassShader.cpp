/*
 * Holds the two sources of the grass program and registers them on first use. The vertex stage
 * places a vertex in the world, sways it, then applies the player's bend and the enemy's, the
 * second working on the position the first left. Each bend pushes outward by (1 - distance /
 * radius) * strength * height and lowers by half of that: radius 2, distance 1, strength 1 and
 * height 1 move a vertex 0.5 out and 0.25 down. Vertices of height 0 stay rooted.
 */
#include "world/grass/GrassShader.h"

namespace World::Grass {
namespace {

// Blades bend away from the two interactors and sway with time; the bend grows with the vertex's
// normalised height from "_Heights" (by vertex index), or its own y when the array is shorter.
constexpr const char* kVertex = R"(
uniform float _Heights[512];
uniform int _Heights_Length;
uniform float _CurrentTime;
uniform vec4 _PlayerPosition;
uniform float _InteractorRadius;
uniform float _InteractorStrength;
uniform vec4 _EnemyPosition;
uniform float _EnemyInteractorRadius;
uniform float _EnemyInteractorStrength;

vec3 bend(vec3 p, vec3 centre, float radius, float strength, float h) {
  if (radius <= 0.0) return p;
  vec2 d = p.xz - centre.xz;
  float dist = length(d);
  if (dist >= radius || dist < 1e-4) return p;
  float k = (1.0 - dist / radius) * strength * h;
  p.xz += d / dist * k;
  p.y -= k * 0.5;
  return p;
}

void main() {
  float h = gl_VertexID < _Heights_Length ? _Heights[gl_VertexID] : clamp(a_position.y, 0.0, 1.0);
  vec4 world = i_model * vec4(a_position, 1.0);
  float sway = sin(_CurrentTime * 1.7 + world.x * 0.6 + world.z * 0.4) * 0.06 * h;
  world.x += sway;
  world.z += sway * 0.5;
  world.xyz = bend(world.xyz, _PlayerPosition.xyz, _InteractorRadius, _InteractorStrength, h);
  world.xyz = bend(world.xyz, _EnemyPosition.xyz, _EnemyInteractorRadius, _EnemyInteractorStrength, h);
  v_world = world.xyz;
  v_normal = vec3(0.0, 1.0, 0.0);
  v_uv = a_uv;
  v_color = vec4(a_color.rgb * i_color.rgb, 1.0);
  v_height = h;
  gl_Position = u_viewProj * world;
}
)";

// The colour runs from 0.55 of its strength at the root to full at the tip, 0.775 halfway.
// Lighting takes straight up as the normal, so blades turned differently are lit alike.
constexpr const char* kFragment = R"(
void main() {
  vec3 base = _Color.rgb * v_color.rgb * mix(0.55, 1.0, clamp(v_height, 0.0, 1.0));
  float diffuse = max(dot(vec3(0.0, 1.0, 0.0), -u_lightDir), 0.0) * 0.7 + 0.3;
  o_color = vec4(applyFog(base * (u_ambient + u_lightColor * diffuse)), 1.0);
}
)";

}  // namespace

platform::ShaderKind GrassShader::Kind() {
  static const platform::ShaderKind kind = platform::ShaderLibrary::Register("Grass", {kVertex, kFragment});
  return kind;
}

}  // namespace World::Grass
