/*
 * Turns scene-file JSON into mesh, material and compute shader handles. Each Read returns an empty
 * string on success or an error text, and JSON null clears the handle. Meshes and named materials
 * come from their libraries, while an inline object builds a new material of its own.
 */
#include "platform/render/RenderFields.h"

namespace platform {

std::string FieldTraits<MeshPtr>::Read(MeshPtr& out, const nlohmann::json& j, FieldReadContext&) {
  if (j.is_null()) {
    out.reset();
    return {};
  }
  if (!j.is_string()) return JsonTypeError("a mesh name", j);
  const std::string name = j.get<std::string>();
  // Tested before out is touched, so an unknown name leaves the old mesh in place.
  if (!MeshLibrary::Has(name)) return "no mesh named \"" + name + "\"";
  out = MeshLibrary::Get(name);
  return {};
}

std::string FieldTraits<MaterialPtr>::Read(MaterialPtr& out, const nlohmann::json& j, FieldReadContext& ctx) {
  if (j.is_null()) {
    out.reset();
    return {};
  }
  if (j.is_string()) {
    out = MaterialLibrary::Get(j.get<std::string>());
    return out ? std::string() : "no material named \"" + j.get<std::string>() + "\"";
  }
  if (!j.is_object()) return JsonTypeError("a material name or object", j);
  // Built aside and handed to out only after the last field has been read, so an error halfway
  // leaves out as it was.
  auto m = std::make_shared<Material>();
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const nlohmann::json& v = it.value();
    std::string e;
    if (key == "name") {
      e = FieldTraits<std::string>::Read(m->name, v, ctx);
    } else if (key == "shader") {
      if (!v.is_string() || !ShaderKindFromName(v.get<std::string>(), m->shader))
        e = "a shader name (" + ShaderLibrary::Names() + ") is needed";
    } else if (key == "color" || key == "emission") {
      Color c;
      e = FieldTraits<Color>::Read(c, v, ctx);
      if (e.empty()) m->SetColor(key == "color" ? ShaderIds::Color() : ShaderIds::EmissionColor(), c);
    } else if (key == "transparent") {
      e = FieldTraits<bool>::Read(m->transparent, v, ctx);
    } else if (key.size() > 1 && key[0] == '_') {
      // Any other colour property by its shader name ("_TopColor" of a sky material).
      Color c;
      e = FieldTraits<Color>::Read(c, v, ctx);
      if (e.empty()) m->SetColor(key, c);
    } else {
      e = "unknown material field";
    }
    // The first bad field ends the read, with its key in front: a "glow" key gives "glow: unknown
    // material field".
    if (!e.empty()) return key + ": " + e;
  }
  out = std::move(m);
  return {};
}

// The program is looked up when the shader is used, so scene files may name one registered later.
std::string FieldTraits<ComputeShaderPtr>::Read(ComputeShaderPtr& out, const nlohmann::json& j, FieldReadContext&) {
  if (j.is_null()) {
    out.reset();
    return {};
  }
  if (!j.is_string()) return JsonTypeError("a compute program name", j);
  out = std::make_shared<ComputeShader>(j.get<std::string>());
  return {};
}

}  // namespace platform
