#pragma once
// The root component of every level asset: places the level, spawns the stored number of worker
// ants once the grid is built, holds the workers during a battle and raises Started / Completed.

#include <cstdint>
#include <functional>
#include <vector>

#include "ants/battle/RandomMovement.h"
#include "ants/workers/LevelWorkerAntController.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "world/grid/GridController.h"

namespace Game::Scripts::Behaviours {

class LevelBehaviour : public platform::Component {
 public:
  static inline platform::Event<> Started;
  static inline platform::Event<bool, int32_t> Completed;

  // Set on the level asset.
  platform::MaterialPtr Skybox;
  platform::Ref<platform::Transform> LevelParent;
  platform::Vector3 StartPosition;
  platform::Vector3 TargetPosition;
  platform::Vector3 FinishPosition;
  platform::Ref<Controllers::LevelWorkerAntController> WorkerAntController;
  platform::Ref<CpiTemplate::Game::Scripts::Controllers::GridController> GridController;
  int32_t LevelId = 0;
  // The enemy's waypoint graph on this level's open ground.
  std::vector<platform::Ref<CpiTemplate::Game::Scripts::Behaviours::RandomMoveWaypoint>> EnemyWaypoints;
  bool WorkersMustStop = false;

  // Places the level and runs `onInitialized` between the start and the target position (so the
  // in-game start comes before Started).
  void Initialize(std::function<void()> onInitialized);
  // After `delaySeconds` of real time raises Completed(isSuccess, targetLevelId).
  void Complete(bool isSuccess, int32_t targetLevelId, float delaySeconds);
  void CompleteLevel(bool isSuccess, int32_t targetLevelId) { Complete(isSuccess, targetLevelId, 0); }
  int32_t GetWorkerCount() const;
  // The buy-worker element's calls: forwarded to the worker pool.
  bool CreateWorkerAnt(bool isRewarded);
  int32_t GetWorkerPrice() const;
  // Battle start: the pool records and zeroes every worker's speed, then WorkersMustStop is set.
  void StopWorkersOnEnteringBattle();
  // Battle end: the pool gives the recorded speeds back, then WorkersMustStop is cleared.
  void StartWorkersAfterBattle();
  // Moves the level parent to the finish position over 1 s, then runs the action.
  void Dispose(std::function<void()> action);

  void OnDestroy() override;

 private:
  void OnGridInitialized();
  platform::NamedRoutine<"LevelBehaviour::SpawnWorkers"> SpawnWorkers();

  platform::EventToken gridToken_;
};

}  // namespace Game::Scripts::Behaviours
