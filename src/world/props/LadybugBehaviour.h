/*
 * Declares a component that drives one Animator and an outer one that only points to it, so code
 * holding the outer one reaches the animations through that reference.
 */
#pragma once
// The ladybug model and the switches of its animations.

#include "platform/core/Ref.h"
#include "platform/render/Animator.h"
#include "platform/scene/Component.h"

namespace CpiTemplate::Game::Scripts::Behaviours::Ladybug {

class LadybugAnimationBehaviour : public platform::Component {
 public:
  platform::Ref<platform::Animator> _animator;

  void ToggleAttack(bool on);
  void ToggleDamaged(bool on);
  void ToggleDead(bool on);
};

class LadybugBehaviour : public platform::Component {
 public:
  // The field has the same name as its type, hence the qualified type.
  platform::Ref<Ladybug::LadybugAnimationBehaviour> LadybugAnimationBehaviour;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours::Ladybug
