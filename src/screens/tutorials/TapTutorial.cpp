/*
 * Pulses the hand's scale in an endless tween and marks the tutorial finished on the first
 * pointer-down, leaving the hiding and the callback to the base's completion.
 */
#include "screens/tutorials/TapTutorial.h"

#include "ants/input/InputController.h"
#include "platform/scene/Registry.h"
#include "platform/tween/TransformTweens.h"

namespace Game::Scripts::Utility::Tutorials {

using CpiTemplate::Game::Scripts::Controllers::InputController;

void TapTutorial::DescribeFields(platform::FieldList<TapTutorial>& fields) {
  fields.template Inherit<TutorialBase>();
  fields.Field("_initialScale", &TapTutorial::_initialScale);
}

COLONY_COMPONENT(TapTutorial, "Game.Scripts.Utility.Tutorials", [](auto& f) { TapTutorial::DescribeFields(f); });

void TapTutorial::Animate(std::function<void()> onComplete, const std::string& text, float speedMultiplier) {
  TutorialBase::Animate(std::move(onComplete), text, 1);
  platform::ui::RectTransform* hand = HandImage.Get();
  // The pulse below is relative to the current scale, so a replay has to start from the initial
  // one or the hand could shrink further each time.
  if (hand) hand->transform().SetLocalScale(_initialScale);
  if (InputController::Instance()) {
    Unsubscribe();
    platform::Ref<TapTutorial> self(this);
    pointerDownToken_ = InputController::PointerDown.Subscribe([self](platform::Vector2 p) {
      if (auto* t = self.Get()) t->PointerDown(p);
    });
  }
  // From a scale of 1 the hand goes to 0.6 and back, 0.4 s each way at speed 1 and 0.2 s at speed
  // 2. The loop count of -1 never ends by itself.
  if (hand)
    platform::TweenScale(hand->transform(), hand->transform().localScale() * 0.6f, 0.4f / speedMultiplier)
        .SetEase(platform::Ease::InExpo)
        .SetLoops(-1, platform::LoopType::Yoyo);
}

void TapTutorial::PointerDown(platform::Vector2) {
  Unsubscribe();
  OnFinish();
  if (auto* hand = HandImage.Get()) hand->transform().SetLocalScale(_initialScale);
}

void TapTutorial::Unsubscribe() {
  if (pointerDownToken_.id != 0) InputController::PointerDown.Unsubscribe(pointerDownToken_);
  pointerDownToken_ = {};
}

void TapTutorial::OnDestroy() { Unsubscribe(); }

}  // namespace Game::Scripts::Utility::Tutorials
