/*
 * Keeps the process-wide list of shader programs and implements typed reads of material and
 * property block values. A ShaderKind is a position in that list; entries are added or replaced in
 * place but not removed, so a kind stays valid once given out. Reads check the stored value's type
 * and fall back to a default when it is missing or different.
 */
#include "platform/render/Material.h"

#include "platform/core/NamedLibrary.h"
#include "platform/render/GLShaderSources.h"

namespace platform {
namespace {

Color ToColor(Vector4 v) { return {v.x, v.y, v.z, v.w}; }

NamedLibrary<Material>& Library() {
  // Allocated once and not freed, so it can still be used while other statics are being destroyed.
  static auto* lib = new NamedLibrary<Material>("material", [](NamedLibrary<Material>& l) {
    l.Register("Default", std::make_shared<Material>(ShaderKind::Lit, "Default"));
  });
  return *lib;
}

}  // namespace

namespace {

using Program = NamedShaderSource;

// The built-in programs first, in the order of their kinds.
std::vector<Program>& Programs() {
  // Starting from the built-in sources puts them at 0, 1 and 2, and the first newly registered
  // name gets 3.
  static auto* list = new std::vector<Program>(BuiltInShaderSources());
  return *list;
}

}  // namespace

ShaderKind ShaderLibrary::Register(const std::string& name, ShaderSource source) {
  auto& list = Programs();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].name == name) {
      // Only the source changes, so materials already holding this kind refer to the new one.
      list[i].source = std::move(source);
      return ShaderKind(static_cast<int32_t>(i));
    }
  // Adding an entry can move the whole list, so a reference obtained from Source() must not be
  // kept across this.
  list.push_back({name, std::move(source)});
  return ShaderKind(static_cast<int32_t>(list.size() - 1));
}

bool ShaderLibrary::Find(std::string_view name, ShaderKind& out) {
  const auto& list = Programs();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].name == name) {
      out = ShaderKind(static_cast<int32_t>(i));
      return true;
    }
  return false;
}

std::string ShaderLibrary::Name(ShaderKind kind) {
  const auto& list = Programs();
  return kind.index() >= 0 && kind.index() < Count() ? list[static_cast<size_t>(kind.index())].name : "?";
}

const ShaderSource& ShaderLibrary::Source(ShaderKind kind) {
  const auto& list = Programs();
  // ShaderLibrary::At accepts unchecked indexes, so one out of range falls back to entry 0, the
  // Lit source.
  return list[kind.index() >= 0 && kind.index() < Count() ? static_cast<size_t>(kind.index()) : 0].source;
}

int32_t ShaderLibrary::Count() { return static_cast<int32_t>(Programs().size()); }

std::string ShaderLibrary::Names() {
  std::string out;
  for (const Program& p : Programs()) out += (out.empty() ? "" : ", ") + p.name;
  return out;
}

std::string ToString(ShaderKind kind) { return ShaderLibrary::Name(kind); }

bool ShaderKindFromName(std::string_view name, ShaderKind& out) { return ShaderLibrary::Find(name, out); }

Material::Material(ShaderKind s, std::string n) : name(std::move(n)), shader(s) {}

Color Material::GetColor(int id) const {
  const ShaderValue* v = properties_.Find(id);
  // A float stored under this id counts as unset here and gives the default colour.
  if (v && v->kind == ShaderValue::Kind::Vector) return ToColor(v->v);
  return id == ShaderIds::Color() ? Color::white() : Color::black();
}

float Material::GetFloat(std::string_view property) const {
  const ShaderValue* v = properties_.Find(Shader::PropertyToID(property));
  return v && v->kind == ShaderValue::Kind::Float ? v->f : 0.0f;
}

// Setting a name again swaps the buffer in its existing place. A null buffer is stored like any
// other and does not remove the entry.
void Material::SetBuffer(std::string_view name, ComputeBufferPtr buffer) {
  for (auto& [n, b] : buffers_)
    if (n == name) {
      b = std::move(buffer);
      return;
    }
  buffers_.emplace_back(std::string(name), std::move(buffer));
}

std::shared_ptr<Material> Material::Clone() const {
  // The copy has its own buffer list, but its pointers share the same buffers as the original.
  auto copy = std::make_shared<Material>(*this);
  copy->name = name + " (Instance)";
  return copy;
}

Color MaterialPropertyBlock::GetColor(std::string_view property) const {
  const ShaderValue* v = properties_.Find(Shader::PropertyToID(property));
  // Unlike Material::GetColor, a missing value reads as clear, even for "_Color".
  return v && v->kind == ShaderValue::Kind::Vector ? ToColor(v->v) : Color::clear();
}

std::vector<Vector4> MaterialPropertyBlock::GetVectorArray(std::string_view property) const {
  const ShaderValue* v = properties_.Find(Shader::PropertyToID(property));
  // Returns a copy of the array, so editing the result does not change the block.
  return v && v->kind == ShaderValue::Kind::VectorArray ? v->vectors : std::vector<Vector4>{};
}

void MaterialLibrary::Register(const std::string& name, MaterialPtr material) {
  Library().Register(name, std::move(material));
}
MaterialPtr MaterialLibrary::Get(const std::string& name) { return Library().Get(name); }

}  // namespace platform
