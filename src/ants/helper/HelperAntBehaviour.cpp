#include "ants/helper/HelperAntBehaviour.h"

#include "platform/scene/Registry.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

COLONY_COMPONENT(HelperAntBehaviour, "CpiTemplate.Game.Scripts.Behaviours", [](auto& f) {
  f.Field("_maxObjectCount", &HelperAntBehaviour::_maxObjectCount);
});

void HelperAntBehaviour::Take() {
  ++_collectedObjectsCount;
  if (_collectedObjectsCount >= _maxObjectCount) _isFull = true;
}

void HelperAntBehaviour::SpawnObject(CellBehaviour&) { Take(); }

void HelperAntBehaviour::SpawnObject(platform::Vector3, float, platform::Color) { Take(); }

void HelperAntBehaviour::SellObjects(const std::vector<platform::Vector3>&) {
  _collectedObjectsCount = 0;
  _isFull = false;
}

}  // namespace CpiTemplate::Game::Scripts::Behaviours
