/*
 * Turns JSON text into live scene objects or into one template object, and keeps loaded templates
 * for reuse by path. One private routine does the work for all the loaders: it parses the text,
 * lets a reader build objects from the root down, then resolves references between them by id once
 * the last object exists. The reader keeps the first error, and a failure at any step removes the
 * roots made so far. Resource loading sits on top, and a field that names an asset may come back
 * into it while its own file is still being read.
 */
#include "platform/scene/SceneFile.h"

#include <fstream>
#include <sstream>
#include <unordered_map>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

using nlohmann::json;

// A reference waits here because its target may stand further down in the file than the object
// that names it.
struct PendingRef {
  std::string where;  // object and field, for errors
  std::string objectId;
  std::string type;
  std::function<std::string(GameObject*, const std::string&)> resolve;
};

// One reader serves one file: the ids and waiting references gathered over all its objects are
// matched in a single pass at the end.
class Reader : public FieldReadContext {
 public:
  Reader(std::string file, bool asTemplate) : file_(std::move(file)), template_(asTemplate) {}

  void DeferRef(const std::string& objectId, const std::string& typeName,
                std::function<std::string(GameObject*, const std::string&)> resolve) override {
    // where_ is copied now, since by the time the reference is resolved it names the last field
    // read.
    pending_.push_back({where_, objectId, typeName, std::move(resolve)});
  }
  GameObject* LoadAsset(const std::string& path) override { return Resources::Load(path); }

  bool Fail(const std::string& what) {
    // The first error wins, so a later one cannot cover the original cause. The false result lets
    // a check report and stop with one return statement.
    if (error_.empty()) error_ = file_ + ": " + what;
    return false;
  }
  const std::string& error() const { return error_; }

  bool ReadObject(const json& j, Transform* parent, std::vector<GameObject*>& made, GameObject*& out) {
    if (!j.is_object()) return Fail("an object entry is " + JsonTypeError("an object", j).substr(9));
    std::string name = "GameObject";
    if (j.contains("name")) {
      if (!j["name"].is_string()) return Fail("object name must be a text");
      name = j["name"].get<std::string>();
    }
    std::string label = "object \"" + name + "\"";
    GameObject& o = template_ ? Scene::CreateTemplate(name, parent) : Scene::CreateObject(name, parent);
    // Registered before the other keys are read: if one of them is bad, Load still finds this
    // object and can remove it. A parent also lands in the list ahead of its children.
    made.push_back(&o);
    out = &o;
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      const json& v = it.value();
      std::string e;
      // The name was needed to create the object, and components and children are read after this
      // loop, so they meet a finished tag, layer and transform whatever the key order.
      if (key == "name" || key == "children" || key == "components") continue;
      if (key == "id") {
        if (!v.is_string()) return Fail(label + ": \"id\" must be a text");
        std::string id = v.get<std::string>();
        // emplace leaves an existing entry alone and reports it, so a second object with the same
        // id stops the load instead of taking over references. Ids are unique over the whole file,
        // not per parent.
        if (!ids_.emplace(id, &o).second) return Fail(label + ": duplicate id \"" + id + "\"");
      } else if (key == "tag") {
        if (!v.is_string()) return Fail(label + ": \"tag\" must be a text");
        o.SetTag(v.get<std::string>());
      } else if (key == "layer") {
        if (v.is_string()) {
          int layer = Scene::LayerFromName(v.get<std::string>());
          if (layer < 0) return Fail(label + ": unknown layer \"" + v.get<std::string>() + "\"");
          o.SetLayer(layer);
        } else if (v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() < 32) {
          o.SetLayer(static_cast<int>(v.get<int64_t>()));
        } else {
          return Fail(label + ": \"layer\" must be a layer name or 0..31");
        }
      } else if (key == "active") {
        if (!v.is_boolean()) return Fail(label + ": \"active\" must be a boolean");
        if (!v.get<bool>()) o.SetActive(false);
      } else if (key == "position") {
        Vector3 p;
        // Field readers return an empty text for success and otherwise the reason, which is put
        // behind the object's label.
        if (!(e = FieldTraits<Vector3>::Read(p, v, *this)).empty()) return Fail(label + ": field \"position\": " + e);
        o.transform().SetLocalPosition(p);
      } else if (key == "rotation") {
        Quaternion q;
        if (!(e = FieldTraits<Quaternion>::Read(q, v, *this)).empty()) return Fail(label + ": field \"rotation\": " + e);
        o.transform().SetLocalRotation(q);
      } else if (key == "scale") {
        Vector3 s;
        if (!(e = FieldTraits<Vector3>::Read(s, v, *this)).empty()) return Fail(label + ": field \"scale\": " + e);
        o.transform().SetLocalScale(s);
      } else {
        return Fail(label + ": unknown key \"" + key + "\"");
      }
    }
    if (j.contains("components")) {
      const json& comps = j["components"];
      if (!comps.is_array()) return Fail(label + ": \"components\" must be a list");
      for (const json& cj : comps)
        if (!ReadComponent(cj, o, label)) return false;
    }
    if (j.contains("children")) {
      const json& kids = j["children"];
      if (!kids.is_array()) return Fail(label + ": \"children\" must be a list");
      for (const json& kj : kids) {
        GameObject* child = nullptr;
        // Goes depth first: this child gets its components and whole subtree before the next
        // sibling is created.
        if (!ReadObject(kj, &o.transform(), made, child)) return false;
      }
    }
    return true;
  }

  // The component is built detached and handed to the object only when all its keys were accepted.
  // On an early return the unique_ptr frees it; references it had queued are then not run, because
  // Load resolves them only after a read without errors.
  bool ReadComponent(const json& cj, GameObject& o, const std::string& label) {
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
      return Fail(label + ": a component needs a \"type\" text");
    std::string type = cj["type"].get<std::string>();
    const ComponentTypeInfo* info = ComponentRegistry::Find(type);
    if (!info || !info->create) return Fail(label + ": unknown component \"" + type + "\"");
    std::unique_ptr<Component> c = info->create();
    std::string clabel = label + ": component " + type;
    for (auto it = cj.begin(); it != cj.end(); ++it) {
      const std::string& key = it.key();
      if (key == "type") continue;
      if (key == "enabled") {
        if (!it.value().is_boolean()) return Fail(clabel + ": \"enabled\" must be a boolean");
        c->SetEnabled(it.value().get<bool>());
      } else if (key == "fields") {
        if (!it.value().is_object()) return Fail(clabel + ": \"fields\" must be an object");
        for (auto f = it.value().begin(); f != it.value().end(); ++f) {
          const auto* field = info->fields.Find(f.key());
          if (!field) return Fail(clabel + ": unknown field \"" + f.key() + "\"");
          // Set before the read, because a reference field calls DeferRef from inside it.
          where_ = clabel + ": field \"" + f.key() + "\"";
          std::string e = field->read(*c, f.value(), *this);
          if (!e.empty()) return Fail(where_ + ": " + e);
        }
      } else {
        return Fail(clabel + ": unknown key \"" + key + "\"");
      }
    }
    o.AddComponent(std::move(c));
    return true;
  }

  // Looks ids up in this file only, so an object already in the running scene cannot be a target.
  // Stops at the first reference that fails.
  bool ResolveRefs() {
    for (auto& p : pending_) {
      auto it = ids_.find(p.objectId);
      if (it == ids_.end()) return Fail(p.where + ": dangling reference to \"" + p.objectId + "\"");
      std::string e = p.resolve(it->second, p.type);
      if (!e.empty()) return Fail(p.where + ": " + e);
    }
    return true;
  }

 private:
  std::string file_;
  // Holds for the whole tree: children are created the same way as their root.
  bool template_;
  std::string where_;
  std::vector<PendingRef> pending_;
  std::unordered_map<std::string, GameObject*> ids_;
  std::string error_;
};

// Binary mode passes the bytes on unchanged, without newline conversion. `out` is left alone when
// the file cannot be opened.
bool ReadText(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

SceneLoadResult Load(const std::string& text, const std::string& name, bool asTemplate) {
  SceneLoadResult result;
  // With exceptions switched off, a syntax error comes back as a discarded value.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    result.error = name + ": not readable JSON";
    return result;
  }
  if (!doc.is_object()) {
    result.error = name + ": the file must hold a JSON object";
    return result;
  }
  Reader reader(name, asTemplate);
  std::vector<GameObject*> made;
  bool ok = true;
  {
    // Creation steps run only after the whole file was read and its references resolved.
    std::unique_ptr<Scene::Batch> batch = asTemplate ? nullptr : std::make_unique<Scene::Batch>();
    if (asTemplate) {
      if (!doc.contains("root")) {
        ok = reader.Fail("an asset needs a \"root\" object");
      } else {
        GameObject* root = nullptr;
        ok = reader.ReadObject(doc["root"], nullptr, made, root);
        // Set even when the read failed midway, so the cleanup below reaches a half-read tree.
        if (root) result.roots.push_back(root);
      }
    } else {
      if (!doc.contains("objects") || !doc["objects"].is_array()) {
        ok = reader.Fail("a scene needs an \"objects\" list");
      } else {
        for (const json& oj : doc["objects"]) {
          GameObject* root = nullptr;
          size_t before = made.size();
          ok = reader.ReadObject(oj, nullptr, made, root);
          // The first object an entry adds is its root, as parents are registered first. If the
          // first entry made 3 objects, `before` is 3 for the second and made[3] is that entry's
          // root. An entry refused before creation adds nothing.
          if (made.size() > before) result.roots.push_back(made[before]);
          if (!ok) break;
        }
      }
    }
    for (auto it = doc.begin(); ok && it != doc.end(); ++it)
      if (it.key() != "root" && it.key() != "objects") ok = reader.Fail("unknown key \"" + it.key() + "\"");
    // Must follow the reading of all entries, when the id table is complete.
    if (ok) ok = reader.ResolveRefs();
    if (!ok) {
      // Nothing half-built stays: remove what was made before any creation step runs.
      for (GameObject* root : result.roots) Scene::DestroyImmediate(root);
      result.roots.clear();
      if (batch) {
        // On success there is no explicit call: the batch's destructor runs at the close of this
        // block, before the result is filled in.
        batch->Finish();
      }
    }
  }
  result.ok = ok;
  if (!ok) result.error = reader.error();
  return result;
}

}  // namespace

SceneLoadResult SceneFile::LoadSceneText(const std::string& text, const std::string& name) {
  return Load(text, name, false);
}

SceneLoadResult SceneFile::LoadAssetText(const std::string& text, const std::string& name) {
  return Load(text, name, true);
}

SceneLoadResult SceneFile::LoadScene(const std::string& path) {
  std::string text;
  if (!ReadText(path, text)) {
    SceneLoadResult r;
    r.error = path + ": cannot be read";
    return r;
  }
  return LoadSceneText(text, path);
}

SceneLoadResult SceneFile::LoadAsset(const std::string& path) {
  std::string text;
  if (!ReadText(path, text)) {
    SceneLoadResult r;
    r.error = path + ": cannot be read";
    return r;
  }
  return LoadAssetText(text, path);
}

namespace {
// Allocated once and not freed, so no destructor runs on these references at program exit, when
// other statics may be gone.
std::unordered_map<std::string, Ref<GameObject>>& Loaded() {
  static auto* m = new std::unordered_map<std::string, Ref<GameObject>>();
  return *m;
}
}  // namespace

// Only the first path part is lowercased: "UI/Icons/Star" splits into "UI" and "/Icons/Star" and
// gives ui/Icons/Star.json under the assets directory. Without a slash the whole name is the first
// part.
std::string Resources::PathOf(const std::string& resourcePath) {
  std::string p = resourcePath;
  size_t slash = p.find('/');
  std::string head = p.substr(0, slash);
  // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes.
  for (char& ch : head) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  std::string rest = slash == std::string::npos ? "" : p.substr(slash);
  return AssetsDir() + "/" + head + rest + ".json";
}

GameObject* Resources::Load(const std::string& resourcePath) {
  // Refuses ".." anywhere, even inside a name such as "a..b", and any path that starts at the file
  // system root.
  if (resourcePath.empty() || resourcePath.find("..") != std::string::npos || resourcePath[0] == '/') {
    Log::Error("Resources: refused resource path \"" + resourcePath + "\"");
    return nullptr;
  }
  auto& loaded = Loaded();
  auto it = loaded.find(resourcePath);
  // The reference reads as null once its template was destroyed; the asset is then read again and
  // the entry replaced.
  if (it != loaded.end() && it->second) return it->second.Get();
  SceneLoadResult r = SceneFile::LoadAsset(PathOf(resourcePath));
  if (!r.ok || r.roots.empty()) {
    Log::Error("Resources: cannot load \"" + resourcePath + "\": " + r.error);
    return nullptr;
  }
  // Looked up anew instead of through `it`, since reading the asset may have loaded others and a
  // rehash would invalidate the iterator. Failures are not stored, so the next call tries the file
  // again. The key is the path as passed, before PathOf lowercases its first part.
  loaded[resourcePath] = Ref<GameObject>(r.roots.front());
  return r.roots.front();
}

void Resources::Clear() { Loaded().clear(); }

}  // namespace platform
