#pragma once
// Serves the frame sprites of the upgrade tiers and two object templates.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/log/SingletonBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"

namespace CpiTemplate::Game::Scripts::Controllers {

// One entry of the tier-to-sprite map, as scene files give it: {"Key": 1, "Value": "Frame1"}.
struct FrameIconEntry {
  int32_t Key = 0;
  std::string Value;  // a sprite of the procedural icon set
  static void Fields(platform::FieldList<FrameIconEntry>& f) {
    f.Field("Key", &FrameIconEntry::Key);
    f.Field("Value", &FrameIconEntry::Value);
  }
};

class AssetController : public ZorbitUtils::SingletonBehaviour<AssetController> {
 public:
  // Upgrade tier to frame sprite; the first entry of a tier counts.
  std::vector<FrameIconEntry> FrameIconsDictionary;

  // The sprite stored for the tier, or nothing.
  std::optional<std::string> GetFrameSprite(int32_t tier) const;
  platform::GameObject* GetStackObjectPrefab() const { return _stackObjectPrefab.Get(); }
  platform::GameObject* GetCapacityFullPrefab() const { return _capacityFullPrefab.Get(); }

  static void DescribeFields(platform::FieldList<AssetController>& fields);

 protected:
  void OnAwake() override {}

 private:
  platform::Ref<platform::GameObject> _stackObjectPrefab;
  platform::Ref<platform::GameObject> _capacityFullPrefab;
};

}  // namespace CpiTemplate::Game::Scripts::Controllers
