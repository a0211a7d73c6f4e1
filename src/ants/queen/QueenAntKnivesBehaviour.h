#pragma once
// The queen's blades: the trigger box on "QueenAnt" that touches the grass, the point the grass
// bends away from, and their spinning (full work in the field, at rest in the base).

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

// Least form: the blade position, the travel reset and the working flag; the blades' own work
// (spinning, sizing, the wide-blades power-up, the grass interactor values) completes it.
class QueenAntKnivesBehaviour : public platform::Component {
 public:
  // The blade whose position the grass shader follows (the queen herself when unset).
  platform::Ref<platform::Transform> _knifeTransform;

  platform::Vector3 KnifePosition() const {
    const platform::Transform* knife = _knifeTransform.Get();
    return knife ? knife->position() : transform().position();
  }
  void InitializeCollidersOnTravel() {}
  void StartToRotateKnives() { _isRotating = true; }
  void StopKnives() { _isRotating = false; }
  bool IsRotating() const { return _isRotating; }

 private:
  bool _isRotating = false;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
