/*
 * Stores shader values by integer property id and hands out those ids by name. A ShaderProperties
 * set keeps its entries sorted by id, and its setters go through Slot, which finds or makes the
 * entry and gives it a new version. Shader keeps one such set for process-wide values, which a
 * scene reset clears while the ids stay.
 */
#include "platform/render/ShaderProperties.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

// One counter for all sets, so no two writes share a version, whichever set they went to. The
// first is 1.
uint64_t NextVersion() {
  static uint64_t version = 0;
  return ++version;
}

// The two tables mirror each other: an id is an index into names, and ids maps that name back to
// it.
struct PropertyNames {
  std::unordered_map<std::string, int> ids;
  std::vector<std::string> names;
};

PropertyNames& Names() {
  static auto* names = new PropertyNames();
  return *names;
}

ShaderProperties& GlobalValues() {
  static auto* globals = [] {
    auto* g = new ShaderProperties();
    Scene::RegisterReset([] { Shader::ClearGlobals(); });
    return g;
  }();
  return *globals;
}

bool CheckArrayLength(int id, size_t count) {
  if (count <= static_cast<size_t>(kMaxShaderArrayLength)) return true;
  Log::Error("Shader array \"" + Shader::NameOf(id) + "\" of " + std::to_string(count) +
             " values is longer than the limit of " + std::to_string(kMaxShaderArrayLength) + "; ignored.");
  return false;
}

}  // namespace

ShaderValue& ShaderProperties::Slot(int id, ShaderValue::Kind kind) {
  auto it = std::lower_bound(values_.begin(), values_.end(), id,
                             [](const std::pair<int, ShaderValue>& e, int key) { return e.first < key; });
  // Inserting at the lower bound keeps the order that the binary search in Find needs: id 7 among
  // 2, 5 and 9 goes in before 9.
  if (it == values_.end() || it->first != id) it = values_.insert(it, {id, ShaderValue{}});
  ShaderValue& v = it->second;
  // A change of kind empties the arrays but leaves f and v as they were, so readers must check
  // kind first.
  if (v.kind != kind) {
    v.floats.clear();
    v.vectors.clear();
  }
  v.kind = kind;
  v.version = NextVersion();
  return v;
}

void ShaderProperties::SetFloat(int id, float value) { Slot(id, ShaderValue::Kind::Float).f = value; }

void ShaderProperties::SetVector(int id, Vector4 value) { Slot(id, ShaderValue::Kind::Vector).v = value; }

bool ShaderProperties::SetFloatArray(int id, const float* values, size_t count) {
  // Checked before Slot, so a rejected array leaves the old value and its version alone.
  if (!CheckArrayLength(id, count)) return false;
  Slot(id, ShaderValue::Kind::FloatArray).floats.assign(values, values + count);
  return true;
}

bool ShaderProperties::SetVectorArray(int id, const Vector4* values, size_t count) {
  if (!CheckArrayLength(id, count)) return false;
  Slot(id, ShaderValue::Kind::VectorArray).vectors.assign(values, values + count);
  return true;
}

const ShaderValue* ShaderProperties::Find(int id) const {
  auto it = std::lower_bound(values_.begin(), values_.end(), id,
                             [](const std::pair<int, ShaderValue>& e, int key) { return e.first < key; });
  return it != values_.end() && it->first == id ? &it->second : nullptr;
}

void ShaderProperties::Remove(int id) {
  // At most one entry matches, and the others keep their order; an id that is not present changes
  // nothing.
  values_.erase(std::remove_if(values_.begin(), values_.end(), [id](const auto& e) { return e.first == id; }),
                values_.end());
}

int Shader::PropertyToID(std::string_view name) {
  PropertyNames& n = Names();
  auto it = n.ids.find(std::string(name));
  if (it != n.ids.end()) return it->second;
  // Ids count up from 0 in order of first request, so they can differ between runs and should not
  // be saved.
  int id = static_cast<int>(n.names.size());
  n.names.emplace_back(name);
  n.ids.emplace(std::string(name), id);
  return id;
}

const std::string& Shader::NameOf(int id) {
  static const std::string unknown = "?";
  PropertyNames& n = Names();
  return id >= 0 && static_cast<size_t>(id) < n.names.size() ? n.names[static_cast<size_t>(id)] : unknown;
}

void Shader::SetGlobalFloat(int id, float value) { GlobalValues().SetFloat(id, value); }
void Shader::SetGlobalVector(int id, Vector4 value) { GlobalValues().SetVector(id, value); }
void Shader::SetGlobalFloatArray(int id, const std::vector<float>& values) {
  GlobalValues().SetFloatArray(id, values.data(), values.size());
}

float Shader::GetGlobalFloat(std::string_view name) {
  // A name not seen before gets an id here. A missing value, or one of another kind, reads as 0.
  const ShaderValue* v = GlobalValues().Find(PropertyToID(name));
  return v && v->kind == ShaderValue::Kind::Float ? v->f : 0.0f;
}

Vector4 Shader::GetGlobalVector(std::string_view name) {
  const ShaderValue* v = GlobalValues().Find(PropertyToID(name));
  return v && v->kind == ShaderValue::Kind::Vector ? v->v : Vector4{};
}

std::vector<float> Shader::GetGlobalFloatArray(std::string_view name) {
  const ShaderValue* v = GlobalValues().Find(PropertyToID(name));
  return v && v->kind == ShaderValue::Kind::FloatArray ? v->floats : std::vector<float>{};
}

const ShaderProperties& Shader::Globals() { return GlobalValues(); }
void Shader::ClearGlobals() { GlobalValues().Clear(); }

namespace ShaderIds {
int Color() {
  // Looked up once; later calls return the stored id without searching the names again.
  static const int id = Shader::PropertyToID("_Color");
  return id;
}
int EmissionColor() {
  static const int id = Shader::PropertyToID("_EmissionColor");
  return id;
}
int Colors() {
  static const int id = Shader::PropertyToID("_Colors");
  return id;
}
}  // namespace ShaderIds

}  // namespace platform
