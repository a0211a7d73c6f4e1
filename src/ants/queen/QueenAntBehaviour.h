#pragma once
// The player's queen ant, on the scene object named "QueenAnt". Her blades' trigger (the only box
// collider on her object) touches grass cells (tag "Cell") and edible pieces (tag "ObjectPiece");
// on contact she starts the target's queen bite routine with her eat power and bite delay and
// listens to its events. Each piece a bite cuts loose goes to her helper ant while it has room,
// or drops beside her as a loose grass object. She computes her eat power from the upgrade
// levels, slows herself down while cutting (the step distance of her steering and of the helper
// ant), points the guidance arrow at the building to visit next, and carries the public flags
// through which the rest of the game pauses enemies, interstitials and timers.

#include <cstdint>
#include <string>
#include <vector>

#include "game/economy/UpgradeTypes.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Transform.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

class CellBehaviour;
class ObjectPieceBehaviour;
class HelperAntBehaviour;
class Navigation3DBehaviour;
class QueenAntKnivesBehaviour;
class QueenAntMovementBehaviour;

class QueenAntBehaviour : public platform::Component {
 public:
  using BuildingType = Models::BuildingType;

  // A cell the queen eats was harvested, or she left a cell or piece she was in contact with.
  static inline platform::Event<> CellCountForAward;

  // Editor-set.
  platform::Ref<HelperAntBehaviour> _helperAnt;
  float _eatPower = 0;
  platform::Ref<platform::Transform> _basketTransform;
  int32_t _groundLayerMask = 0;  // 0 (nothing): the layer "Ground"
  float _biteDelay = 0;
  platform::Ref<platform::GameObject> _eatGrassParticlePrefab;
  platform::Ref<platform::GameObject> _eatObjectParticlePrefab;
  platform::Ref<platform::GameObject> _capacityPrefab;  // not consulted: the asset controller's is used
  platform::Ref<Navigation3DBehaviour> _navigation;
  platform::Ref<platform::Transform> _navigationMapTargetTransform;
  platform::Ref<platform::Transform> _upgradeNavigationTargetTransform;
  platform::Ref<platform::Transform> _sellNavigationTargetTransform;
  float _asmrMovementDivider = 0.9f;
  int32_t _capacityFullLimit = 300;  // not consulted
  platform::Ref<QueenAntKnivesBehaviour> KnivesBehaviour;

  // Public flags, each false until set (see the game's flag users).
  bool IsInterstitialAvailable = false;
  // True while the queen is INSIDE her base (the name reads the other way); the base-edge
  // triggers set it.
  bool IsOutOfBase = false;
  bool IsInGameOverPanel = false;
  bool IsNextLevelPopupActive = false;

  float BiteDelay() const { return _biteDelay; }
  void SetBiteDelay(float value) { _biteDelay = value; }
  float EatPower() const { return _eatPower; }
  QueenAntMovementBehaviour* MovementBehaviour() const { return _movementBehaviour.Get(); }
  BuildingType CurrentBuildingType() const { return _currentBuildingType; }
  platform::Transform* NavigationTarget() const { return _navigationTargetTransform.Get(); }
  bool NavigationShown() const;
  float CooldownSpeed() const { return _cooldownSpeed; }
  const std::vector<platform::Ref<platform::GameObject>>& CapacityFullObjects() const { return _capacityFullObjects; }
  // The contacts, in order of entry (destroyed ones read empty).
  std::vector<CellBehaviour*> CellContacts() const;
  std::vector<ObjectPieceBehaviour*> PieceContacts() const;

  // The distance to move in this physics step.
  float CalculateSpeedByCell(float movementSpeed);

  // Handlers of the targets' spawn events, and the object collector's hand-back.
  void OnObjectSpawn(CellBehaviour& cell);
  void OnObjectSpawn(ObjectPieceBehaviour& piece);
  void OnObjectSpawn(platform::Vector3 position, float health, platform::Color color);
  void OnCellBitten(CellBehaviour& cell);
  void OnCellHarvested(CellBehaviour& cell);
  void OnPieceBitten(ObjectPieceBehaviour& piece);
  void OnObjectPieceEaten(ObjectPieceBehaviour& piece);

  void RemoveCapacityFullObject(platform::GameObject* go);
  void SellObjectsToBase(const std::vector<platform::Vector3>& sellObjectPath);
  void StopSellTransaction();
  void CloseNavigation(BuildingType buildingType);
  void OpenCurrentNavigation();
  bool IsAllHelperAntsFull() const;
  void SetBitePower(float power) { _eatPower = power; }
  void ResetCooldown();

  void OnQueenStrengthChanged();
  void OnCurrencyChanged();
  void OnMapHint();
  void OnTravel();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

  // The eat power of a strength level from the blade levels, never below `current` from level 7
  // on (V2 and A are the remote multiplier and first-upgrade value).
  static float EatPowerFor(int32_t level, float current, float v2, int32_t a, int32_t spikeAmount,
                           int32_t spikeSize, int32_t bladeRotationSpeed, int32_t bladeEnlarge);

  static void DescribeFields(platform::FieldList<QueenAntBehaviour>& fields);

 private:
  // One target in contact and the queen's three handlers on it.
  template <class T>
  struct Contact {
    platform::Ref<T> target;
    platform::EventToken bitten, done, spawn;
  };
  template <class T>
  void Enter(T& target, std::vector<Contact<T>>& list);
  template <class T>
  static void Unsubscribe(Contact<T>& contact);
  template <class T>
  static bool Remove(std::vector<Contact<T>>& list, const T& target, bool unsubscribe);
  template <class T>
  static Contact<T>* Find(std::vector<Contact<T>>& list, const T& target);

  void CapacityCheck();
  // A loose grass object at `position`, thrown into the basket in the new style.
  void DropCapacityObject(platform::Vector3 position, float health, platform::Color color);
  void ObjectTranslate(platform::GameObject& object);
  void ShowNavigation(BuildingType type, platform::Transform* target);
  void SpawnBurst(platform::GameObject* prefab, platform::Vector3 position, platform::Color color);

  std::vector<Contact<CellBehaviour>> _cellBehaviours;
  std::vector<Contact<ObjectPieceBehaviour>> _objectPieceBehaviours;
  std::vector<platform::Ref<platform::GameObject>> _capacityFullObjects;
  platform::Ref<platform::Transform> _navigationTargetTransform;
  float _cooldownSpeed = 0;
  const int32_t _spawnEatObjectParticlePerBite = 5;
  int32_t _objectBiteCount = 0;
  BuildingType _currentBuildingType = BuildingType::None;
  const std::string _cellTag = "Cell";
  const std::string _objectPieceTag = "ObjectPiece";
  int32_t _capacityNavigationDisplayCount = 2;
  platform::Ref<QueenAntMovementBehaviour> _movementBehaviour;
  bool _newObjectControl = false;
  int _shaderColorID = 0;
  bool _upgradeHintSubscribed = false;
  bool _warnedBiteDelay = false;
  platform::Subscriptions _subscriptions;
  platform::Subscriptions _currencySubscription;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
