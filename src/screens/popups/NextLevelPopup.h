#pragma once
// The popup shown when the player passes a level: go on to the next level at once or, after two
// seconds, stay and keep harvesting. While it shows the queen cannot be steered and no enemy
// battle starts.

#include <cstdint>
#include <memory>

#include "framework/navigation/ContentParams.h"
#include "framework/navigation/PopupView.h"
#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace CpiTemplate::Game::Scripts::Views::Popups {

class NextLevelPopupParams : public ZorbitNavigation::PopupParams {
 public:
  NextLevelPopupParams() : PopupParams("NextLevelPopup", ZorbitNavigation::NavigationType::Queue, false) {}
};

class NextLevelPopup : public ZorbitNavigation::PopupView {
 public:
  // The level to go to; set at every opening.
  int32_t _id = 0;
  platform::Ref<platform::ui::Graphic> _backgroundBlacken;
  platform::Ref<platform::ui::Button> _nextLevelButton;
  platform::Ref<platform::ui::Button> _stayButton;

  void Open(const std::shared_ptr<ZorbitNavigation::PopupParams>& params) override;
  void Close() override;

  void PressNextLevelButton();
  void PressStayButton();
  void EnableEnemyBattle();
  void ToggleBackgroundRaycastTarget(bool isActive);
  // Stamps the departure from the level being left.
  void SetTime();

  // The level the popup offers: the next of the remote order in the sequential mode, else the
  // next map id, wrapping to 1 after the last level.
  static int32_t TargetLevelId();


 private:
  platform::Routine StayButtonRoutine();
  void ToggleQueenMovement(bool canMove);

  platform::Ref<platform::GameObject> _queenAnt;
  platform::RoutineHandle _stayButtonRoutine{};
};

}  // namespace CpiTemplate::Game::Scripts::Views::Popups
