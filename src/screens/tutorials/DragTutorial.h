#pragma once
// A hand that swings sideways until the player starts a drag.

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "screens/tutorials/TutorialBase.h"

namespace Game::Scripts::Utility::Tutorials {

class DragTutorial : public TutorialBase {
 public:
  void Animate(std::function<void()> onComplete, const std::string& text, float speedMultiplier) override;
  // The first drag after the start finishes the tutorial.
  void OnDrag(platform::Vector3 pressPosition);

  void OnDestroy() override;

 private:
  // One swing out to the move amount and back; each swing goes to the other side.
  void Swing(float speedMultiplier);
  void Unsubscribe();

  float _moveAmount = 120;
  platform::EventToken dragBeginToken_;
};

}  // namespace Game::Scripts::Utility::Tutorials
