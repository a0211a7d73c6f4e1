#pragma once
// The look of a piece that a worker carries away: per level, one clone transform per object
// whose children match the object's pieces by sibling index.

#include <cstdint>
#include <vector>

#include "framework/log/SingletonBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/scene/Registry.h"

namespace CpiTemplate::Game::Scripts::Controllers {

// Scene positions of one level that serve as sources of eaten-piece copies.
struct CloneTransforms {
  std::vector<platform::Ref<platform::Transform>> Transforms;
  static void Fields(platform::FieldList<CloneTransforms>& f) { f.Field("Transforms", &CloneTransforms::Transforms); }
};

// An editor-set map from a level to its clone transforms, kept as a list of entries.
struct LevelObjectCloneDictionary {
  struct Entry {
    int32_t Key = 0;
    CloneTransforms Value;
    static void Fields(platform::FieldList<Entry>& f) {
      f.Field("Key", &Entry::Key);
      f.Field("Value", &Entry::Value);
    }
  };
  std::vector<Entry> Entries;
  static void Fields(platform::FieldList<LevelObjectCloneDictionary>& f) {
    f.Field("Entries", &LevelObjectCloneDictionary::Entries);
  }
  const CloneTransforms* Find(int32_t level) const;
};

class LevelObjectCloneController : public ZorbitUtils::SingletonBehaviour<LevelObjectCloneController> {
 public:
  // The child `childIndex` of object `objectIndex`'s clone for the level being played; null (and
  // an error line) when the table has no such entry.
  platform::Transform* GetClone(int32_t objectIndex, int32_t childIndex) const;

  LevelObjectCloneDictionary _levelObjectClones;

 protected:
  void OnAwake() override {}
};

}  // namespace CpiTemplate::Game::Scripts::Controllers
