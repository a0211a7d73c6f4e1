/*
 * Chains hand swings to alternating sides and ends the chain when the input controller reports a
 * drag.
 */
#include "screens/tutorials/DragTutorial.h"

#include "ants/input/InputController.h"
#include "platform/scene/Registry.h"
#include "platform/ui/UiTweens.h"

namespace Game::Scripts::Utility::Tutorials {

using CpiTemplate::Game::Scripts::Controllers::InputController;

COLONY_COMPONENT(DragTutorial, "Game.Scripts.Utility.Tutorials", [](auto& f) { f.template Inherit<TutorialBase>(); });

void DragTutorial::Animate(std::function<void()> onComplete, const std::string& text, float speedMultiplier) {
  // The base gets a speed of 1; the caller's multiplier goes only to Swing.
  TutorialBase::Animate(std::move(onComplete), text, 1);
  _moveAmount = 120;
  if (InputController::Instance()) {
    // A replay drops the earlier subscription first, so one drag is not handled twice.
    Unsubscribe();
    platform::Ref<DragTutorial> self(this);
    dragBeginToken_ = InputController::DragBegin.Subscribe([self](platform::Vector3 p) {
      if (auto* t = self.Get()) t->OnDrag(p);
    });
  }
  Swing(speedMultiplier);
}

void DragTutorial::Swing(float speedMultiplier) {
  platform::ui::RectTransform* hand = HandImage.Get();
  if (!hand) return;
  platform::Ref<DragTutorial> self(this);
  // Two yoyo loops make one trip out and back. At speed 1 the hand takes 0.5 s to reach 120 and
  // 0.5 s to return, then the sign flips and the next trip goes to -120; at speed 2 each leg takes
  // 0.25 s.
  platform::ui::TweenAnchorPosX(*hand, _moveAmount, 0.5f / speedMultiplier)
      .SetEase(platform::Ease::Linear)
      .SetLoops(2, platform::LoopType::Yoyo)
      .OnComplete([self, speedMultiplier] {
        DragTutorial* t = self.Get();
        // Completing the swing at the finish starts no new one.
        if (!t || t->IsClicked) return;
        t->_moveAmount = -t->_moveAmount;
        t->Swing(speedMultiplier);
      });
}

void DragTutorial::OnDrag(platform::Vector3) {
  Unsubscribe();
  OnFinish();
}

void DragTutorial::Unsubscribe() {
  if (dragBeginToken_.id != 0) InputController::DragBegin.Unsubscribe(dragBeginToken_);
  dragBeginToken_ = {};
}

void DragTutorial::OnDestroy() { Unsubscribe(); }

}  // namespace Game::Scripts::Utility::Tutorials
