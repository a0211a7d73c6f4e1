#pragma once
// The "Ant" animator controller, shared by every ant and bug of the game: "Move", "Eat" (bool),
// "Speed", "Force" (float), "State" (int: Idle 0, Walk 1, Dead 255), "Attack", "Attack2",
// "Damaged", "Dead" (triggers); states "Idle", "Walk", "Eat", "Attack", "Attack2", "Damaged",
// "Dead". Death is final; hits and death win from any state.

#include <memory>

#include "platform/render/Animator.h"

namespace Ants {

class AntAnimatorController {
 public:
  static constexpr const char* kName = "Ant";
  // The controller, registered with the animators under kName on the first call.
  static std::shared_ptr<const platform::AnimatorController> Get();
};

}  // namespace Ants
