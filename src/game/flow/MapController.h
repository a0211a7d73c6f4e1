#pragma once
// The player's map progress in the stored lists: unlocked levels (OpenedMapIds), the stars each
// level reached (OpenedMapOpenedStarIndexes, "0,1,2" or "" per level) and the per-level travel
// waits (MapTravelDurationMinutes / Seconds). It also resets the level being left to its
// pristine layout and announces every travel with OnTravel.

#include <cstdint>
#include <optional>
#include <vector>

#include "framework/log/SingletonBehaviour.h"
#include "platform/core/Event.h"

namespace CpiTemplate::Game::Scripts::Controllers {

class MapController : public ZorbitUtils::SingletonBehaviour<MapController> {
 public:
  static inline platform::Event<> OnTravel;

  // Unlocks the level (adds it to OpenedMapIds when absent).
  static void SaveLevel(int32_t levelId);
  static void SaveLevelStar(int32_t levelId, const std::vector<int32_t>& stars);
  // The level's star indexes; nothing for an entry "" (or none). Parts that are no integer are skipped.
  static std::optional<std::vector<int32_t>> GetStarIndexesByLevelId(int32_t levelId);
  static std::vector<int32_t> GetOpenedMapIds();
  // Resets the level named by PlayerLevel (the level being left) to its shipped layout, clears the
  // worker count and raises OnTravel.
  static void ResetCurrentLevelData();
  // Fills the star and travel lists up to the level count (run before the first frame).
  static void PadLists();

  void Start() override;
  void Update() override;

 protected:
  void OnAwake() override {}
};

}  // namespace CpiTemplate::Game::Scripts::Controllers
