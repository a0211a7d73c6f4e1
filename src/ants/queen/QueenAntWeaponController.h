#pragma once
// The queen's weapon looks, chosen by the strength level (one-rope 0 to 4, two-rope 5 to 9, the
// harvester truck above), and the size of her body box.

#include <cstdint>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"

namespace CpiTemplate::Game::Scripts::Controllers {
class HarvesterTruckController;
}

namespace CpiTemplate::Game::Scripts::Behaviours {

class QueenAntKnivesBehaviour;
class QueenAntWeaponDurabilityBehaviour;
class WeaponBehaviour;

class QueenAntWeaponController : public platform::Component {
 public:
  enum class ChangeColliderSizeType : int32_t { Default = 0, DoubleKnife = 1, HarvesterTruck = 2 };

  platform::Ref<WeaponBehaviour> _oneRopeWeapon;
  platform::Ref<WeaponBehaviour> _twoRopeWeapon;
  platform::Ref<Controllers::HarvesterTruckController> _harvesterTruckController;
  // The body box, on a child of the queen on a layer that touches no cell, piece or zone.
  platform::Ref<platform::BoxCollider> _queenCollider;
  platform::Ref<QueenAntKnivesBehaviour> _queenAntKnivesBehaviour;
  platform::Ref<QueenAntWeaponDurabilityBehaviour> _queenAntWeaponDurabilityBehaviour;
  int32_t _testUpgrade = 0;
  float DefaultColliderSizeX = 0.132f;
  float DoubleKnifeColliderSizeX = 0.4f;
  float HarvesterTruckColliderMinSizeX = 0.4f;
  float HarvesterTruckColliderMaxSizeX = 0.55f;

  bool IsHarvester() const { return _isHarvester; }

  void ChangeWeaponByUpgrade(int32_t level);
  void ShowHarvesterTruck();
  void HideAll();
  // The body box's x size for the weapon kind (y and z kept); the truck's follows the blade level.
  void ChangeColliderSize(ChangeColliderSizeType type, float level);
  void OnWiderKnivesRewardTaken(int32_t bladeEnlarge);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool _isHarvester = false;
  platform::Subscriptions _subscriptions;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
