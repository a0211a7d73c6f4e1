#include "platform/render/Material.h"

#include "platform/core/NamedLibrary.h"

namespace platform {
namespace {

Color ToColor(Vector4 v) { return {v.x, v.y, v.z, v.w}; }

NamedLibrary<Material>& Library() {
  static auto* lib = new NamedLibrary<Material>("material", [](NamedLibrary<Material>& l) {
    l.Register("Default", std::make_shared<Material>(ShaderKind::Lit, "Default"));
  });
  return *lib;
}

}  // namespace

const char* ToString(ShaderKind kind) {
  switch (kind) {
    case ShaderKind::Lit: return "Lit";
    case ShaderKind::Unlit: return "Unlit";
    case ShaderKind::Grass: return "Grass";
    case ShaderKind::Particle: return "Particle";
  }
  return "?";
}

bool ShaderKindFromName(std::string_view name, ShaderKind& out) {
  for (ShaderKind k : {ShaderKind::Lit, ShaderKind::Unlit, ShaderKind::Grass, ShaderKind::Particle})
    if (name == ToString(k)) {
      out = k;
      return true;
    }
  return false;
}

Material::Material(ShaderKind s, std::string n) : name(std::move(n)), shader(s) {}

Color Material::GetColor(int id) const {
  const ShaderValue* v = properties_.Find(id);
  if (v && v->kind == ShaderValue::Kind::Vector) return ToColor(v->v);
  return id == ShaderIds::Color() ? Color::white() : Color::black();
}

float Material::GetFloat(std::string_view property) const {
  const ShaderValue* v = properties_.Find(Shader::PropertyToID(property));
  return v && v->kind == ShaderValue::Kind::Float ? v->f : 0.0f;
}

std::shared_ptr<Material> Material::Clone() const {
  auto copy = std::make_shared<Material>(*this);
  copy->name = name + " (Instance)";
  return copy;
}

Color MaterialPropertyBlock::GetColor(std::string_view property) const {
  const ShaderValue* v = properties_.Find(Shader::PropertyToID(property));
  return v && v->kind == ShaderValue::Kind::Vector ? ToColor(v->v) : Color::clear();
}

std::vector<Vector4> MaterialPropertyBlock::GetVectorArray(std::string_view property) const {
  const ShaderValue* v = properties_.Find(Shader::PropertyToID(property));
  return v && v->kind == ShaderValue::Kind::VectorArray ? v->vectors : std::vector<Vector4>{};
}

void MaterialLibrary::Register(const std::string& name, MaterialPtr material) {
  Library().Register(name, std::move(material));
}
MaterialPtr MaterialLibrary::Get(const std::string& name) { return Library().Get(name); }

}  // namespace platform
