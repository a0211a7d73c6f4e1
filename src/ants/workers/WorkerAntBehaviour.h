#pragma once
// A worker ant: leaves the spawn base on a path of its own, walks over the navigation mesh to the
// grass cell or level-object piece the grid hands it, eats it, walks back, enters the base on its
// finish path and delivers its load for money; then it starts again with the next target, or
// idles (deactivated) when none is left. Its state machine runs once per frame (Update).

#include <cstdint>

#include "ants/workers/WorkerAntAnimatorBehaviour.h"
#include "ants/workers/WorkerAntBaseMovementBehaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace Game::Scripts::Behaviours {
class LevelBehaviour;
}

namespace CpiTemplate::Game::Scripts::Controllers {
class GridController;
}

namespace CpiTemplate::Game::Scripts::Behaviours {

class CellBehaviour;
class ObjectPieceBehaviour;
class WorkerAntStackController;

class WorkerAntBehaviour : public platform::Component {
 public:
  static constexpr float kArrivalHalfWidth = 0.45f;  // around the mesh point near the target
  static constexpr float kHomeHalfWidth = 0.2f;      // around the finish point
  static constexpr float kTargetSampleDistance = 1.0f;
  static constexpr float kPathSpeedFactor = 0.9f;
  static constexpr float kLandingRayUp = 1.0f;
  static constexpr float kLandingRayLength = 20.0f;
  static constexpr float kLandingTween = 0.1f;
  static constexpr float kEatingClearDelay = 1.5f;  // real time, after a piece was eaten
  static constexpr float kDeliveredBitePower = 50.0f;

  // Editor-set.
  platform::Ref<WorkerAntAnimatorBehaviour> _workerAntAnimator;
  platform::Ref<platform::NavMeshAgent> _agent;
  platform::Ref<WorkerAntStackController> _stackController;
  platform::Ref<platform::GameObject> _eatGrassParticlePrefab;
  platform::Ref<platform::GameObject> _eatObjectParticlePrefab;
  int32_t _layerMask = 0;
  float _movementSpeed = 1;
  float _bitePower = 1;
  float _biteDelay = 3;
  platform::Ref<platform::MeshRenderer> _workerAntMesh;
  platform::Ref<platform::GameObject> _workerAntHat;

  // The level whose worker controller made this worker (its grid hands out the targets).
  platform::Ref<::Game::Scripts::Behaviours::LevelBehaviour> Level;

  void Initialize();
  void ToggleVisuals(bool isActive);
  platform::NavMeshAgent* Agent() const { return _agent.Get(); }
  void SetMovePos(platform::Vector3 target);
  void SetWorkerSpeed();
  void SetBiteDelay();
  void SetWorkerStrength();
  bool IsWorkerComeToPlantCell();
  bool IsWorkerComeToSpawnBase();

  void OnCellHarvested(CellBehaviour& cell);
  void OnObjectSpawnedOnGrass(CellBehaviour& cell);
  void ObjectEatenCallback(platform::GameObject* pieceObject, platform::Vector3 scale, float value);

  // Agent speed and bite delay of the upgrade levels (S speed, T strength), old or new system.
  static float SpeedFor(int32_t speedLevel, bool newSystem, float oldMultiplier);
  static float BiteDelayFor(int32_t strengthLevel, bool newSystem);

  void Update() override;
  void OnDestroy() override;

  // State, read by tests and the controller.
  bool IsInitialized() const { return _isInitialized; }
  bool IsReturningBack() const { return _isReturningBack; }
  bool IsEating() const { return _isEating; }
  bool IsHarvested() const { return _harvested; }
  int32_t WalkingCheck() const { return _walkingCheck; }
  int32_t CarriedObjCount() const { return _carriedObjCount; }
  float Duration() const { return _duration; }
  CellBehaviour* CellTarget() const;
  ObjectPieceBehaviour* PieceTarget() const;
  WorkerAntBaseMovementBehaviour* BaseMovement() const { return _baseMovementBehaviour.Get(); }
  WorkerAntStackController* StackController() const { return _stackController.Get(); }

 private:
  CpiTemplate::Game::Scripts::Controllers::GridController* Grid() const;
  platform::Vector3 FinishPosition() const;
  void SetTarget(CellBehaviour* cell, ObjectPieceBehaviour* piece);
  void SetAgentEnabled(bool on);
  void FollowBasePath();
  void EndFinishPath();
  void EndFirstPath();
  void StartEating();
  void StartWayHome();
  void UnsubscribeCell();
  void SpawnBurst(platform::GameObject* prefab, platform::Vector3 at, platform::Color color);

  platform::Ref<WorkerAntBaseMovementBehaviour> _baseMovementBehaviour;
  bool _isReturningBack = false;
  float _duration = 0;
  bool _isInitialized = false;
  bool _isEating = false;
  bool _harvested = false;
  bool _isEatenByQueen = false;
  platform::Ref<CellBehaviour> _cellBehaviour;
  platform::Ref<ObjectPieceBehaviour> _objectPieceBehaviour;
  int32_t _walkingCheck = 0;
  bool _objectSpawned = false;
  int32_t _carriedObjCount = 0;
  float _carriedObjMaxHealth = 0;

  // One path per worker, reused by every path query.
  platform::NavMeshPath _path;
  platform::Ref<CellBehaviour> _subscribedCell;
  platform::EventToken _harvestedToken, _spawnToken;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
