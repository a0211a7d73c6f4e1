#pragma once
// The enemies' own animator controller, "Enemy": "State" (int: Idle 0, Walk 1, Dead 255),
// "Force", "Attack", "Attack2" (triggers); "Force" cuts the current state short so the new
// "State" takes over at once. Death is final.

#include <memory>

#include "platform/render/Animator.h"

namespace Ants {

class EnemyAnimatorController {
 public:
  static constexpr const char* kName = "Enemy";
  // The controller, registered with the animators under kName on the first call.
  static std::shared_ptr<const platform::AnimatorController> Get();
};

}  // namespace Ants
