/*
 * Drives the settings panel's sound and haptics switches. Opening places the rows according to the
 * game configuration and sets the sliders from the stored player settings. A press stores the new
 * setting first, then slides the switch with its button disabled until the slide ends. The queen's
 * interstitial flag is cleared on opening and set again once the panel has closed.
 */
#include "screens/panels/SettingsPanel.h"

#include "ants/queen/QueenAntBehaviour.h"
#include "framework/device/ZorVibrationController.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PanelManager.h"
#include "game/config/GameConfig.h"
#include "game/state/PlayerData.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiTweens.h"
#include "screens/panels/InGamePanel.h"

namespace CpiTemplate::Game::Scripts::Views::Panels {

using ::Game::Scripts::Models::GameConfig;
using ::Game::Scripts::Models::PlayerData;

COLONY_COMPONENT(SettingsPanel, "CpiTemplate.Game.Scripts.Views.Panels", [](auto& f) {
  f.Field("_hapticToggleButton", &SettingsPanel::_hapticToggleButton);
  f.Field("_hapticSlider", &SettingsPanel::_hapticSlider);
  f.Field("_hapticContainer", &SettingsPanel::_hapticContainer);
  f.Field("_hapticWithoutSoundTransform", &SettingsPanel::_hapticWithoutSoundTransform);
  f.Field("_hapticWithSoundTransform", &SettingsPanel::_hapticWithSoundTransform);
  f.Field("_soundContainer", &SettingsPanel::_soundContainer);
  f.Field("_soundSlider", &SettingsPanel::_soundSlider);
  f.Field("_soundToggleButton", &SettingsPanel::_soundToggleButton);
});

namespace {
// Initialising this constant is what registers the handlers under the names that UI events use.
// The chain goes on only while each Register returns true.
const bool kMethodsRegistered =
    platform::ui::UiMethods::Register<SettingsPanel>("SettingsPanel.PressSoundToggle",
                                                     [](SettingsPanel& p, int32_t) { p.PressSoundToggle(); }) &&
    platform::ui::UiMethods::Register<SettingsPanel>("SettingsPanel.PressHapticToggle",
                                                     [](SettingsPanel& p, int32_t) { p.PressHapticToggle(); }) &&
    platform::ui::UiMethods::Register<SettingsPanel>("SettingsPanel.PressCloseButton",
                                                     [](SettingsPanel& p, int32_t) { p.PressCloseButton(); });

// Puts `row` where `place` is (canvas position for UI rows, world position otherwise).
void MoveTo(platform::GameObject* row, platform::GameObject* place) {
  // With either object missing the row stays where it is.
  if (!row || !place) return;
  auto* rowRect = row->GetComponent<platform::ui::RectTransform>();
  auto* placeRect = place->GetComponent<platform::ui::RectTransform>();
  // Canvas positions are used only if both objects have a RectTransform; a mixed pair falls back
  // to world positions.
  if (rowRect && placeRect)
    rowRect->SetPosition(placeRect->position());
  else
    row->transform().SetPosition(place->transform().position());
}

float SliderValue(bool on) { return on ? 1.0f : 0.0f; }
}  // namespace

// Looks the queen up on each call rather than keeping a pointer, and does nothing when the scene
// has none.
void SettingsPanel::SetQueenInterstitial(bool available) {
  if (auto* queen = platform::Scene::FindObjectOfType<Behaviours::QueenAntBehaviour>())
    queen->IsInterstitialAvailable = available;
}

void SettingsPanel::Open(const std::shared_ptr<ZorbitNavigation::PanelParams>& params) {
  PanelView::Open(params);
  SetQueenInterstitial(false);
  // This is the configuration's switch for the whole sound row; the player's own choice is
  // PlayerData::SoundEnabled, read below.
  if (GameConfig::Instance().SoundEnabled) {
    MoveTo(_hapticContainer.Get(), _hapticWithSoundTransform.Get());
    if (auto* row = _soundContainer.Get()) row->SetActive(true);
    if (auto* slider = _soundSlider.Get()) slider->SetValue(SliderValue(PlayerData::SoundEnabled()));
  } else {
    // Without the sound row, the haptics row moves to its other marker, so the layout suits a
    // single switch.
    MoveTo(_hapticContainer.Get(), _hapticWithoutSoundTransform.Get());
    if (auto* row = _soundContainer.Get()) row->SetActive(false);
  }
  // Set directly, without a tween, so the panel opens already showing the stored state.
  if (auto* slider = _hapticSlider.Get()) slider->SetValue(SliderValue(PlayerData::Vibration()));
}

void SettingsPanel::OnClosed() {
  SetQueenInterstitial(true);
  PanelView::OnClosed();
}

// The member pointer names the button to lock, so both switches share this code. Turning on slides
// to 1 and turning off to 0, each in 0.25 s.
void SettingsPanel::Slide(platform::ui::Slider* slider, bool on, void (SettingsPanel::*toggle)(bool)) {
  (this->*toggle)(false);
  // With no slider there is no tween to complete, so the button must be unlocked here or it would
  // stay disabled.
  if (!slider) {
    (this->*toggle)(true);
    return;
  }
  // The panel may be destroyed during the slide, so the callback goes through a Ref.
  platform::Ref<SettingsPanel> self(this);
  platform::ui::TweenValue(*slider, SliderValue(on), kSlideSeconds).OnComplete([self, toggle] {
    if (auto* panel = self.Get()) (panel->*toggle)(true);
  });
}

void SettingsPanel::PressSoundToggle() {
  const bool on = !PlayerData::SoundEnabled();
  // Stored before the slide, so closing the panel halfway does not lose the choice.
  PlayerData::SetSoundEnabled(on);
  Slide(_soundSlider.Get(), on, &SettingsPanel::ToggleSoundButtonInteractable);
}

void SettingsPanel::PressHapticToggle() {
  const bool on = !PlayerData::Vibration();
  PlayerData::SetVibration(on);
  // Switching on gives a soft pulse as a sample; switching off gives none.
  if (on) ZorbitVibration::ZorVibrationController::Vibrate(ZorbitVibration::Models::VibrationIntensity::Soft);
  Slide(_hapticSlider.Get(), on, &SettingsPanel::ToggleHapticButtonInteractable);
}

void SettingsPanel::PressCloseButton() {
  // False makes InGamePanel::Open write the title without calling OnLevelChanged.
  if (auto* panels = ZorbitNavigation::Nav::Panel())
    panels->ChangePanel(std::make_shared<::Game::Scripts::Views::Panels::InGamePanelParams>(false));
}

void SettingsPanel::ToggleSoundButtonInteractable(bool interactable) {
  if (auto* button = _soundToggleButton.Get()) button->SetInteractable(interactable);
}

void SettingsPanel::ToggleHapticButtonInteractable(bool interactable) {
  if (auto* button = _hapticToggleButton.Get()) button->SetInteractable(interactable);
}

}  // namespace CpiTemplate::Game::Scripts::Views::Panels
