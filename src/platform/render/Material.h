#pragma once
// Materials (a shader kind and its values: "_Color", "_EmissionColor", ...) and per-renderer
// property blocks that override material values without copying the material.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Compute.h"
#include "platform/render/ShaderProperties.h"

namespace platform {

// A shader program by kind: the built-in ones, and those registered by name at start-up (each
// with its GLSL bodies, see ShaderLibrary). The built-in programs:
//  Lit:      lambert light from the directional light plus ambient, emission added, fog.
//  Unlit:    colour only (with fog).
//  Particle: soft round billboards, alpha-blended.
class ShaderKind {
 public:
  constexpr ShaderKind() = default;
  static const ShaderKind Lit, Unlit, Particle;

  constexpr int32_t index() const { return index_; }
  constexpr bool operator==(const ShaderKind&) const = default;

 private:
  friend class ShaderLibrary;
  constexpr explicit ShaderKind(int32_t index) : index_(index) {}
  int32_t index_ = 0;
};
inline constexpr ShaderKind ShaderKind::Lit{0};
inline constexpr ShaderKind ShaderKind::Unlit{1};
inline constexpr ShaderKind ShaderKind::Particle{2};

// The GLSL of a program: bodies that follow the renderer's shared vertex and fragment headers
// (attributes, the light, fog, "_Color" and "_EmissionColor"; see GLShaderSources.h).
struct ShaderSource {
  std::string vertex;
  std::string fragment;
  // 330, or 430 for a program that reads GPU buffers (built only where compute is offered).
  int32_t glslVersion = 330;
};

class ShaderLibrary {
 public:
  // Registers (or replaces) a program under `name`; the same name gives the same kind.
  static ShaderKind Register(const std::string& name, ShaderSource source);
  static bool Find(std::string_view name, ShaderKind& out);
  static std::string Name(ShaderKind kind);
  // The kind at `index` (0 to Count() - 1) in order of registration.
  static ShaderKind At(int32_t index) { return ShaderKind(index); }
  static const ShaderSource& Source(ShaderKind kind);
  static int32_t Count();
  // "Lit, Unlit, Particle, ..." for messages.
  static std::string Names();
};

std::string ToString(ShaderKind kind);
bool ShaderKindFromName(std::string_view name, ShaderKind& out);

class Material {
 public:
  explicit Material(ShaderKind shader = ShaderKind::Lit, std::string name = "Material");

  std::string name;
  ShaderKind shader;
  // Alpha-blended (drawn after the opaque pass, back to front) instead of opaque.
  bool transparent = false;

  // "_Color" (white when unset).
  Color color() const { return GetColor(ShaderIds::Color()); }
  void SetColor(Color c) { SetColor(ShaderIds::Color(), c); }

  void SetColor(std::string_view property, Color c) { SetColor(Shader::PropertyToID(property), c); }
  void SetColor(int id, Color c) { properties_.SetVector(id, {c.r, c.g, c.b, c.a}); }
  // A colour that was never set reads white for "_Color" and black otherwise.
  Color GetColor(std::string_view property) const { return GetColor(Shader::PropertyToID(property)); }
  Color GetColor(int id) const;
  void SetFloat(std::string_view property, float v) { properties_.SetFloat(Shader::PropertyToID(property), v); }
  float GetFloat(std::string_view property) const;
  void SetVector(std::string_view property, Vector4 v) { properties_.SetVector(Shader::PropertyToID(property), v); }
  bool HasProperty(std::string_view property) const { return properties_.Has(Shader::PropertyToID(property)); }

  const ShaderProperties& properties() const { return properties_; }

  // A GPU buffer the program reads by block name (procedural draws).
  void SetBuffer(std::string_view name, ComputeBufferPtr buffer);
  const std::vector<std::pair<std::string, ComputeBufferPtr>>& buffers() const { return buffers_; }

  // A copy with its own values (renderers make one on the first write through `material()`).
  std::shared_ptr<Material> Clone() const;

 private:
  ShaderProperties properties_;
  std::vector<std::pair<std::string, ComputeBufferPtr>> buffers_;
};

using MaterialPtr = std::shared_ptr<Material>;

// Values that override a material's for the renderers (or draw calls) that hold the block. One
// block may be shared by many renderers; they read it when they are drawn.
class MaterialPropertyBlock {
 public:
  void SetColor(std::string_view property, Color c) { SetColor(Shader::PropertyToID(property), c); }
  void SetColor(int id, Color c) { properties_.SetVector(id, {c.r, c.g, c.b, c.a}); }
  void SetFloat(std::string_view property, float v) { properties_.SetFloat(Shader::PropertyToID(property), v); }
  void SetVector(std::string_view property, Vector4 v) { properties_.SetVector(Shader::PropertyToID(property), v); }
  // At most kMaxShaderArrayLength values; a longer array is refused with an error.
  bool SetVectorArray(std::string_view property, const std::vector<Vector4>& v) {
    return SetVectorArray(Shader::PropertyToID(property), v);
  }
  bool SetVectorArray(int id, const std::vector<Vector4>& v) { return properties_.SetVectorArray(id, v.data(), v.size()); }
  bool SetFloatArray(std::string_view property, const std::vector<float>& v) {
    return properties_.SetFloatArray(Shader::PropertyToID(property), v.data(), v.size());
  }
  Color GetColor(std::string_view property) const;
  std::vector<Vector4> GetVectorArray(std::string_view property) const;
  bool isEmpty() const { return properties_.empty(); }
  void Clear() { properties_.Clear(); }

  const ShaderProperties& properties() const { return properties_; }

 private:
  ShaderProperties properties_;
};

using PropertyBlockPtr = std::shared_ptr<MaterialPropertyBlock>;

// Materials by name for scene files ("Default" is a white lit material), and the ones the game
// registers at start-up.
class MaterialLibrary {
 public:
  static void Register(const std::string& name, MaterialPtr material);
  // Null (and a warning) for an unknown name.
  static MaterialPtr Get(const std::string& name);
};

}  // namespace platform
