#pragma once
// One grass cell of a level's field. The queen and the worker ants bite it through two timed
// routines that the cell runs itself: every bite lowers its health, each spawn threshold that a
// bite reaches emits one piece (OnObjectSpawn), and at zero health the cell is harvested: it
// stops being a target, switches on its neighbours and tells its listeners.
//
// Order of a harvesting bite: OnObjectSpawn for each threshold reached; the health stored as 0;
// collider and navigation source off, Harvested set; each neighbour that is not harvested
// activated (each raising its own OnActivated); OnHarvested; OnHealthChanged.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Registry.h"
#include "world/grid/BiteRules.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

class CellBehaviour : public platform::Component {
 public:
  platform::Event<CellBehaviour&> OnHealthChanged;  // after every assignment of the health
  platform::Event<CellBehaviour&> OnActivated;      // at the end of Activate
  platform::Event<CellBehaviour&> OnHarvested;      // by the harvest step, before its OnHealthChanged
  platform::Event<CellBehaviour&> OnObjectSpawn;    // per spawn threshold a bite reaches, before the bite lands

  int32_t X = 0;
  int32_t Y = 0;
  bool Activated = false;
  bool Harvested = false;
  bool AntWorking = false;  // kept by the worker that chose this cell; the cell never changes it
  bool ConnectedToObject = false;

  int32_t ConnectedObjectIndex() const { return _connectedObjectIndex; }
  float MaxHealth() const { return _maxHealth; }
  void SetMaxHealth(float value) { _maxHealth = value; }
  float CurrentHealth() const { return _currentHealth; }
  // Stores max(value, 0); at 0 runs the harvest step (also on a cell already harvested); then
  // raises OnHealthChanged.
  void SetCurrentHealth(float value);
  const std::vector<platform::Ref<CellBehaviour>>& Neighbours() const { return _neighbours; }
  const std::vector<int32_t>& GrassIndexes() const { return _grassIndexes; }
  int32_t ObjectPerCell() const { return _objectPerCell; }
  // The spawn thresholds still ahead, largest first.
  const std::vector<float>& CreateObjectHealths() const { return _createObjectHealths; }

  // Restores the cell at level start from its saved state.
  void Initialize(bool activated, bool harvested, float currentHealth);
  void Activate();
  void ActivateNeighbours();
  // The harvest step.
  void Deactivate();

  void EatStartedForQueen(float eatPower, float biteDelay);
  void EatEndedForQueen();
  void EatStartedForWorker(float eatPower, float biteDelay);
  void EatEndedForWorker();
  // The spawn check for a prospective health: one OnObjectSpawn per threshold at or above it.
  void CheckCreateObjectHealthForQueen(float health) { CheckCreateObjectHealth(health); }
  void CheckCreateObjectHealthForWorker(float health) { CheckCreateObjectHealth(health); }

  // The collider and the navigation-mesh source found on the cell's object (null when absent).
  platform::Component* Collider() const { return _collider.Get(); }
  platform::Component* NavigationSource() const { return _navigationSource.Get(); }
  // Registered type names of the two components a cell switches with its biteable state.
  static std::string& ColliderTypeName();
  static std::string& NavigationSourceTypeName();

  void Awake() override;

  static void DescribeFields(platform::FieldList<CellBehaviour>& fields);

 private:
  void SetCreateObjectList();
  void CheckCreateObjectHealth(float health);
  void SetBiteable(bool on);
  platform::NamedRoutine<"CellBehaviour::QueenEatRoutine"> QueenEatRoutine(float eatPower, float biteDelay);
  platform::NamedRoutine<"CellBehaviour::WorkerEatRoutine"> WorkerEatRoutine(float eatPower, float biteDelay);

  // Set with the level.
  int32_t _connectedObjectIndex = 0;
  float _maxHealth = 0;
  float _currentHealth = 0;
  std::vector<platform::Ref<CellBehaviour>> _neighbours;
  std::vector<int32_t> _grassIndexes;

  platform::Ref<platform::Component> _collider;
  platform::Ref<platform::Component> _navigationSource;
  BiteRules::QueenBitePacing _queenPacing;  // the last queen bite's time and delay
  platform::RoutineHandle _queenRoutine;
  platform::RoutineHandle _workerRoutine;
  const int32_t _objectPerCell = 2;
  std::vector<float> _createObjectHealths;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
