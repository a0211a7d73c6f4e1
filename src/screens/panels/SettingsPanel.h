#pragma once
// The settings panel: a haptics switch and, when the remote master switch for sound allows, a
// sound switch, each a slider that slides to on (1) or off (0). A switch cannot be pressed again
// while it slides. In-game interstitials are held back while the panel is open; its close button
// returns to the in-game panel without the level-title animation.

#include <memory>

#include "framework/navigation/PanelView.h"
#include "platform/core/Ref.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

namespace CpiTemplate::Game::Scripts::Views::Panels {

class SettingsPanelParams : public ZorbitNavigation::PanelParams {
 public:
  SettingsPanelParams() : PanelParams("SettingsPanel") {}
};

class SettingsPanel : public ZorbitNavigation::PanelView {
 public:
  static constexpr float kSlideSeconds = 0.25f;

  platform::Ref<platform::ui::Button> _hapticToggleButton;
  platform::Ref<platform::ui::Slider> _hapticSlider;
  platform::Ref<platform::GameObject> _hapticContainer;
  platform::Ref<platform::GameObject> _hapticWithoutSoundTransform;
  platform::Ref<platform::GameObject> _hapticWithSoundTransform;
  platform::Ref<platform::GameObject> _soundContainer;
  platform::Ref<platform::ui::Slider> _soundSlider;
  platform::Ref<platform::ui::Button> _soundToggleButton;

  void Open(const std::shared_ptr<ZorbitNavigation::PanelParams>& params) override;
  void OnClosed() override;

  void PressSoundToggle();
  void PressHapticToggle();
  void PressCloseButton();
  void ToggleSoundButtonInteractable(bool interactable);
  void ToggleHapticButtonInteractable(bool interactable);

 private:
  void SetQueenInterstitial(bool available);
  // Slides a switch to its new state; the switch is pressable again once the slide ends.
  void Slide(platform::ui::Slider* slider, bool on, void (SettingsPanel::*toggle)(bool));
};

}  // namespace CpiTemplate::Game::Scripts::Views::Panels
