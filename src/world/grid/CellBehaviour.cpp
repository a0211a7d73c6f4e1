/*
 * Runs one grid cell from activation through bites to harvest. The queen's and the worker's
 * routines lower its health through SetCurrentHealth; at 0 that harvests the cell, switches off
 * its collider and navigation source and activates its unharvested neighbours, so the edible area
 * spreads. Spawn thresholds are filled when the cell becomes biteable and used up as bites reach
 * them.
 */
#include "world/grid/CellBehaviour.h"

#include "platform/core/Time.h"
#include "platform/routines/Scheduler.h"
#include "platform/scene/GameObject.h"
#include "world/grid/BiteRules.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

COLONY_COMPONENT(CellBehaviour, "CpiTemplate.Game.Scripts.Behaviours",
                 [](platform::FieldList<CellBehaviour>& f) { CellBehaviour::DescribeFields(f); });

void CellBehaviour::DescribeFields(platform::FieldList<CellBehaviour>& f) {
  f.Field("X", &CellBehaviour::X);
  f.Field("Y", &CellBehaviour::Y);
  f.Field("Activated", &CellBehaviour::Activated);
  f.Field("Harvested", &CellBehaviour::Harvested);
  f.Field("AntWorking", &CellBehaviour::AntWorking);
  f.Field("ConnectedToObject", &CellBehaviour::ConnectedToObject);
  f.Field("_connectedObjectIndex", &CellBehaviour::_connectedObjectIndex);
  f.Field("_maxHealth", &CellBehaviour::_maxHealth);
  f.Field("_currentHealth", &CellBehaviour::_currentHealth);
  f.Field("_neighbours", &CellBehaviour::_neighbours);
  f.Field("_grassIndexes", &CellBehaviour::_grassIndexes);
}

// Returned by reference so that the name can be changed, which counts only for cells whose Awake
// runs afterwards.
std::string& CellBehaviour::ColliderTypeName() {
  static std::string name = "BoxCollider";
  return name;
}

std::string& CellBehaviour::NavigationSourceTypeName() {
  static std::string name = "NavMeshSource";
  return name;
}

void CellBehaviour::Awake() {
  // Matches by registered type name; the first component not being destroyed wins, and no match
  // gives null, which SetBiteable tolerates.
  auto find = [this](const std::string& typeName) -> platform::Component* {
    for (const auto& component : gameObject().components()) {
      const auto* info = component->typeInfo();
      if (info && info->name == typeName && !component->pendingDestroy()) return component.get();
    }
    return nullptr;
  };
  _collider = find(ColliderTypeName());
  _navigationSource = find(NavigationSourceTypeName());
}

void CellBehaviour::SetBiteable(bool on) {
  if (auto* collider = _collider.Get()) collider->SetEnabled(on);
  if (auto* source = _navigationSource.Get()) source->SetEnabled(on);
}

// Harvesting comes before the health event, so its listeners already find Harvested set and the
// neighbours activated.
void CellBehaviour::SetCurrentHealth(float value) {
  _currentHealth = value > 0 ? value : 0.0f;  // never below 0 (nor -0 or NaN)
  if (_currentHealth <= 0) Deactivate();
  OnHealthChanged.Raise(*this);
}

void CellBehaviour::Initialize(bool activated, bool harvested, float currentHealth) {
  Activated = activated;
  Harvested = harvested;
  SetCurrentHealth(currentHealth);
  // Judged after the health is stored: a restored health of 0 has harvested the cell, which then
  // must not be biteable whatever its saved flag said.
  const bool biteable = Activated && !Harvested;
  SetBiteable(biteable);
  if (biteable) {
    _createObjectHealths.clear();
    SetCreateObjectList();
  }
}

void CellBehaviour::Activate() {
  Activated = true;
  SetBiteable(true);
  // Filled only when empty: appending to a list still in use would duplicate thresholds and spawn
  // extra pieces.
  if (_createObjectHealths.empty()) SetCreateObjectList();
  OnActivated.Raise(*this);
}

void CellBehaviour::ActivateNeighbours() {
  // A copy: a handler may change the list while the neighbours are activated.
  const auto neighbours = _neighbours;
  for (const auto& neighbour : neighbours) {
    if (CellBehaviour* cell = neighbour.Get(); cell && !cell->Harvested) cell->Activate();
  }
}

// Harvested is set before the neighbours are activated, so an ActivateNeighbours run by one of
// them meanwhile skips this cell.
void CellBehaviour::Deactivate() {
  SetBiteable(false);
  Harvested = true;
  ActivateNeighbours();
  OnHarvested.Raise(*this);
}

void CellBehaviour::SetCreateObjectList() {
  BiteRules::AppendSpawnThresholds(_createObjectHealths, _objectPerCell, _maxHealth, _currentHealth);
}

// One bite can cross several thresholds and raises an event for each: with 6.6, 3.3 and 0 left, a
// health of 3 takes the first two.
void CellBehaviour::CheckCreateObjectHealth(float health) {
  while (BiteRules::TakeReachedThreshold(_createObjectHealths, health)) OnObjectSpawn.Raise(*this);
}

// The former routine ends first so that two never bite side by side; _queenPacing is kept, so
// leaving and touching again gains no early bite.
void CellBehaviour::EatStartedForQueen(float eatPower, float biteDelay) {
  EatEndedForQueen();
  _queenRoutine = StartCoroutine(QueenEatRoutine(eatPower, biteDelay));
}

void CellBehaviour::EatEndedForQueen() {
  if (_queenRoutine) StopCoroutine(_queenRoutine);
  _queenRoutine = {};
}

void CellBehaviour::EatStartedForWorker(float eatPower, float biteDelay) {
  EatEndedForWorker();
  _workerRoutine = StartCoroutine(WorkerEatRoutine(eatPower, biteDelay));
}

void CellBehaviour::EatEndedForWorker() {
  if (_workerRoutine) StopCoroutine(_workerRoutine);
  _workerRoutine = {};
}

// Bites at once if the pacing allows, then waits. After a bite at 10 with a delay of 1, a contact
// at 10.4 is too early and the next test comes at about 11.4.
platform::NamedRoutine<"CellBehaviour::QueenEatRoutine"> CellBehaviour::QueenEatRoutine(float eatPower, float biteDelay) {
  while (_currentHealth > 0) {
    const double now = platform::Time::time();
    if (_queenPacing.Due(now)) {
      // Thresholds are tested against the coming health before it is stored, because storing 0
      // already harvests the cell.
      CheckCreateObjectHealthForQueen(_currentHealth - eatPower);
      SetCurrentHealth(_currentHealth - eatPower);
      _queenPacing.Bitten(now, biteDelay);
    }
    co_yield platform::WaitForSeconds(biteDelay);
  }
}

// Waits before each bite, unlike the queen's routine, so a worker stopped within the first delay
// takes nothing.
platform::NamedRoutine<"CellBehaviour::WorkerEatRoutine"> CellBehaviour::WorkerEatRoutine(float eatPower, float biteDelay) {
  while (_currentHealth > 0) {
    co_yield platform::WaitForSeconds(biteDelay);
    // Applied without a new health test: a cell harvested meanwhile runs its harvest step again.
    CheckCreateObjectHealthForWorker(_currentHealth - eatPower);
    SetCurrentHealth(_currentHealth - eatPower);
  }
}

}  // namespace CpiTemplate::Game::Scripts::Behaviours
