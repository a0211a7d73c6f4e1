/*
 * Stores the registered component types and reads JSON values into math fields and references.
 * Registration fills two indexes, by name for scene files and by C++ type for live components;
 * copying and remapping go through the field list found by type. The readers report failure as a
 * text, empty on success, which callers can prefix with the place of the error.
 */
#include "platform/scene/Registry.h"

#include <map>

namespace platform {
namespace {

// byName owns the entries and byType only points at them, so an entry must stay in byName as long
// as byType refers to it.
struct RegistryState {
  std::map<std::string, std::unique_ptr<ComponentTypeInfo>> byName;
  std::unordered_map<std::type_index, const ComponentTypeInfo*> byType;
};

RegistryState& R() {
  // Created on first use, since types register during static initialisation, and never deleted, so
  // lookups still work during static destruction.
  static RegistryState* r = new RegistryState();
  return *r;
}

const char* JsonKind(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "a boolean";
    // Whole and fractional numbers are told apart by how they are written: 2.0 given to an integer
    // field yields "expected a whole number, got a number".
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "a whole number";
    case nlohmann::json::value_t::number_float: return "a number";
    case nlohmann::json::value_t::string: return "a text";
    case nlohmann::json::value_t::array: return "a list";
    case nlohmann::json::value_t::object: return "an object";
    default: return "an unknown value";
  }
}

}  // namespace

std::string JsonTypeError(const char* expected, const nlohmann::json& got) {
  return std::string("expected ") + expected + ", got " + JsonKind(got);
}

void ComponentRegistry::Add(std::unique_ptr<ComponentTypeInfo> info) {
  auto& r = R();
  const ComponentTypeInfo* raw = info.get();
  // The type is read here, before the next statement moves info away.
  r.byType[info->type] = raw;
  r.byName[info->name] = std::move(info);
}

const ComponentTypeInfo* ComponentRegistry::Find(const std::string& name) {
  auto& r = R();
  auto it = r.byName.find(name);
  if (it != r.byName.end()) return it->second.get();
  // Short names win; a full name such as "Game.Scripts.Grid.CellBehaviour" misses the map's keys
  // and is found by this linear scan.
  for (auto& [n, info] : r.byName)
    if (info->fullName == name) return info.get();
  return nullptr;
}

const ComponentTypeInfo* ComponentRegistry::Of(std::type_index type) {
  auto& r = R();
  auto it = r.byType.find(type);
  return it == r.byType.end() ? nullptr : it->second;
}

const ComponentTypeInfo* ComponentRegistry::Of(const Component& component) {
  // Component is polymorphic, so typeid gives the object's dynamic type, not Component.
  return Of(std::type_index(typeid(component)));
}

std::vector<const ComponentTypeInfo*> ComponentRegistry::All() {
  std::vector<const ComponentTypeInfo*> out;
  for (auto& [n, info] : R().byName) out.push_back(info.get());
  return out;
}

// Does nothing unless both have exactly the same registered type; a derived type does not count.
// Copied references still point at the originals until RemapFields runs.
void ComponentRegistry::CopyFields(const Component& src, Component& dst) {
  const ComponentTypeInfo* info = Of(src);
  if (!info || Of(dst) != info) return;
  for (const auto& f : info->fields.fields()) f.copy(src, dst);
}

// References to objects absent from the map, such as ones outside the copied tree, keep their
// target.
void ComponentRegistry::RemapFields(Component& dst, const RefRemap& remap) {
  const ComponentTypeInfo* info = Of(dst);
  if (!info) return;
  for (const auto& f : info->fields.fields()) f.remap(dst, remap);
}

// On failure out may be partly filled and count is unchanged, so the readers below pass a local
// array and assign the field only on success. With limits 3 and 4, five items give "expected 3 to
// 4 numbers, got 5".
std::string ReadFloats(const nlohmann::json& j, float* out, size_t minCount, size_t maxCount, size_t& count) {
  if (!j.is_array()) return JsonTypeError("a list of numbers", j);
  if (j.size() < minCount || j.size() > maxCount)
    return "expected " + std::to_string(minCount) + (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) +
           " numbers, got " + std::to_string(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return "item " + std::to_string(i) + ": " + JsonTypeError("a number", j[i]);
    out[i] = static_cast<float>(j[i].get<double>());
  }
  count = j.size();
  return {};
}

std::string FieldTraits<Vector2>::Read(Vector2& out, const nlohmann::json& j, FieldReadContext&) {
  float v[2];
  size_t n = 0;
  std::string e = ReadFloats(j, v, 2, 2, n);
  if (e.empty()) out = {v[0], v[1]};
  return e;
}

std::string FieldTraits<Vector3>::Read(Vector3& out, const nlohmann::json& j, FieldReadContext&) {
  float v[3];
  size_t n = 0;
  std::string e = ReadFloats(j, v, 3, 3, n);
  if (e.empty()) out = {v[0], v[1], v[2]};
  return e;
}

std::string FieldTraits<Vector4>::Read(Vector4& out, const nlohmann::json& j, FieldReadContext&) {
  float v[4];
  size_t n = 0;
  std::string e = ReadFloats(j, v, 4, 4, n);
  if (e.empty()) out = {v[0], v[1], v[2], v[3]};
  return e;
}

std::string FieldTraits<Quaternion>::Read(Quaternion& out, const nlohmann::json& j, FieldReadContext&) {
  float v[4];
  size_t n = 0;
  std::string e = ReadFloats(j, v, 3, 4, n);
  if (!e.empty()) return e;
  // Three numbers are Euler angles; four are the components x, y, z, w, normalised because
  // hand-written values rarely have unit length.
  out = n == 3 ? Quaternion::Euler(v[0], v[1], v[2]) : Quaternion{v[0], v[1], v[2], v[3]}.normalized();
  return {};
}

std::string FieldTraits<Color>::Read(Color& out, const nlohmann::json& j, FieldReadContext&) {
  if (j.is_string()) {
    if (!Color::TryParseHtml(j.get<std::string>(), out)) return "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
    return {};
  }
  // Alpha starts at 1 and stays there when only three numbers are given.
  float v[4] = {0, 0, 0, 1};
  size_t n = 0;
  std::string e = ReadFloats(j, v, 3, 4, n);
  if (!e.empty()) return e;
  out = {v[0], v[1], v[2], v[3]};
  return {};
}

// Has three successful outcomes: isNull set, asset set, or objectId filled for the caller to
// resolve later, when the file's objects exist.
std::string detail::ReadRefTarget(const nlohmann::json& j, FieldReadContext& ctx, std::string& objectId,
                                  std::string& type, GameObject*& asset, bool& isNull) {
  isNull = false;
  asset = nullptr;
  if (j.is_null()) {
    isNull = true;
    return {};
  }
  if (!j.is_object()) return JsonTypeError("a reference {\"ref\": id} or {\"asset\": path}", j);
  // Unknown keys are refused, so a misspelt "tpye" is reported rather than ignored.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "ref" && it.key() != "type" && it.key() != "asset")
      return "unknown key \"" + it.key() + "\" in a reference";
  // Read before the branches below because it applies to both an asset and an object id. The
  // contains test must come first, as operator[] on a const json requires the key to exist.
  if (j.contains("type")) {
    if (!j["type"].is_string()) return "reference \"type\" must be a text";
    type = j["type"].get<std::string>();
  }
  // When both "asset" and "ref" are present, the asset is used and "ref" is not looked at.
  if (j.contains("asset")) {
    if (!j["asset"].is_string()) return "reference \"asset\" must be a text";
    std::string path = j["asset"].get<std::string>();
    asset = ctx.LoadAsset(path);
    if (!asset) return "missing asset \"" + path + "\"";
    return {};
  }
  if (!j.contains("ref") || !j["ref"].is_string()) return "a reference needs \"ref\" (an object id) or \"asset\"";
  objectId = j["ref"].get<std::string>();
  return {};
}

}  // namespace platform
