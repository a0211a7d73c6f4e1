#pragma once
// Scene files (JSON), read through the component registry.
//
//   { "objects": [ OBJECT, ... ] }      a scene: its root objects
//   { "root": OBJECT }                  an asset: one template object (Resources::Load)
//
//   OBJECT = { "id": "cell_12",            (optional) what references name
//              "name": "Cell", "tag": "Cell", "layer": "Ground" or 8, "active": true,
//              "position": [x, y, z], "rotation": [x, y, z] (Euler degrees) or [x, y, z, w],
//              "scale": [x, y, z],
//              "components": [ { "type": "CellBehaviour", "enabled": true, "fields": { ... } } ],
//              "children": [ OBJECT, ... ] }
//
// Fields not given keep their in-code defaults. A bad file (unreadable JSON, unknown component,
// unknown field, wrong type, dangling reference) is refused as a whole with one error naming the
// file, the object and the field; nothing of it is left in the scene.

#include <string>
#include <vector>

#include "platform/scene/GameObject.h"

namespace platform {

struct SceneLoadResult {
  bool ok = false;
  std::string error;                 // "file: object "X": field "Y": what is wrong"
  std::vector<GameObject*> roots;    // the scene's roots, or the asset's one template root
};

class SceneFile {
 public:
  // Loads a scene into the running scene: creation steps run before this returns.
  static SceneLoadResult LoadScene(const std::string& path);
  static SceneLoadResult LoadSceneText(const std::string& text, const std::string& nameForErrors);
  // Reads an asset into a template object (outside the scene).
  static SceneLoadResult LoadAsset(const std::string& path);
  static SceneLoadResult LoadAssetText(const std::string& text, const std::string& nameForErrors);
};

// Assets by resource path: "Prefabs/Rock" is <assets>/prefabs/Rock.json. A loaded asset is
// kept (the same template on every load). A missing or bad asset gives null and a log line.
class Resources {
 public:
  static GameObject* Load(const std::string& resourcePath);
  static std::string PathOf(const std::string& resourcePath);
  static void Clear();  // forget loaded assets (tests)
};

}  // namespace platform
