#pragma once
// The player's map progress in the stored lists: unlocked levels (OpenedMapIds), the stars each
// level reached (OpenedMapOpenedStarIndexes, "0,1,2" or "" per level) and the per-level travel
// waits (MapTravelDurationMinutes / Seconds). It also resets the level being left to its
// pristine layout and announces every travel with OnTravel.

#include <cstdint>
#include <optional>
#include <string>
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
  // The preferences key of a level's departure time: "MapElement:" and the id in decimal.
  static std::string DepartureKey(int32_t mapId);
  // The departure stamp of the level being left: the travel wait (the minutes component of
  // the remote wait, 0 seconds) in the travel lists and the time, in the invariant UTC form,
  // under the level's departure key.
  static void StampDeparture(int32_t mapId, int64_t unixSeconds);
  // Records a shown travel wait in the travel lists at the level's index.
  static void RecordTravelDuration(int32_t mapId, int32_t minutes, int32_t seconds);
  // The stored departure time; nothing when the level was never left or the text cannot be
  // read (then with a warning naming the key).
  static std::optional<int64_t> ReadDeparture(int32_t mapId);
  // The bookkeeping once the level travelled to has started: its stars cleared when it was
  // travelled to before, the level left reset, the travelled list, the player's level and map;
  // with `clearLevelEnd` also the pending level-end flags.
  static void Arrive(int32_t levelId, bool clearLevelEnd);
  // Fills the star and travel lists up to the level count (run before the first frame).
  static void PadLists();

  void Start() override;
  void Update() override;

 protected:
  void OnAwake() override {}
};

}  // namespace CpiTemplate::Game::Scripts::Controllers
