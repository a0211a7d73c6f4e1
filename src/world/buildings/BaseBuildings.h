#pragma once
// The base's buildings and their trigger zones: the upgrade base (opens the upgrade popup), the
// spawn base (the buy-worker panel, and where workers start), the map building (the level map)
// and the market (the helper ant sells there). Every zone reacts only to colliders on the layer
// "Ant" and, except the market, keeps a lock of its own so one crossing opens its screen once.

#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "game/economy/UpgradeTypes.h"

namespace CpiTemplate::Game::Scripts::Behaviours {
class WorkerAntBaseMovementBehaviour;
}

namespace CpiTemplate::Game::Scripts::Behaviours::UpgradeBase {

// Marker of the upgrade base.
class UpgradeBaseBehaviour : public platform::Component {};

class UpgradeBaseEnterTriggerBehaviour : public platform::Component {
 public:
  static constexpr float kUnlockSeconds = 1.0f;

  platform::Ref<UpgradeBaseBehaviour> _upgradeBaseBehaviour;  // editor-set
  bool _locker = false;

  // The upgrade camera on the queen tab, then the upgrade popup at once.
  void OpenUI();
  void OnTriggerEnter(platform::Collider& other) override;

 private:
  // Free again 1 s (real time) after a popup showed and none shows any more.
  platform::NamedRoutine<"UpgradeBaseEnterTriggerBehaviour::Unlock"> Unlock();
};

class UpgradeBaseExitTriggerBehaviour : public platform::Component {
 public:
  platform::Ref<UpgradeBaseBehaviour> _upgradeBaseBehaviour;  // editor-set
  bool _locker = false;

  // Back to the queen's follow camera; the upgrade popup closes (for binding to a control).
  void CloseUI();
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours::UpgradeBase

namespace CpiTemplate::Game::Scripts::Behaviours::SpawnBase {

class SpawnBaseBehaviour : public platform::Component {
 public:
  platform::Ref<WorkerAntBaseMovementBehaviour> _baseMovementTemplate;  // editor-set
  const platform::Vector3 _spawnPosition{0, 3.88f, 0};

  // A new worker base-path object under the spawn base, turned by 180..279 whole degrees.
  WorkerAntBaseMovementBehaviour* CreateBaseMovement();
};

class SpawnBaseEnterTriggerBehaviour : public platform::Component {
 public:
  platform::Ref<SpawnBaseBehaviour> _spawnBase;  // editor-set
  bool _locker = false;

  void OpenUI();
  void OnTriggerEnter(platform::Collider& other) override;
};

class SpawnBaseExitTriggerBehaviour : public platform::Component {
 public:
  platform::Ref<SpawnBaseBehaviour> _spawnBase;  // editor-set

  void CloseUI();
  void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours::SpawnBase

namespace CpiTemplate::Game::Scripts::Behaviours::MapBuilding {

// Marker of the map building.
class MapBuildingBehaviour : public platform::Component {};

class MapBuildingEnterTriggerBehaviour : public platform::Component {
 public:
  // Raised with Map when the map building opens.
  static inline platform::Event<Models::BuildingType> QueenAntEnteredMap;

  platform::Ref<MapBuildingBehaviour> _mapBuildingBehaviour;  // editor-set
  bool _locker = false;

  void OpenUI();
  void OnTriggerEnter(platform::Collider& other) override;
};

class MapBuildingExitTriggerBehaviour : public platform::Component {
 public:
  platform::Ref<MapBuildingBehaviour> _mapBuildingBehaviour;  // editor-set
  bool _locker = false;

  void CloseUI();
  void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours::MapBuilding

namespace CpiTemplate::Game::Scripts::Behaviours::MarketBuilding {

class MarketBuildingBehaviour : public platform::Component {
 public:
  std::vector<platform::Ref<platform::Transform>> _sellObjectPath;  // editor-set

  // The world positions of the sell path, in order.
  std::vector<platform::Vector3> SellObjectPath() const;
};

class MarketBuildingEnterTriggerBehaviour : public platform::Component {
 public:
  platform::Ref<MarketBuildingBehaviour> _marketBuildingBehaviour;  // editor-set
  bool _locker = false;  // never set: the market has no lock

  void OnTriggerEnter(platform::Collider& other) override;
};

class MarketBuildingExitTriggerBehaviour : public platform::Component {
 public:
  platform::Ref<MarketBuildingBehaviour> _marketBuildingBehaviour;  // editor-set

  void CloseUI();
  void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours::MarketBuilding
