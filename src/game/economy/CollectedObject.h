#pragma once
// An object carried by the helper ant or a worker, with its money value.

#include <cstdint>

#include "platform/core/Ref.h"
#include "platform/scene/GameObject.h"

namespace CpiTemplate::Game::Scripts::Models {

class CollectedObject {
 public:
  CollectedObject(platform::Ref<platform::GameObject> collectedGameObject, float value)
      : CollectedGameObject(std::move(collectedGameObject)), Value(value) {}

  platform::Ref<platform::GameObject> CollectedGameObject;
  float Value = 0;
  // What was added to the player's unsold money for this object while it waits to be sold, so
  // that selling it takes back exactly that amount.
  int32_t PausedIncome = 0;
};

}  // namespace CpiTemplate::Game::Scripts::Models
