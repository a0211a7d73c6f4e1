/*
 * Runs a tutorial as a wait on a flag: Animate shows the object and registers a condition,
 * OnFinish only sets IsClicked, and the condition's callback does the clean-up and tells the
 * caller.
 */
#include "screens/tutorials/TutorialBase.h"

#include "framework/timers/CoroutineController.h"
#include "platform/core/Time.h"
#include "platform/scene/Registry.h"
#include "platform/tween/Tween.h"

namespace Game::Scripts::Utility::Tutorials {

void TutorialBase::DescribeFields(platform::FieldList<TutorialBase>& fields) {
  fields.Field("HandImage", &TutorialBase::HandImage);
  fields.Field("Text", &TutorialBase::Text);
  fields.Field("SpeedMultiplier", &TutorialBase::SpeedMultiplier);
}

COLONY_COMPONENT(TutorialBase, "Game.Scripts.Utility.Tutorials", [](auto& f) { TutorialBase::DescribeFields(f); });

void TutorialBase::Animate(std::function<void()> onComplete, const std::string& text, float speedMultiplier) {
  // Cleared on each start; a flag left from the last run would complete the replay at once.
  IsClicked = false;
  gameObject().SetActive(true);
  SpeedMultiplier = speedMultiplier;
  // An empty text keeps the caption already there.
  if (!text.empty())
    if (auto* caption = Text.Get()) caption->text = text;
  const int64_t startFrame = platform::Time::frameCount();
  platform::Ref<TutorialBase> self(this);
  ZorbitCoroutine::CoroutineController::DoAfterCondition(
      [self, startFrame] {
        const TutorialBase* t = self.Get();
        return !t || (platform::Time::frameCount() > startFrame && t->IsClicked);
      },
      [self, onComplete = std::move(onComplete)] {
        // A tutorial destroyed while it played still completes, so its player is not left waiting.
        if (auto* t = self.Get()) {
          t->gameObject().SetActive(false);
          // IsClicked is already true here, which is how a completion handler on a hand tween can
          // tell that it must not start another tween.
          t->CompleteHandTweens();
        }
        if (onComplete) onComplete();
      });
}

void TutorialBase::OnFinish() { IsClicked = true; }

void TutorialBase::SetHandPosition(const platform::Vector3& pos) {
  if (auto* hand = HandImage.Get()) hand->SetPosition({pos.x, pos.y});
}

void TutorialBase::CompleteHandTweens() {
  if (auto* hand = HandImage.Get()) {
    // Tweens are looked up by target: sideways swings run on the rectangle and scale pulses on its
    // transform, so both are completed.
    platform::Tweens::Complete(*hand);
    platform::Tweens::Complete(hand->transform());
  }
}

}  // namespace Game::Scripts::Utility::Tutorials
