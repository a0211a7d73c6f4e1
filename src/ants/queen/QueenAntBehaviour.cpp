#include "ants/queen/QueenAntBehaviour.h"

#include <algorithm>

#include "ants/helper/HelperAntBehaviour.h"
#include "ants/queen/QueenAntKnivesBehaviour.h"
#include "platform/core/Time.h"
#include "platform/scene/Registry.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

COLONY_COMPONENT(QueenAntBehaviour, "CpiTemplate.Game.Scripts.Behaviours",
                 [](auto& f) {
                   f.Field("_helperAnt", &QueenAntBehaviour::_helperAnt);
                   f.Field("KnivesBehaviour", &QueenAntBehaviour::KnivesBehaviour);
                 });

void QueenAntBehaviour::SellObjectsToBase(const std::vector<platform::Vector3>& sellObjectPath) {
  if (HelperAntBehaviour* helper = _helperAnt.Get()) helper->SellObjects(sellObjectPath);
  CloseNavigation(Models::BuildingType::Market);
}

void QueenAntBehaviour::StopSellTransaction() {
  if (HelperAntBehaviour* helper = _helperAnt.Get()) helper->StopSellTransaction();
}

void QueenAntBehaviour::CloseNavigation(Models::BuildingType buildingType) {
  if (buildingType == _currentBuildingType) _currentBuildingType = Models::BuildingType::None;
}

void QueenAntBehaviour::RemoveCapacityFullObject(platform::GameObject* go) {
  const platform::Ref<platform::GameObject> target(go);
  std::erase_if(_capacityFullObjects, [&](const auto& o) { return o == target; });
}

void QueenAntBehaviour::OnObjectSpawn(platform::Vector3 position, float health, platform::Color color) {
  HelperAntBehaviour* helper = _helperAnt.Get();
  if (!helper || helper->IsFull()) return;
  helper->SpawnObject({position.x, transform().position().y, position.z}, health, color);
}

float QueenAntBehaviour::CalculateSpeedByCell(float movementSpeed) const {
  return movementSpeed * platform::Time::fixedDeltaTime();
}

}  // namespace CpiTemplate::Game::Scripts::Behaviours
