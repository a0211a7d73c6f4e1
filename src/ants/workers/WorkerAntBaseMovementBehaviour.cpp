/*
 * Registers the editor-set path and point references, and answers where a worker's way out starts
 * and its way home ends. Both points are read from their transforms at each call, so they stay
 * right when the base movement object has been moved or turned.
 */
#include "ants/workers/WorkerAntBaseMovementBehaviour.h"

#include "platform/scene/Registry.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

COLONY_COMPONENT(WorkerAntBaseMovementBehaviour, "CpiTemplate.Game.Scripts.Behaviours", [](auto& f) {
  f.Field("_firstPath", &WorkerAntBaseMovementBehaviour::_firstPath);
  f.Field("_finishPath", &WorkerAntBaseMovementBehaviour::_finishPath);
  f.Field("_startTransform", &WorkerAntBaseMovementBehaviour::_startTransform);
  f.Field("_finishTransform", &WorkerAntBaseMovementBehaviour::_finishTransform);
});

platform::Vector3 WorkerAntBaseMovementBehaviour::StartPosition() const {
  const platform::Transform* t = _startTransform.Get();
  return t ? t->position() : transform().position();
}

platform::Vector3 WorkerAntBaseMovementBehaviour::FinishPosition() const {
  const platform::Transform* t = _finishTransform.Get();
  return t ? t->position() : transform().position();
}

}  // namespace CpiTemplate::Game::Scripts::Behaviours
