#include "screens/popups/CrossfadeBehaviour.h"

#include "platform/scene/Registry.h"

namespace Game::Scripts::Behaviours::Transitions {

COLONY_COMPONENT(CrossfadeBehaviour, "Game.Scripts.Behaviours.Transitions", [](auto&) {});

void CrossfadeBehaviour::BeginTransition(std::function<void()> transitionActiveCallback) {
  covered_ = true;
  if (transitionActiveCallback) transitionActiveCallback();
}

void CrossfadeBehaviour::EndTransition(std::function<void()> transitionCompleteCallback) {
  covered_ = false;
  if (transitionCompleteCallback) transitionCompleteCallback();
}

}  // namespace Game::Scripts::Behaviours::Transitions
