#pragma once
// The scene's one full-screen fade; every level change runs behind it.

#include <functional>

#include "framework/log/SingletonBehaviour.h"

namespace Game::Scripts::Behaviours::Transitions {

class CrossfadeBehaviour : public ZorbitUtils::SingletonBehaviour<CrossfadeBehaviour> {
 public:
  // Covers the screen, then runs the callback.
  // Least form: completes at once; the cross-fade screen builds the real fade.
  void BeginTransition(std::function<void()> transitionActiveCallback);
  // Uncovers the screen, then runs the callback.
  void EndTransition(std::function<void()> transitionCompleteCallback);
  bool IsCovered() const { return covered_; }

 protected:
  void OnAwake() override {}

 private:
  bool covered_ = false;
};

}  // namespace Game::Scripts::Behaviours::Transitions
