#pragma once
// The level being played: instantiates level assets ("Levels/Level_" + id), shows the in-game
// panel, raises GameStarted, and raises GameEnded one second (game time) after the level completes.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/log/SingletonBehaviour.h"
#include "game/flow/LevelBehaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Game::Scripts::Controllers {

class InGameController : public ZorbitUtils::SingletonBehaviour<InGameController> {
 public:
  static inline platform::Event<bool> GameStarted;  // true on the first load of the run
  static inline platform::Event<bool, int32_t> GameEnded;
  static inline platform::Event<bool> OnUseSmallLevel1DataChanged;

  static constexpr const char* LevelPathPrefix = "Levels/Level_";

  // The level assets that exist, by their decimal level ids (set on the scene object).
  std::vector<std::string> Levels;
  platform::Ref<Behaviours::LevelBehaviour> CurrentLevel;

  bool UseSmallLevel1Data() const { return useSmallLevel1Data_; }
  // Raises OnUseSmallLevel1DataChanged on every set.
  void SetUseSmallLevel1Data(bool value);

  // Loads and shows a level. A missing asset, or one whose root has no LevelBehaviour, is logged
  // and plain level 1 is loaded instead (at start-up PlayerLevel and CurrentMapId become 1);
  // when level 1 cannot be loaded either, the run stops with status 1.
  void Initialize(int32_t targetLevelId, std::function<void()> callback, bool initialize);
  // Destroys the current level's scene object.
  void Dispose();
  // LevelData[level] and LevelObjectData[level] from the defaults of `actualLevel`.
  static void SetPlayerData(int32_t level, int32_t actualLevel);

  // Whether the level `levelId` is (or was, for the level just left) played on the small
  // first-level layout. Before any load: level 1 with the small layout switched on.
  static bool LevelUsesSmallLayout(int32_t levelId);

  void OnDestroy() override;

 protected:
  void OnAwake() override {}

 private:
  struct Loaded {
    int32_t levelId = 0;  // 0: none
    bool small = false;
  };
  void OnLevelCompleted(bool success, int32_t targetLevelId);

  platform::Ref<Behaviours::LevelBehaviour> previousLevel_;
  bool useSmallLevel1Data_ = false;
  Loaded current_, previous_;
  platform::EventToken completedToken_;
};

}  // namespace Game::Scripts::Controllers
