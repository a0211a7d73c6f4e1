/*
 * Runs a worker's round trip as a state machine spread over a few fields. `_walkingCheck` picks
 * the movement: 0 follows a base path with the agent off, 1 walks to the target, 2 walks to the
 * finish point. `_isReturningBack` chooses the base path for 0, and `_harvested` says that the
 * target is done with, so that arrival at the finish point counts. Update drives the walking,
 * while cell events and the piece callback end the eating and turn the worker round. EndFinishPath
 * closes the loop by selling the load and taking the next target.
 */
#include "ants/workers/WorkerAntBehaviour.h"

#include <algorithm>
#include <cmath>

#include "ants/workers/WorkerAntStackController.h"
#include "framework/pool/TolvObjectPoolManager.h"
#include "framework/timers/CoroutineController.h"
#include "game/config/GameConfig.h"
#include "game/flow/LevelBehaviour.h"
#include "game/state/PlayerData.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "world/buildings/BaseBuildings.h"
#include "world/grass/GrassController.h"
#include "world/grass/GrassParticleBehaviour.h"
#include "world/grid/CellBehaviour.h"
#include "world/grid/GridController.h"
#include "world/level_objects/ObjectPieceBehaviour.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

COLONY_COMPONENT(WorkerAntBehaviour, "CpiTemplate.Game.Scripts.Behaviours", [](auto& f) {
  f.Field("_workerAntAnimator", &WorkerAntBehaviour::_workerAntAnimator);
  f.Field("_agent", &WorkerAntBehaviour::_agent);
  f.Field("_movementSpeed", &WorkerAntBehaviour::_movementSpeed);
  f.Field("_stackController", &WorkerAntBehaviour::_stackController);
  f.Field("_eatGrassParticlePrefab", &WorkerAntBehaviour::_eatGrassParticlePrefab);
  f.Field("_eatObjectParticlePrefab", &WorkerAntBehaviour::_eatObjectParticlePrefab);
  f.Field("_layerMask", &WorkerAntBehaviour::_layerMask);
  f.Field("_bitePower", &WorkerAntBehaviour::_bitePower);
  f.Field("_biteDelay", &WorkerAntBehaviour::_biteDelay);
  f.Field("_workerAntMesh", &WorkerAntBehaviour::_workerAntMesh);
  f.Field("_workerAntHat", &WorkerAntBehaviour::_workerAntHat);
});

namespace {

using ::Game::Scripts::Models::GameConfig;
using ::Game::Scripts::Models::PlayerData;
using GrynToolbox::Packages::TolvObjectPool::TolvObjectPoolManager;
using platform::Vector3;

// Whether a point lies within a square of half-width `half` around another, in x and z.
bool Within(Vector3 a, Vector3 b, float half) {
  // Height does not count, and corners do: with a half of 0.45, offsets of 0.4 in x and 0.4 in z
  // pass although the point is about 0.57 away.
  return std::fabs(a.z - b.z) <= half && std::fabs(a.x - b.x) <= half;
}

}  // namespace

CellBehaviour* WorkerAntBehaviour::CellTarget() const { return _cellBehaviour.Get(); }
ObjectPieceBehaviour* WorkerAntBehaviour::PieceTarget() const { return _objectPieceBehaviour.Get(); }

Controllers::GridController* WorkerAntBehaviour::Grid() const {
  auto* level = Level.Get();
  return level ? level->GridController.Get() : nullptr;
}

Vector3 WorkerAntBehaviour::FinishPosition() const {
  auto* base = _baseMovementBehaviour.Get();
  return base ? base->FinishPosition() : transform().position();
}

void WorkerAntBehaviour::SetAgentEnabled(bool on) {
  if (auto* agent = _agent.Get(); agent && agent->enabled() != on) agent->SetEnabled(on);
}

// A piece takes precedence over a cell, and only the target really used is marked as taken.
// OnObjectSpawnedOnGrass clears the mark when a full worker leaves its cell early.
void WorkerAntBehaviour::SetTarget(CellBehaviour* cell, ObjectPieceBehaviour* piece) {
  _cellBehaviour = cell;
  _objectPieceBehaviour = piece;
  if (piece) piece->AntWorking = true;
  else if (cell) cell->AntWorking = true;
}

// ---- lifecycle ----

void WorkerAntBehaviour::Initialize() {
  _objectSpawned = false;
  _carriedObjCount = 0;
  auto* grid = Grid();
  if (!grid) return;
  auto [cell, piece] = grid->GetClosestCellOrPiece();
  if (!cell && !piece) return;
  SetTarget(cell, piece);
  _isEating = false;
  _harvested = false;
  // The base movement object belongs to this worker alone, so a repeated Initialize must destroy
  // the old copy or it would stay in the scene.
  if (auto* old = _baseMovementBehaviour.Get()) platform::Scene::Destroy(&old->gameObject());
  auto* spawnBase = platform::Scene::FindObjectOfType<SpawnBase::SpawnBaseBehaviour>();
  _baseMovementBehaviour = spawnBase ? spawnBase->CreateBaseMovement() : nullptr;
  if (auto* base = _baseMovementBehaviour.Get()) transform().SetPosition(base->StartPosition());
  transform().SetLocalRotation(platform::Quaternion::identity());
  if (auto* stack = _stackController.Get()) stack->Level = Level;
  gameObject().SetActive(true);
  _isInitialized = true;
  _walkingCheck = 0;
}

void WorkerAntBehaviour::ToggleVisuals(bool isActive) {
  if (auto* hat = _workerAntHat.Get()) hat->SetActive(isActive);
  if (auto* body = _workerAntMesh.Get()) body->SetEnabled(isActive);
}

void WorkerAntBehaviour::OnDestroy() {
  UnsubscribeCell();
  if (auto* base = _baseMovementBehaviour.Get()) platform::Scene::Destroy(&base->gameObject());
}

// Works on the cell whose events were subscribed, which need not be the current target.
// OnCellHarvested may have dropped the harvest token already, so Unsubscribe can be handed an
// empty one.
void WorkerAntBehaviour::UnsubscribeCell() {
  if (CellBehaviour* cell = _subscribedCell.Get()) {
    cell->OnHarvested.Unsubscribe(_harvestedToken);
    cell->OnObjectSpawn.Unsubscribe(_spawnToken);
  }
  _harvestedToken = {};
  _spawnToken = {};
  _subscribedCell.Reset();
}

// ---- upgrades ----

float WorkerAntBehaviour::SpeedFor(int32_t s, bool newSystem, float oldMultiplier) {
  const float level = static_cast<float>(s);
  if (!newSystem) return 1.0f + level * oldMultiplier;
  if (s <= 0) return 1.0f;
  if (s == 1) return 1.25f;
  // Level 1 is fixed above at 1.25, not the 1.3393 this formula would give. Level 2 gives 1.4286,
  // level 13 gives 2.4109, and from level 14 on (2.5002) the cap of 2.5 holds.
  return std::clamp(1.25f + 0.0893f * level, 1.0f, 2.5f);
}

float WorkerAntBehaviour::BiteDelayFor(int32_t t, bool newSystem) {
  if (!newSystem) return 1.5f;
  // Each level takes off 0.135: level 0 gives 3, level 10 gives 1.65, and level 20 reaches the
  // floor of 0.3, after which further levels change nothing.
  return std::clamp(3.0f - 0.135f * static_cast<float>(t), 0.3f, 3.0f);
}

// SetMovePos calls this at each path refresh, which in Update comes after the speed was set to 0
// for a battle, so the battle test has to be repeated here.
void WorkerAntBehaviour::SetWorkerSpeed() {
  auto* agent = _agent.Get();
  if (!agent) return;
  auto* level = Level.Get();
  // A battle holds every worker: nothing gives a standing worker its speed back meanwhile.
  if (level && level->WorkersMustStop) {
    agent->speed = 0;
    return;
  }
  GameConfig& config = GameConfig::Instance();
  agent->speed = SpeedFor(PlayerData::WorkerSpeedUpgrade(), config.IsWorkerAntsNewPowerSystemEnabled,
                          config.WorkerSpeedUpgradeMultiplier);
}

void WorkerAntBehaviour::SetBiteDelay() {
  _biteDelay = BiteDelayFor(PlayerData::WorkerStrengthUpgrade(), GameConfig::Instance().IsWorkerAntsNewPowerSystemEnabled);
}

void WorkerAntBehaviour::SetWorkerStrength() { _bitePower = kDeliveredBitePower; }

// ---- movement ----

void WorkerAntBehaviour::SetMovePos(Vector3 target) {
  if (auto* animator = _workerAntAnimator.Get()) animator->ToggleEat(false);
  auto* agent = _agent.Get();
  if (!agent) return;
  // The agent has to be on before the mesh test, as a disabled agent is not placed on the mesh. If
  // the test or the sampling fails, the old path, speed and bite delay stay.
  SetAgentEnabled(true);
  platform::NavMeshHit hit;
  if (!agent->isOnNavMesh() ||
      !platform::NavMesh::SamplePosition(target, hit, kTargetSampleDistance, platform::NavMesh::AllAreas))
    return;
  agent->CalculatePath(hit.position, _path);
  agent->SetPath(_path);
  SetWorkerSpeed();
  SetBiteDelay();
}

void WorkerAntBehaviour::Update() {
  auto* agent = _agent.Get();
  if (!agent) return;
  // 1. A battle holds the workers; afterwards a standing worker gets its speed back.
  auto* level = Level.Get();
  if (level && level->WorkersMustStop) agent->speed = 0;
  else if (agent->speed == 0) SetWorkerSpeed();

  // 2. Nothing to do without a target.
  CellBehaviour* cell = _cellBehaviour.Get();
  ObjectPieceBehaviour* piece = _objectPieceBehaviour.Get();
  if (!cell && !piece) return;

  // 3. The cell went while walking to it: home.
  if (cell && cell->Harvested && !_harvested && !_isReturningBack && agent->isOnNavMesh()) {
    if (CellBehaviour* subscribed = _subscribedCell.Get()) subscribed->OnHarvested.Unsubscribe(_harvestedToken);
    _harvestedToken = {};
    // `_walkingCheck` is left unchanged here. On the next frame IsWorkerComeToPlantCell sees the
    // harvested cell, and OnCellHarvested then sets it to 2, which keeps the path home fresh.
    SetMovePos(FinishPosition());
    _harvested = true;
    return;
  }

  // 4. Keep the path fresh.
  switch (_walkingCheck) {
    case 0:
      // The agent must be off on a base path: an enabled one would move the transform itself, and
      // step 5 moves the worker only while it is off.
      SetAgentEnabled(false);
      break;
    case 1:
      if (agent->isOnNavMesh()) SetMovePos(piece ? piece->transform().position() : cell->transform().position());
      break;
    case 2:
      SetAgentEnabled(true);
      SetMovePos(FinishPosition());
      break;
    default:
      break;
  }

  // 5. Off the mesh: on a base path, unless eating.
  if (_isInitialized && !agent->enabled()) {
    if (_isEating) return;
    // Reset before the call, not after it: when the first path ends, EndFirstPath sets the value
    // to 1, and that has to survive.
    _walkingCheck = 0;
    FollowBasePath();
    // EndFinishPath deactivates a worker that found no next target; the arrival steps below must
    // not run for it.
    if (!gameObject().activeSelf()) return;
  }

  // 6. Arrived at the target: eat.
  if (!_isEating && agent->enabled() && IsWorkerComeToPlantCell()) StartEating();

  // 8. Arrived at the finish point: into the base.
  if (_harvested && IsWorkerComeToSpawnBase()) StartWayHome();
}

void WorkerAntBehaviour::FollowBasePath() {
  auto* base = _baseMovementBehaviour.Get();
  if (!base) return;
  platform::WaypointPath* path = _isReturningBack ? base->FinishPath() : base->FirstPath();
  if (!path) return;
  if (_duration >= path->length()) {
    if (_isReturningBack) EndFinishPath();
    else EndFirstPath();
    if (!gameObject().activeSelf()) return;
    // The end handler may have changed direction and set `_duration` to 0, so the path is chosen
    // again; the worker is then placed at the start of the new path in this same frame.
    path = _isReturningBack ? base->FinishPath() : base->FirstPath();
    if (!path) return;
  }
  transform().SetPositionAndRotation(path->GetPointAtDistance(_duration), path->GetRotationAtDistance(_duration));
  // `_duration` is a distance along the path, not a time. With a `_movementSpeed` of 1 and a frame
  // of 0.02 it grows by 0.018, whatever the agent's speed is.
  _duration += platform::Time::deltaTime() * _movementSpeed * kPathSpeedFactor;
}

void WorkerAntBehaviour::EndFinishPath() {
  CellBehaviour* nextCell = nullptr;
  ObjectPieceBehaviour* nextPiece = nullptr;
  if (auto* grid = Grid()) std::tie(nextCell, nextPiece) = grid->GetClosestCellOrPiece();
  UnsubscribeCell();
  _cellBehaviour = nextCell;
  _objectPieceBehaviour = nextPiece;
  // The sale reads the count of this load, so it has to come before the reset below.
  if (auto* stack = _stackController.Get()) stack->SellGrassObjects(_carriedObjCount, _carriedObjMaxHealth);
  _carriedObjCount = 0;
  _objectSpawned = false;
  SetWorkerSpeed();
  SetWorkerStrength();
  if (nextCell || nextPiece) {
    SetTarget(nextCell, nextPiece);
    _isReturningBack = false;
    _duration = 0;
    _isEatenByQueen = false;
  } else {
    gameObject().SetActive(false);
  }
}

void WorkerAntBehaviour::EndFirstPath() {
  platform::RaycastHit hit;
  // The ray starts 1 above the worker and is 20 long, so it finds ground slightly higher than the
  // worker as well as ground down to 19 below.
  if (platform::Physics::Raycast(transform().position() + Vector3::up() * kLandingRayUp, Vector3::down(), hit,
                                 kLandingRayLength, _layerMask)) {
    platform::Ref<WorkerAntBehaviour> self(this);
    platform::TweenMove(transform(), hit.point, kLandingTween).SetTarget(transform()).OnComplete([self] {
      if (auto* worker = self.Get()) worker->SetAgentEnabled(true);
    });
  }
  CellBehaviour* cell = _cellBehaviour.Get();
  ObjectPieceBehaviour* piece = _objectPieceBehaviour.Get();
  const Vector3 target = piece ? piece->transform().position() : cell->transform().position();
  SetMovePos({target.x, 0, target.z});
  _walkingCheck = 1;
  _isEatenByQueen = false;
  // If the target was finished off during the way out, the worker turns round at once:
  // StartWayHome switches the agent off again and FollowBasePath goes straight on to the finish
  // path.
  if ((piece && piece->CurrentHealth() <= 0) || (!piece && cell && cell->Harvested)) StartWayHome();
}

bool WorkerAntBehaviour::IsWorkerComeToPlantCell() {
  CellBehaviour* cell = _cellBehaviour.Get();
  ObjectPieceBehaviour* piece = _objectPieceBehaviour.Get();
  if (!cell && !piece) return false;
  const Vector3 target = piece ? piece->transform().position() : cell->transform().position();
  platform::NavMeshHit hit;
  // The target itself may lie off the mesh, where the agent cannot go, so arrival is measured from
  // a mesh point within 1.0 of it if there is one.
  const Vector3 reference =
      platform::NavMesh::SamplePosition(target, hit, kTargetSampleDistance, platform::NavMesh::AllAreas) ? hit.position
                                                                                                       : target;
  // Acts at most once per trip, whoever finished the target, and comes before the distance test so
  // that a worker still far away turns back too. EndFirstPath and EndFinishPath re-arm it.
  if (!_isEatenByQueen) {
    if (piece && !piece->gameObject().activeInHierarchy()) {
      _isEatenByQueen = true;
      // The null object and the value -1 mean that nothing was eaten, so the callback sends the
      // worker home without adding to its load.
      ObjectEatenCallback(nullptr, Vector3::zero(), -1);
    } else if (!piece && cell && cell->Harvested) {
      _isEatenByQueen = true;
      OnCellHarvested(*cell);
    }
  }
  if (!Within(transform().position(), reference, kArrivalHalfWidth)) return false;
  SetAgentEnabled(false);
  return true;
}

bool WorkerAntBehaviour::IsWorkerComeToSpawnBase() {
  if (!Within(transform().position(), FinishPosition(), kHomeHalfWidth)) return false;
  _walkingCheck = 0;
  SetAgentEnabled(false);
  return true;
}

void WorkerAntBehaviour::StartEating() {
  _isEating = true;
  auto* animator = _workerAntAnimator.Get();
  if (ObjectPieceBehaviour* piece = _objectPieceBehaviour.Get()) {
    if (animator) animator->ToggleEat(true);
    SetAgentEnabled(false);
    platform::Ref<WorkerAntBehaviour> self(this);
    piece->Eat(_biteDelay, platform::Ref<platform::Component>(this),
               [self](platform::GameObject& copy, Vector3 scale, float value) {
                 if (auto* worker = self.Get()) worker->ObjectEatenCallback(&copy, scale, value);
               });
    return;
  }
  CellBehaviour* cell = _cellBehaviour.Get();
  if (!cell) return;
  SetAgentEnabled(false);
  // Drops what is left from an earlier cell, such as the spawn subscription that OnCellHarvested
  // keeps, before the tokens are overwritten.
  UnsubscribeCell();
  platform::Ref<WorkerAntBehaviour> self(this);
  _subscribedCell = cell;
  _harvestedToken = cell->OnHarvested.Subscribe([self](CellBehaviour& c) {
    if (auto* worker = self.Get()) worker->OnCellHarvested(c);
  });
  _spawnToken = cell->OnObjectSpawn.Subscribe([self](CellBehaviour& c) {
    if (auto* worker = self.Get()) worker->OnObjectSpawnedOnGrass(c);
  });
  cell->EatStartedForWorker(_bitePower, _biteDelay);
  if (animator) animator->ToggleEat(true);
}

// Used on arrival at the finish point and also when the first path ends at a finished target.
// `_duration` has to go back to 0, as it still holds the distance covered on the way out.
void WorkerAntBehaviour::StartWayHome() {
  _isReturningBack = true;
  _isEating = false;
  _harvested = false;
  SetAgentEnabled(false);
  _duration = 0;
}

// ---- handlers ----

void WorkerAntBehaviour::SpawnBurst(platform::GameObject* prefab, Vector3 at, platform::Color color) {
  if (!prefab) return;
  platform::GameObject* burst = TolvObjectPoolManager::Spawn(prefab);
  if (!burst) return;
  burst->transform().SetPosition(at);
  if (auto* particle = burst->GetComponent<Grass::GrassParticleBehaviour>()) particle->Play(color);
}

void WorkerAntBehaviour::OnObjectSpawnedOnGrass(CellBehaviour& cell) {
  const Vector3 cellPos = cell.transform().position();
  const Vector3 at{cellPos.x, transform().position().y, cellPos.z};
  auto* grid = Grid();
  const platform::Color color =
      grid && !cell.GrassIndexes().empty() ? grid->GetGrassColor(cell.GrassIndexes().front()) : platform::Color::white();
  SpawnBurst(_eatGrassParticlePrefab.Get(), at, color);
  // Only the first spawn of a load puts an object on the stack and sets the health used for the
  // sale; later ones just raise the count.
  if (!_objectSpawned) {
    if (auto* stack = _stackController.Get()) stack->SpawnGrassObject(at, cell.MaxHealth(), color);
    _objectSpawned = true;
    _carriedObjMaxHealth = cell.MaxHealth();
    ++_carriedObjCount;
    return;
  }
  // With a capacity of 3, the first three spawns bring the count to 1, 2 and 3; the fourth finds
  // the worker full, is not counted and sends it home.
  const int32_t capacity = WorkerAntStackController::CalculateCapacity();
  if (_carriedObjCount < capacity) {
    ++_carriedObjCount;
  } else if (_carriedObjCount == capacity) {
    // Full: leave the cell. Its bite step finishes; its routine does not resume.
    cell.AntWorking = false;
    cell.EatEndedForWorker();
    UnsubscribeCell();
    // `_isEating` stays true on this walk, which keeps step 6 of Update from starting on the same
    // cell again; StartWayHome clears it at the finish point.
    _harvested = true;
    if (auto* animator = _workerAntAnimator.Get()) animator->ToggleEat(false);
    SetAgentEnabled(true);
    SetMovePos(FinishPosition());
    _walkingCheck = 2;
  }
}

void WorkerAntBehaviour::OnCellHarvested(CellBehaviour& cell) {
  _isEating = false;
  _harvested = true;
  if (auto* animator = _workerAntAnimator.Get()) animator->ToggleEat(false);
  // IsWorkerComeToPlantCell also calls this directly, possibly for a cell that was never
  // subscribed, hence the comparison. The spawn subscription stays, so a spawn raised after the
  // harvest still reaches the worker.
  if (_subscribedCell.Get() == &cell) {
    cell.OnHarvested.Unsubscribe(_harvestedToken);
    _harvestedToken = {};
  }
  SetAgentEnabled(true);
  SetMovePos(FinishPosition());
  _walkingCheck = 2;
}

void WorkerAntBehaviour::ObjectEatenCallback(platform::GameObject* pieceObject, Vector3 scale, float value) {
  if (pieceObject) {
    const Vector3 p = pieceObject->transform().position();
    auto* grass = Controllers::GrassController::Instance();
    const auto kind = grass ? grass->GetGrassType(1) : std::nullopt;
    SpawnBurst(_eatObjectParticlePrefab.Get(), {p.x, transform().position().y, p.z},
               kind ? kind->Color : platform::Color::white());
  }
  _harvested = true;
  platform::Ref<WorkerAntBehaviour> self(this);
  // Until the delay is over, `_isEating` keeps step 6 of Update from finding the worker at the
  // piece it is still leaving and starting to eat again.
  ZorbitCoroutine::CoroutineController::DoAfterGivenTime(kEatingClearDelay, [self] {
    if (auto* worker = self.Get()) worker->_isEating = false;
  });
  SetAgentEnabled(true);
  SetMovePos(FinishPosition());
  _walkingCheck = 2;
  if (auto* animator = _workerAntAnimator.Get()) animator->ToggleEat(false);
  if (value == -1) return;
  if (auto* stack = _stackController.Get()) stack->SpawnObject(pieceObject, scale, value);
  _carriedObjMaxHealth = 1;
  _objectSpawned = true;
  ++_carriedObjCount;
}

}  // namespace CpiTemplate::Game::Scripts::Behaviours
