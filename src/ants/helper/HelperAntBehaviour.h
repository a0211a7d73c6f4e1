#pragma once
// The helper ant: the queen's carrier. Every piece the queen hands over counts one towards the
// capacity; the first of every six (GameConfig.ObjectSpawnerModeValue) becomes a visible stack
// object in the basket that stands for all six. At the market the basket's stack containers fly
// along the sell path and each arriving object pays its income; on travel everything sells at
// once. PlayerData.OnPauseCollectedMoney holds the income of what is stacked and not yet sold.
//
// The stack parent's first two children are fixed parts of the basket; every further child made
// by the helper is a stack container named "parent". A stack object still on its 0.15 s move
// into the basket is a child of the stack parent too, but it is no container: sales leave it,
// and it joins a container when the move ends.

#include <cstdint>
#include <memory>
#include <vector>

#include "ants/helper/HelperAntAnimatorBehaviour.h"
#include "game/economy/CollectedObject.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

class CellBehaviour;
class QueenAntBehaviour;

class HelperAntBehaviour : public platform::Component {
 public:
  using CollectedObject = Models::CollectedObject;

  // Carried-piece count and capacity.
  static inline platform::Event<int32_t, int32_t> CapacityChanged;
  // The helper, set when it starts.
  static HelperAntBehaviour* Instance() { return instance_.Get(); }

  static constexpr float kSpawnMoveDuration = 0.15f;
  static constexpr float kStackObjectScale = 5.0f;
  static constexpr float kLayerOffset = 0.075f;
  static constexpr float kSellFlightDuration = 1.0f;
  static constexpr float kVibrationGap = 0.2f;
  static constexpr float kMoneySpriteScale = 0.05f;
  static constexpr float kMoneySpriteRise = 2.0f;

  // Editor-set.
  platform::Ref<platform::Transform> _objectParent;
  platform::Ref<platform::GameObject> _marketMoneyElementPrefab;
  platform::Ref<platform::Transform> _crateTransform;  // not read
  int32_t _crateLayerMask = 0;                         // not read
  int32_t _maxObjectCount = 400;
  int32_t _stackCount = 5;
  int32_t _spawnMoneyPerObject = 0;
  float _moveDistance = 0;
  float _stopDistance = 0;
  platform::Ref<platform::Transform> _followTransform;
  std::vector<platform::Ref<HelperAntAnimatorBehaviour>> _animatorBehaviours;
  float _rotationSpeed = 0;
  float _movementSpeed = 0;
  platform::Ref<platform::GameObject> _content;
  std::vector<platform::Ref<platform::Transform>> _gridPlacementTransforms;
  // False freezes the follow step and the walk-speed changes.
  bool CanMove = true;

  const std::vector<CollectedObject>& CollectedObjects() const { return _collectedObjects; }
  bool IsFull() const { return _isFull; }
  int32_t CollectedObjectsCount() const { return _collectedObjectsCount; }
  int32_t Capacity() const { return _maxObjectCount; }
  platform::GameObject* Content() const { return _content.Get(); }
  float SellQuality() const { return _sellQuality; }
  platform::Transform* Stand() const { return _stand.Get(); }

  // One piece of a harvested cell.
  void SpawnObject(CellBehaviour& cell);
  // One piece starting at a world position, of the grass kind keyed by `health`, in `color`.
  void SpawnObject(platform::Vector3 position, float health, platform::Color color);
  // Starts selling along the path (a running sale is stopped first).
  void SellObjects(std::vector<platform::Vector3> sellPath);
  // Stops the sale routine; flights under way land and pay.
  void StopSellTransaction();
  // Sells every stack container at once (the travel handler); with true nothing happens.
  void SellImmediate() { SellImmediate(false); }
  void SellImmediate(bool isApplicationPaused);
  // Adds `amount` to the player's money once the helper has started; positive amounts punch
  // the HUD coin icon first.
  static void MoneyChange(int32_t amount);
  void SetAnimatorSpeed(bool hasSlowed);
  // Clears the full state and recomputes the capacity.
  void QueenCapacityChanged();
  void SellQualityChanged(float value) { _sellQuality = value; }

  // The income of one stack object of grass value `value` now (single precision, truncated).
  int32_t Income(float value) const;
  // Whether the transform is one of the helper's stack containers.
  bool IsStackContainer(const platform::Transform& t) const;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void FixedUpdate() override;

 private:
  enum class SpawnForm { Cell, Position };

  void CalculateCapacity();
  void TakePiece(platform::Vector3 start, float health, platform::Color color, SpawnForm form);
  void OnStackMoveEnded(platform::GameObject& object, SpawnForm form);
  platform::Vector3 CrateTargetPosition() const;
  CollectedObject* RecordOf(const platform::GameObject& object);
  // Pays every recorded object of the container, pools it and destroys the container;
  // `moneyCounter` counts sold objects for the money sprites (null: no sprites).
  void PayContainer(platform::Transform& container, int32_t* moneyCounter);
  // Removes the container from the basket's stack bookkeeping and takes its pieces off the count.
  int32_t TakeContainer(platform::Transform& container);
  void SpawnMoneySprite();
  void ToggleMoveState(bool isMoving);
  platform::NamedRoutine<"HelperAntBehaviour::SellRoutine"> SellRoutine(std::vector<platform::Vector3> sellPath);

  static void AddCurrency(int64_t amount);

  platform::Ref<platform::Transform> _stand;
  std::vector<CollectedObject> _collectedObjects;
  platform::Ref<platform::Transform> _currentParentTransform;
  std::vector<platform::Ref<platform::Transform>> _stackContainers;
  bool _isFull = false;
  int32_t _collectedObjectsCount = 0;
  platform::RoutineHandle _sellRoutine;
  bool _isMoving = false;
  platform::Ref<QueenAntBehaviour> _queenAntBehaviour;
  float _defaultDistance = 0;
  float _sellQuality = 1;
  platform::PropertyBlockPtr _materialPropertyBlock;
  int32_t _shaderColorID = 0;
  int32_t _vibrateCount = 3;
  platform::Subscriptions _startSubscriptions;
  platform::Subscriptions _enabledSubscriptions;

  static inline platform::Ref<HelperAntBehaviour> instance_;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
