#pragma once
// The queen's spinning blades: full work in the field, at rest in the base.

#include "platform/scene/Component.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

// Least form: the working flag only; the queen's blades complete it.
class QueenAntKnivesBehaviour : public platform::Component {
 public:
  void StartToRotateKnives() { _isRotating = true; }
  void StopKnives() { _isRotating = false; }
  bool IsRotating() const { return _isRotating; }

 private:
  bool _isRotating = false;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
