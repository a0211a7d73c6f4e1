#pragma once
// One ant of the helper group: its walk ("Move") and walk speed ("Speed") animator values.

#include <cstdint>

#include "platform/core/Ref.h"
#include "platform/render/Animator.h"
#include "platform/scene/Component.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

class HelperAntAnimatorBehaviour : public platform::Component {
 public:
  static constexpr float kSlowedSpeed = 0.3f;

  platform::Ref<platform::Animator> _animator;  // editor-set

  void ToggleMoveState(bool isMoving);
  // "Speed" 0.3 when slowed and 1 otherwise, only when it differs from the remembered state.
  void SetMoveSpeed(bool hasSlowed);

  static int32_t MoveId();
  static int32_t SpeedId();

 private:
  bool _hasSlowed = false;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
