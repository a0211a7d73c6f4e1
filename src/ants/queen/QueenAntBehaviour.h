#pragma once
// The player's queen ant, on the scene object named "QueenAnt", with the public flags that other
// parts of the game set and read.

#include <vector>

#include "game/economy/UpgradeTypes.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

class HelperAntBehaviour;
class QueenAntKnivesBehaviour;

// Least form: the flags and the hand-over to the helper ant that the base buildings, the helper
// ant and the object collector call; the queen's own behaviour (eating, steering, blades, the
// guidance arrow) completes it.
class QueenAntBehaviour : public platform::Component {
 public:
  bool IsInterstitialAvailable = true;
  bool IsNextLevelPopupActive = false;
  // True while the queen is INSIDE her base (the name reads the other way); the base-edge
  // triggers set it.
  bool IsOutOfBase = false;
  bool IsInGameOverPanel = false;

  // The carrier that receives cut pieces (editor-set).
  platform::Ref<HelperAntBehaviour> _helperAnt;
  // Her blades (editor-set).
  platform::Ref<QueenAntKnivesBehaviour> KnivesBehaviour;

  // The helper ant sells along the market's path; the market arrow closes.
  void SellObjectsToBase(const std::vector<platform::Vector3>& sellObjectPath);
  void StopSellTransaction();
  // Least form: keeps the building the arrow points at; the arrow itself is the queen's.
  void CloseNavigation(Models::BuildingType buildingType);
  void OpenCurrentNavigation() {}
  Models::BuildingType CurrentBuildingType() const { return _currentBuildingType; }
  // Forgets a dropped object that the object collector picked up.
  void RemoveCapacityFullObject(platform::GameObject* go);
  // A dropped object picked up again: to the helper ant at the queen's height, unless it is full.
  void OnObjectSpawn(platform::Vector3 position, float health, platform::Color color);
  // The step distance of this physics step; least form: movementSpeed x the fixed step.
  float CalculateSpeedByCell(float movementSpeed) const;

 private:
  std::vector<platform::Ref<platform::GameObject>> _capacityFullObjects;
  Models::BuildingType _currentBuildingType = Models::BuildingType::None;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
