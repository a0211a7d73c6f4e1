#pragma once
// Follows the queen (or the helper ant) every physics step and, while the helper ant has room,
// hands every popped-out grass object that enters its trigger back to the queen as a new piece.

#include <string>

#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

class QueenAntBehaviour;
class HelperAntBehaviour;

class ObjectCollectorBehaviour : public platform::Component {
 public:
  // Editor-set.
  platform::Ref<QueenAntBehaviour> _queenAntBehaviour;
  platform::Ref<HelperAntBehaviour> _helperAntBehaviour;
  bool _followQueen = false;

  const std::string _objectTag = "CapacityFullObject";

  void FixedUpdate() override;
  void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
