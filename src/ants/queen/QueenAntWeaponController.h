#pragma once
// The queen's weapon looks, chosen by the strength level, and the size of her body box.

#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

// Least form: names the body box (on a child of the queen, on a layer that touches no cell, piece
// or zone); the weapon switching and collider sizing complete it.
class QueenAntWeaponController : public platform::Component {
 public:
  platform::Ref<platform::BoxCollider> _queenCollider;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
