#pragma once
// Publishes its object's world position to the grass shader every frame, as the global vector
// "_PositionMoving" (fourth component 0), so the blades bend away from it.

#include "platform/scene/Component.h"

namespace Game::Scripts::Helpers {

class PlayerMove : public platform::Component {
 public:
  static constexpr const char* PositionProperty = "_PositionMoving";
  void Update() override;
};

}  // namespace Game::Scripts::Helpers
