#pragma once
// Named shader values: property ids, the value sets kept by materials and property blocks, and
// the global values shared by every program.
//
// A value is a float, a 4-vector, a float array or a 4-vector array. When a program reads a
// uniform, the renderer looks it up in the draw's property block, then in its material, then in
// the globals; the first set value wins. Globals persist across frames and levels (the last write
// wins) until the process-wide test reset.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

// The largest float or vector array a shader value may hold (the instanced programs' arrays).
constexpr int kMaxShaderArrayLength = 512;

struct ShaderValue {
  enum class Kind { Float, Vector, FloatArray, VectorArray };
  Kind kind = Kind::Float;
  float f = 0;
  Vector4 v;
  std::vector<float> floats;
  std::vector<Vector4> vectors;
  uint64_t version = 0;  // changes with every write, for upload caches
};

// A small set of values by property id (materials, property blocks, the globals).
class ShaderProperties {
 public:
  void SetFloat(int id, float value);
  void SetVector(int id, Vector4 value);
  // Arrays longer than kMaxShaderArrayLength are refused with an error; false then.
  bool SetFloatArray(int id, const float* values, size_t count);
  bool SetVectorArray(int id, const Vector4* values, size_t count);

  const ShaderValue* Find(int id) const;
  bool Has(int id) const { return Find(id) != nullptr; }
  void Remove(int id);
  void Clear() { values_.clear(); }
  bool empty() const { return values_.empty(); }
  const std::vector<std::pair<int, ShaderValue>>& values() const { return values_; }

 private:
  ShaderValue& Slot(int id, ShaderValue::Kind kind);
  std::vector<std::pair<int, ShaderValue>> values_;  // sorted by id
};

class Shader {
 public:
  // The id of a property name; the same name always gives the same id.
  static int PropertyToID(std::string_view name);
  static const std::string& NameOf(int id);

  static void SetGlobalFloat(int id, float value);
  static void SetGlobalFloat(std::string_view name, float value) { SetGlobalFloat(PropertyToID(name), value); }
  static void SetGlobalVector(int id, Vector4 value);
  static void SetGlobalVector(std::string_view name, Vector4 value) { SetGlobalVector(PropertyToID(name), value); }
  static void SetGlobalFloatArray(int id, const std::vector<float>& values);
  static void SetGlobalFloatArray(std::string_view name, const std::vector<float>& values) {
    SetGlobalFloatArray(PropertyToID(name), values);
  }

  // Unset values read as 0 (and an empty array).
  static float GetGlobalFloat(std::string_view name);
  static Vector4 GetGlobalVector(std::string_view name);
  static std::vector<float> GetGlobalFloatArray(std::string_view name);

  static const ShaderProperties& Globals();
  // Forgets every global value (test reset).
  static void ClearGlobals();
};

// Property ids every program knows.
namespace ShaderIds {
int Color();          // "_Color"
int EmissionColor();  // "_EmissionColor"
int Colors();         // "_Colors", per-instance colours of an instanced draw
}  // namespace ShaderIds

}  // namespace platform
