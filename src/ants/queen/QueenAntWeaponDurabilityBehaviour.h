#pragma once
// Tints the queen's blades by how slowly she is cutting.

#include "platform/scene/Component.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

// Least form: remembers the last step distance; the blade tint completes it.
class QueenAntWeaponDurabilityBehaviour : public platform::Component {
 public:
  void UpdateDurability(float step) { _lastStep = step; }
  float LastStep() const { return _lastStep; }

 private:
  float _lastStep = 0;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
