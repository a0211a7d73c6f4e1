#pragma once
// A worker ant's load: the visible leaves and pieces it carries, its capacity, and the delivery
// at the base, which pays the trip's income into the balance and sells the carried objects off
// one by one (game time), with a money sprite at every tenth.

#include <cstdint>
#include <optional>
#include <vector>

#include "game/economy/CollectedObject.h"
#include "game/economy/GrassType.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace Game::Scripts::Behaviours {
class LevelBehaviour;
}

namespace CpiTemplate::Game::Scripts::Behaviours {

class LeafBehaviour;

enum class StackType : int32_t { Object = 0, Grass = 1 };

class WorkerAntStackController : public platform::Component {
 public:
  using CollectedObject = Models::CollectedObject;

  static constexpr float kLeafMoveDuration = 0.1f;
  static constexpr float kSellInterval = 0.2f;
  static constexpr int32_t kMoneySpriteEvery = 10;
  static constexpr float kMoneySpriteRise = 1.0f;
  static constexpr float kMoneySpriteDuration = 1.0f;

  StackType CurrentState = StackType::Object;
  // Editor-set.
  platform::Ref<platform::Transform> _grassObjectSpawnTransform;
  platform::Ref<LeafBehaviour> _leafPrefab;
  platform::MaterialPtr _material;
  platform::Ref<platform::GameObject> _spawnBaseMoneyElement;
  int32_t _maxCarryAmountOneLine = 3;
  float _grassStackYInterval = 0.03f;
  // The level the load is delivered in (its id and kind price the income); set by the worker.
  platform::Ref<::Game::Scripts::Behaviours::LevelBehaviour> Level;

  int32_t StackCount() const { return static_cast<int32_t>(_collectedObjects.size()); }
  const std::vector<CollectedObject>& CollectedObjects() const { return _collectedObjects; }

  void SpawnGrassObject(platform::Vector3 pos, float health, platform::Color color);
  void SpawnObject(platform::GameObject* carryingObject, platform::Vector3 defaultScale, float value);
  static int32_t CalculateCapacity();
  void SellGrassObjects(int32_t carriedObjectCount, float carriedObjMaxHealth);

  // The income of a delivery of `pieces` pieces of kind `grass` (none: 0), as a float.
  static float Income(const std::optional<Models::GrassType>& grass, bool asmrLevel, float incomeMultiplier,
                      int32_t incomeLevel, int32_t levelId, int32_t pieces);
  // Adds an income to the balance: converted with saturation (NaN pays nothing), summed in 64
  // bits and kept within 0..2,147,483,647.
  static void AddIncome(float income);

  void Start() override;

 private:
  platform::NamedRoutine<"WorkerAntStackController::SellRoutine"> SellRoutine(int32_t count);
  void SpawnMoneySprite();

  std::vector<CollectedObject> _collectedObjects;
  platform::Ref<platform::GameObject> _uIMoney;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
