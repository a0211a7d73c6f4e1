// The main scene's tutorials and settings: every tutorial kind has its tutorial (the upgrade
// kind a tap-style hand), all hidden until played, and the settings panel is a panel of the
// panel manager with every part of both switches in place, its controls and the in-game button
// bound to their methods.

#include <gtest/gtest.h>

#include "framework/navigation/PanelManager.h"
#include "game/GameContent.h"
#include "game/flow/GameLayers.h"
#include "game/state/PlayerData.h"
#include "platform/core/Assets.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneFile.h"
#include "platform/ui/Button.h"
#include "screens/elements/SettingsButtonElement.h"
#include "screens/panels/SettingsPanel.h"
#include "screens/tutorials/DragTutorial.h"
#include "screens/tutorials/MapHandTutorial.h"
#include "screens/tutorials/TapTutorial.h"
#include "screens/tutorials/TutorialController.h"
#include "support/SceneFixture.h"

namespace {

using CpiTemplate::Game::Scripts::Views::Elements::SettingsButtonElement;
using CpiTemplate::Game::Scripts::Views::Panels::SettingsPanel;
using Game::Scripts::Models::TutorialType;
using namespace Game::Scripts::Utility::Tutorials;

class MainSceneScreensTest : public testing_support::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    platform::Prefs::Reset();
    Game::Scripts::Models::PlayerData::ResetForTests();
    Game::RegisterContent();
    ASSERT_TRUE(Game::Scripts::Controllers::GameLayers::Load());
    auto result = platform::SceneFile::LoadScene(platform::AssetsDir() + "/scenes/main.json");
    ASSERT_TRUE(result.ok) << result.error;
  }
  void TearDown() override {
    SceneTest::TearDown();
    Game::Scripts::Models::PlayerData::ResetForTests();
    platform::Prefs::Reset();
  }
};

TEST_F(MainSceneScreensTest, EveryTutorialKindHasItsHiddenTutorial) {
  TutorialController* controller = TutorialController::Instance();
  ASSERT_NE(controller, nullptr);
  auto served = [&](TutorialType type) -> TutorialBase* {
    for (const auto& e : controller->_tutorialDictionary)
      if (e.Key == type) return e.Value.Get();
    return nullptr;
  };
  EXPECT_NE(dynamic_cast<TapTutorial*>(served(TutorialType::Tap)), nullptr);
  EXPECT_NE(dynamic_cast<DragTutorial*>(served(TutorialType::Drag)), nullptr);
  TutorialBase* upgrade = served(TutorialType::UpgradeTutorial);
  EXPECT_NE(dynamic_cast<TapTutorial*>(upgrade), nullptr);
  EXPECT_EQ(dynamic_cast<CpiTemplate::Game::Scripts::Utility::Tutorials::MapHandTutorial*>(upgrade), nullptr);
  EXPECT_NE(dynamic_cast<CpiTemplate::Game::Scripts::Utility::Tutorials::MapHandTutorial*>(
                served(TutorialType::MapHandTutorial)),
            nullptr);
  EXPECT_EQ(controller->_tutorialDictionary.size(), 4u);
  for (const auto& e : controller->_tutorialDictionary) {
    ASSERT_NE(e.Value.Get(), nullptr);
    EXPECT_FALSE(e.Value->gameObject().activeSelf()) << ToString(e.Key);
    EXPECT_NE(e.Value->HandImage.Get(), nullptr) << ToString(e.Key);
  }
}

TEST_F(MainSceneScreensTest, TheSettingsPanelIsAPanelAndItsControlsAndTheInGameButtonAreBound) {
  auto* panels = platform::Scene::FindObjectOfType<ZorbitNavigation::PanelManager>();
  ASSERT_NE(panels, nullptr);
  auto* panel = dynamic_cast<SettingsPanel*>(panels->GetPanelView("SettingsPanel"));
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->_hapticContainer && panel->_hapticWithSoundTransform && panel->_hapticWithoutSoundTransform &&
              panel->_soundContainer && panel->_soundSlider && panel->_hapticSlider);
  // Each control calls its method on its own component.
  auto boundTo = [](platform::ui::Button* control, const platform::Component* target, const char* method) {
    ASSERT_NE(control, nullptr) << method;
    ASSERT_EQ(control->onClick.persistentCalls.size(), 1u) << method;
    EXPECT_EQ(control->onClick.persistentCalls[0].target.Get(), target) << method;
    EXPECT_EQ(control->onClick.persistentCalls[0].method, method);
  };
  boundTo(panel->_soundToggleButton.Get(), panel, "SettingsPanel.PressSoundToggle");
  boundTo(panel->_hapticToggleButton.Get(), panel, "SettingsPanel.PressHapticToggle");
  platform::ui::Button* close = nullptr;
  for (platform::Transform* child : panel->transform().children())
    if (child->gameObject().name() == "CloseButton") close = child->gameObject().GetComponent<platform::ui::Button>();
  boundTo(close, panel, "SettingsPanel.PressCloseButton");
  auto* button = platform::Scene::FindObjectOfType<SettingsButtonElement>(true);
  ASSERT_NE(button, nullptr);
  boundTo(button->gameObject().GetComponent<platform::ui::Button>(), button, "SettingsButtonElement.PressSettingsButton");
}

}  // namespace
