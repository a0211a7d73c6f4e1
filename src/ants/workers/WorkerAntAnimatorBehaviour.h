#pragma once
// A worker ant's animator driver: the "Eat" bool.

#include <cstdint>

#include "platform/core/Ref.h"
#include "platform/render/Animator.h"
#include "platform/scene/Component.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

class WorkerAntAnimatorBehaviour : public platform::Component {
 public:
  platform::Ref<platform::Animator> _animator;  // editor-set

  // Sets "Eat" only when whether layer 0 is in the "Eat" state differs from `toggle`.
  void ToggleEat(bool toggle);

  static int32_t EatId();
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
