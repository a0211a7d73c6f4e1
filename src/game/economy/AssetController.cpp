/*
 * Looks up a tier's frame sprite by scanning a small list filled from scene data, and describes
 * the component's fields.
 */
#include "game/economy/AssetController.h"

namespace CpiTemplate::Game::Scripts::Controllers {

std::optional<std::string> AssetController::GetFrameSprite(int32_t tier) const {
  // Stops at the first match, so a later entry with the same Key is ignored.
  for (const FrameIconEntry& e : FrameIconsDictionary)
    if (e.Key == tier) return e.Value;
  return std::nullopt;
}

void AssetController::DescribeFields(platform::FieldList<AssetController>& fields) {
  // The quoted names are the field names used in scene data.
  fields.Field("FrameIconsDictionary", &AssetController::FrameIconsDictionary);
  fields.Field("_stackObjectPrefab", &AssetController::_stackObjectPrefab);
  fields.Field("_capacityFullPrefab", &AssetController::_capacityFullPrefab);
}

COLONY_COMPONENT(AssetController, "CpiTemplate.Game.Scripts.Controllers",
                 [](auto& f) { AssetController::DescribeFields(f); });

}  // namespace CpiTemplate::Game::Scripts::Controllers
