#pragma once
// A hand that pulses until the player touches the screen.

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "screens/tutorials/TutorialBase.h"

namespace Game::Scripts::Utility::Tutorials {

class TapTutorial : public TutorialBase {
 public:
  platform::Vector3 _initialScale = platform::Vector3::one();

  void Animate(std::function<void()> onComplete, const std::string& text, float speedMultiplier) override;
  // The first touch after the start finishes the tutorial.
  void PointerDown(platform::Vector2 position);

  void OnDestroy() override;

  static void DescribeFields(platform::FieldList<TapTutorial>& fields);

 private:
  void Unsubscribe();
  platform::EventToken pointerDownToken_;
};

}  // namespace Game::Scripts::Utility::Tutorials
