#pragma once
// The scene's grass kinds: a cell's maximum health selects its kind (colour and money value).
// Level-object pieces use the kind under key 1; 8 is the yellow grass.

#include <optional>
#include <vector>

#include "framework/log/SingletonBehaviour.h"
#include "game/economy/GrassType.h"
#include "platform/scene/Registry.h"

namespace CpiTemplate::Game::Scripts::Controllers {

// An editor-set map from a maximum health to its grass kind, kept as a list of entries.
struct GrassTypeDictionary {
  struct Entry {
    float Key = 0;
    Models::GrassType Value;
    static void Fields(platform::FieldList<Entry>& f) {
      f.Field("Key", &Entry::Key);
      f.Field("Value", &Entry::Value);
    }
  };
  std::vector<Entry> Entries;
  static void Fields(platform::FieldList<GrassTypeDictionary>& f) { f.Field("Entries", &GrassTypeDictionary::Entries); }

  // The kind stored under exactly this key; a later entry with the same key wins.
  const Models::GrassType* Find(float key) const;
};

class GrassController : public ZorbitUtils::SingletonBehaviour<GrassController> {
 public:
  // The kind stored under exactly `health`, or none.
  std::optional<Models::GrassType> GetGrassType(float health) const;

  GrassTypeDictionary _grassTypes;

 protected:
  void OnAwake() override {}
};

}  // namespace CpiTemplate::Game::Scripts::Controllers
