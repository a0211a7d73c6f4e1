#pragma once
// The HUD's level progress bar: the fill, the level-pass flag and border, and the start of the
// next-level sequence when the level-pass mark is reached.

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace CpiTemplate::Game::Scripts::Views::Elements {

class ProgressbarElement : public platform::Component {
 public:
  platform::Ref<platform::ui::Image> _flag;
  platform::Ref<platform::ui::Image> _border;
  platform::Ref<platform::ui::Image> _fillImage;
  platform::Ref<platform::ui::Image> _money;
  platform::Ref<platform::ui::Text> _percentage;
  float _progressWidth = 0;
  platform::Ref<platform::GameObject> _levelUnlockedObject;

  // Tweens the fill to `amount` over 0.2 s.
  void Fill(float amount);
  // Places the flag and the border at the level-pass fraction of the bar.
  void SetLevelPassPercent(float percent);
  // Empties the bar at once (a map travel).
  void Initialize();
  void UpdatePercentageUI(float) {}
  // From now on no enemy acts and no battle starts.
  void DisableEnemyBattle();

  void OnLevelPassReached();
  void OnAllCellHarvested();

  void OnEnable() override;
  void OnDisable() override;

 private:
  // The wait for the covering panel and popup to go, then the next-level popup.
  platform::Routine OpenNextLevelPopupWhenFree();
  // Pulses an image's scale to twice one, six swings, then back to where it was.
  static void Pulse(platform::ui::Image& image);

  platform::Subscriptions subscriptions_;
};

}  // namespace CpiTemplate::Game::Scripts::Views::Elements
