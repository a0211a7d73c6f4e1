#pragma once
// One edible piece of a level object (scene tag "ObjectPiece"). The queen bites it like a cell;
// a worker ant takes the whole piece at once (Eat), carrying away a shrinking copy of its look.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "world/grid/BiteRules.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

class ObjectPieceBehaviour : public platform::Component {
 public:
  platform::Event<ObjectPieceBehaviour&> OnHealthChanged;  // after every assignment of the health
  // The piece is gone: by a health of 0 (after the piece is hidden, before OnHealthChanged), or
  // at the end of a worker's Eat.
  platform::Event<ObjectPieceBehaviour&> OnEaten;
  platform::Event<ObjectPieceBehaviour&> OnObjectSpawn;  // per spawn threshold a queen bite reaches

  // The carried copy (owned by the callback from then on), its scale and the piece's value.
  using EatCallback = std::function<void(platform::GameObject& copy, platform::Vector3 scale, float value)>;

  int32_t Index() const { return _index; }
  void SetIndex(int32_t value) { _index = value; }
  float Value() const { return _value; }
  void SetValue(float value) { _value = value; }
  float MaxHealth() const { return _maxHealth; }
  void SetMaxHealth(float value) { _maxHealth = value; }
  float CurrentHealth() const { return _currentHealth; }
  // Stores max(value, 0); at 0 hides the piece and raises OnEaten; then raises OnHealthChanged.
  void SetCurrentHealth(float value);
  float ScaleFactor() const { return _scaleFactor; }
  void SetScaleFactor(float value) { _scaleFactor = value; }
  const std::vector<float>& CreateObjectHealths() const { return _createObjectHealths; }

  // Full health and fresh spawn thresholds.
  void Initialize();
  void EatStartedForQueen(float eatPower, float biteDelay);
  void EatEndedForQueen();
  void CheckCreateObjectHealthForQueen(float health);
  // A worker takes the whole piece: the piece is hidden at once, and a copy with the clone's look
  // shrinks to nothing over biteDelay seconds; then callback(copy, scale, Value) and OnEaten. When
  // `worker` is gone by then, the copy is destroyed instead of handed over (OnEaten still follows).
  void Eat(float biteDelay, platform::Ref<platform::Component> worker, EatCallback callback);

  int32_t SaveObjectIndex = 0;
  int32_t SavePieceIndex = 0;
  bool AntWorking = false;

  int32_t _index = 0;
  float _value = 1;
  float _maxHealth = 1;
  float _currentHealth = 0;
  float _scaleFactor = 1;

 private:
  void SetCreateObjectList();
  platform::NamedRoutine<"ObjectPieceBehaviour::QueenEatRoutine"> QueenEatRoutine(float eatPower, float biteDelay);

  BiteRules::QueenBitePacing _queenPacing;  // as for cells
  platform::RoutineHandle _queenRoutine;
  const int32_t _objectPerPiece = 1;
  std::vector<float> _createObjectHealths;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
