#pragma once
// The helper ant's basket, with the box that pulses while it is full.

#include "platform/scene/Component.h"

namespace Game::Scripts::Behaviours {

// Least form: tracks the full flag only; the basket's own work builds the pulsing box.
class BasketBehaviour : public platform::Component {
 public:
  void HideBox() { isFull_ = false; }
  bool IsFull() const { return isFull_; }

 private:
  bool isFull_ = false;
};

}  // namespace Game::Scripts::Behaviours
