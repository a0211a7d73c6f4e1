#pragma once
// A grass object popped into the world when the helper ant is full (or, in the new collecting
// style, flown into the basket); it carries its grass kind key and colour until the object
// collector hands it back to the queen.

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

// Least form: keeps what it was given; the collectable's own work (its throw, landing, pick-up
// and pooling) completes it.
class CapacityFullObject : public platform::Component {
 public:
  float MaxHealth = 0;
  platform::Color CurrentColor = platform::Color::white();
  bool RemoveRigidbody = false;

  void Initialize(float maxHealth, platform::Color color, bool removeRigidbody) {
    MaxHealth = maxHealth;
    CurrentColor = color;
    RemoveRigidbody = removeRigidbody;
  }
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
