#pragma once
// The common part of every hand tutorial: its object is shown while it plays, an optional
// caption, and the completion, which runs in the first frame after the start in which the
// tutorial has been finished: the object is hidden and the hand's tweens are completed.

#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Game::Scripts::Utility::Tutorials {

class TutorialBase : public platform::Component {
 public:
  platform::Ref<platform::ui::RectTransform> HandImage;
  platform::Ref<platform::ui::Text> Text;
  float SpeedMultiplier = 1;
  bool IsClicked = false;

  virtual void Animate(std::function<void()> onComplete, const std::string& text, float speedMultiplier);
  virtual void OnFinish();
  // Puts the hand at a canvas position (z is left aside).
  virtual void SetHandPosition(const platform::Vector3& pos);

  static void DescribeFields(platform::FieldList<TutorialBase>& fields);

 protected:
  // Completes every tween of the hand (its rectangle and its transform).
  void CompleteHandTweens();
};

}  // namespace Game::Scripts::Utility::Tutorials
