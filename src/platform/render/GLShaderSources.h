#pragma once
// The GLSL of the OpenGL renderer: the shared vertex and fragment headers every program starts
// with, the built-in programs' bodies (Lit, Unlit, Particle) and the sky.
//
// The vertex header declares the mesh attributes (position, normal, uv, colour), the instance
// attributes (model matrix, colour), "u_viewProj" and the outputs v_world, v_normal, v_uv,
// v_color and v_height. The fragment header declares those inputs, "o_color", "_Color",
// "_EmissionColor", the light, the camera and fog, and applyFog(). Uniforms whose names start
// with "_" are shader values set by name.

#include <string>
#include <vector>

#include "platform/render/Material.h"

namespace platform {

struct NamedShaderSource {
  std::string name;
  ShaderSource source;
};

extern const char* const kShaderVertexHeader;
extern const char* const kShaderFragmentHeader;
extern const char* const kSkyVertexSource;
extern const char* const kSkyFragmentSource;

// Lit, Unlit and Particle, in the order of their kinds.
std::vector<NamedShaderSource> BuiltInShaderSources();

}  // namespace platform
