#pragma once
// Scene-file fields of meshes and materials.
//   mesh:     "Box" (a MeshLibrary name) or null
//   material: "Default" (a MaterialLibrary name), null, or an inline material
//             { "name": "Leaf", "shader": "Lit", "color": [r, g, b, a], "emission": "#RRGGBB",
//               "transparent": false, "_TopColor": "#RRGGBB" (any colour property by name) }

#include "platform/render/Compute.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Registry.h"

namespace platform {

template <>
struct FieldTraits<MeshPtr> {
  static std::string Read(MeshPtr& out, const nlohmann::json& j, FieldReadContext& ctx);
  static void Remap(MeshPtr&, const RefRemap&) {}
};

template <>
struct FieldTraits<MaterialPtr> {
  static std::string Read(MaterialPtr& out, const nlohmann::json& j, FieldReadContext& ctx);
  static void Remap(MaterialPtr&, const RefRemap&) {}
};

template <>
struct FieldTraits<ComputeShaderPtr> {
  static std::string Read(ComputeShaderPtr& out, const nlohmann::json& j, FieldReadContext& ctx);
  static void Remap(ComputeShaderPtr&, const RefRemap&) {}
};

}  // namespace platform
