// The settings panel: the rows laid out by the remote sound switch, the sliders set from the
// stored switches, a switch locked while it slides, a soft vibration only when haptics turn on,
// interstitials held back while open, and the close back to the in-game panel.

#include <gtest/gtest.h>

#include <memory>

#include "ants/queen/QueenAntBehaviour.h"
#include "framework/navigation/PanelManager.h"
#include "game/config/GameConfig.h"
#include "game/state/PlayerData.h"
#include "game/state/PlayerStats.h"
#include "platform/device/Haptics.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "screens/elements/SettingsButtonElement.h"
#include "screens/panels/InGamePanel.h"
#include "screens/panels/SettingsPanel.h"
#include "support/SceneFixture.h"

namespace {

using CpiTemplate::Game::Scripts::Behaviours::QueenAntBehaviour;
using CpiTemplate::Game::Scripts::Views::Elements::SettingsButtonElement;
using CpiTemplate::Game::Scripts::Views::Panels::SettingsPanel;
using Game::Scripts::Models::GameConfig;
using Game::Scripts::Models::PlayerData;

// Builds a small scene by hand, with a panel manager, the in-game and settings panels, the
// settings button and a queen, then drives the settings panel through its button and its toggles.
// Player data, the game config and the haptics journal are reached through static calls, so SetUp
// resets them before each case. Each case starts with the in-game panel open, goes through
// OpenSettings and compares what the panel shows with what is stored. The raw pointers refer to
// components of the scene and are set afresh by SetUp.
class SettingsTest : public testing_support::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    PlayerData::ResetForTests();
    GameConfig::Reset();
    // Comes after the player data reset, so the stats it is handed belong to the fresh state.
    Plugins::TolvStats::PlayerStats::Initialize(PlayerData::Stats());
    platform::Haptics::ClearJournal();
    queen = platform::Scene::CreateObject("QueenAnt").AddComponent<QueenAntBehaviour>();
    auto& canvas = platform::ui::UiSystem::CreateCanvas("Screens", 10);
    panels = canvas.gameObject().AddComponent<ZorbitNavigation::PanelManager>();
    auto& inGameView = platform::ui::UiSystem::CreateElement("InGamePanel", &canvas.transform(), {720, 1280});
    inGame = inGameView.gameObject().AddComponent<ZorbitNavigation::PanelView>();
    panels->AddDefinition("InGamePanel", inGame);
    inGameView.gameObject().SetActive(false);

    auto& view = platform::ui::UiSystem::CreateElement("SettingsPanel", &canvas.transform(), {720, 1280});
    panel = view.gameObject().AddComponent<SettingsPanel>();
    auto row = [&](const char* name, platform::Vector2 at) {
      auto& r = platform::ui::UiSystem::CreateElement(name, &view.transform(), {400, 100});
      r.anchoredPosition = at;
      return &r.gameObject();
    };
    // The row starts at y 0, while its two possible places are at -150 and 40, so a panel that
    // never moved it would match neither.
    panel->_hapticContainer = row("HapticRow", {0, 0});
    panel->_hapticWithSoundTransform = row("TwoRowsPlace", {0, -150});
    panel->_hapticWithoutSoundTransform = row("OneRowPlace", {0, 40});
    panel->_soundContainer = row("SoundRow", {0, 100});
    // Each slider and button sits on its row's own object, so deactivating the sound row takes its
    // switch away too.
    panel->_hapticSlider = panel->_hapticContainer->AddComponent<platform::ui::Slider>();
    panel->_hapticToggleButton = panel->_hapticContainer->AddComponent<platform::ui::Button>();
    panel->_soundSlider = panel->_soundContainer->AddComponent<platform::ui::Slider>();
    panel->_soundToggleButton = panel->_soundContainer->AddComponent<platform::ui::Button>();
    // The handlers are bound by name, so these strings must follow any renaming of the class or
    // its methods. They let a press on the button reach the panel.
    panel->_hapticToggleButton->onClick.persistentCalls.push_back({panel, "SettingsPanel.PressHapticToggle"});
    panel->_soundToggleButton->onClick.persistentCalls.push_back({panel, "SettingsPanel.PressSoundToggle"});
    panels->AddDefinition("SettingsPanel", panel);
    view.gameObject().SetActive(false);
    button = platform::Scene::CreateObject("SettingsButton").AddComponent<SettingsButtonElement>();
    // The in-game panel is opened first, so that closing the settings has a panel to go back to.
    panels->Open(std::make_shared<Game::Scripts::Views::Panels::InGamePanelParams>(true));
    RunFrames(1);
  }
  void TearDown() override {
    SceneTest::TearDown();
    PlayerData::ResetForTests();
    GameConfig::Reset();
  }
  // Opens the panel through the in-game button.
  void OpenSettings() {
    button->PressSettingsButton();
    RunFrames(3);
    // Checked here so that a failed opening is reported as such, not just as wrong rows or sliders
    // later.
    ASSERT_EQ(panels->ActivePanelView(), panel);
  }
  platform::Vector2 HapticRowAt() const {
    return panel->_hapticContainer->GetComponent<platform::ui::RectTransform>()->position();
  }
  platform::Vector2 PlaceOf(const platform::Ref<platform::GameObject>& o) const {
    return o->GetComponent<platform::ui::RectTransform>()->position();
  }

  QueenAntBehaviour* queen = nullptr;
  ZorbitNavigation::PanelManager* panels = nullptr;
  ZorbitNavigation::PanelView* inGame = nullptr;
  SettingsPanel* panel = nullptr;
  SettingsButtonElement* button = nullptr;
};

TEST_F(SettingsTest, TheRemoteSoundSwitchLaysOutTheRowsAndTheSlidersShowTheStoredSwitches) {
  struct Case {
    bool remoteSound, playerSound, vibration;
  };
  // In the first case the player's sound is on, so only the remote switch can hide the row. The
  // other two store opposite values, sound 1 with haptics 0 and then the reverse, so mixed-up
  // sliders would fail.
  for (const Case& c : {Case{false, true, true}, Case{true, true, false}, Case{true, false, true}}) {
    // All three values are set before the panel opens, and each pass ends by closing it, so the
    // next pass tests a new opening.
    GameConfig::Instance().SoundEnabled.Value = c.remoteSound;
    PlayerData::SetSoundEnabled(c.playerSound);
    PlayerData::SetVibration(c.vibration);
    OpenSettings();
    EXPECT_EQ(panel->_soundContainer->activeSelf(), c.remoteSound) << c.remoteSound;
    const auto place = c.remoteSound ? panel->_hapticWithSoundTransform : panel->_hapticWithoutSoundTransform;
    EXPECT_NEAR(HapticRowAt().y, PlaceOf(place).y, 1e-3f) << c.remoteSound;
    if (c.remoteSound) EXPECT_FLOAT_EQ(panel->_soundSlider->value(), c.playerSound ? 1 : 0);
    EXPECT_FLOAT_EQ(panel->_hapticSlider->value(), c.vibration ? 1 : 0) << "set at once";
    panel->PressCloseButton();
    RunFrames(3);
  }
}

TEST_F(SettingsTest, ASwitchIsLockedWhileItSlidesAndWorksAgainAfter) {
  // The sound row is shown only with the remote switch on, and its button is pressed below.
  GameConfig::Instance().SoundEnabled.Value = true;
  OpenSettings();
  struct Case {
    platform::Ref<platform::ui::Button> SettingsPanel::*button;
    platform::Ref<platform::ui::Slider> SettingsPanel::*slider;
    bool (*stored)();
  };
  for (const Case& c : {Case{&SettingsPanel::_soundToggleButton, &SettingsPanel::_soundSlider, &PlayerData::SoundEnabled},
                        Case{&SettingsPanel::_hapticToggleButton, &SettingsPanel::_hapticSlider, &PlayerData::Vibration}}) {
    platform::ui::Button* toggle = (panel->*c.button).Get();
    platform::ui::Slider* slider = (panel->*c.slider).Get();
    // Expectations are relative to the starting value: if it is true, the first press stores false
    // and ends the slider at 0, and the last press brings back true and 1.
    const bool before = c.stored();
    toggle->Press();
    EXPECT_EQ(c.stored(), !before);
    EXPECT_FALSE(toggle->IsInteractable());
    // This presses again 0.1 s into the slide and checks the end at 0.3 s, so a slide time outside
    // that range breaks the test.
    RunFor(0.1);
    toggle->Press();
    EXPECT_EQ(c.stored(), !before) << "a press while it slides does nothing";
    RunFor(0.2);
    EXPECT_FLOAT_EQ(slider->value(), before ? 0 : 1);
    EXPECT_TRUE(toggle->IsInteractable());
    toggle->Press();
    EXPECT_EQ(c.stored(), before);
    RunFor(0.3);
    EXPECT_FLOAT_EQ(slider->value(), before ? 1 : 0);
  }
}

TEST_F(SettingsTest, HapticsVibrateOnlyWhenTurnedOn) {
  // Vibration starts on, so the first press below turns it off and the second turns it on.
  PlayerData::SetVibration(true);
  OpenSettings();
  panel->PressHapticToggle();
  EXPECT_FALSE(PlayerData::Vibration());
  EXPECT_TRUE(platform::Haptics::Journal().empty());
  // Lets the first slide finish, the same 0.3 s as in the switch test.
  RunFor(0.3);
  panel->PressHapticToggle();
  EXPECT_TRUE(PlayerData::Vibration());
  // The journal was still empty after the first press, so this one entry comes from turning
  // haptics on.
  EXPECT_EQ(platform::Haptics::Journal().size(), 1u);
}

TEST_F(SettingsTest, OpenHoldsInterstitialsBackAndCloseReturnsToTheUntitledInGamePanel) {
  // Set to true beforehand, so the false seen after opening must come from the opening itself.
  queen->IsInterstitialAvailable = true;
  OpenSettings();
  EXPECT_FALSE(queen->IsInterstitialAvailable);
  panel->PressCloseButton();
  RunFrames(3);
  EXPECT_TRUE(queen->IsInterstitialAvailable);
  ASSERT_EQ(panels->ActivePanelView(), inGame);
  // The cast gives null for parameters of another type, so the pointer is asserted before the flag
  // is read.
  auto params = std::dynamic_pointer_cast<Game::Scripts::Views::Panels::InGamePanelParams>(inGame->Parameters());
  ASSERT_TRUE(params);
  EXPECT_FALSE(params->IsInitialized) << "no level-title animation";
}

}  // namespace
