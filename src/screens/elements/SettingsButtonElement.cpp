/*
 * Binds a press, under a method name registered with the UI, to a switch to the settings panel.
 */
#include "screens/elements/SettingsButtonElement.h"

#include "framework/navigation/Nav.h"
#include "framework/navigation/PanelManager.h"
#include "platform/scene/Registry.h"
#include "platform/ui/UiEvent.h"

namespace CpiTemplate::Game::Scripts::Views::Elements {

COLONY_COMPONENT_NOFIELDS(SettingsButtonElement, "CpiTemplate.Game.Scripts.Views.Elements");

namespace {
const bool kMethodRegistered = platform::ui::UiMethods::Register<SettingsButtonElement>(
    "SettingsButtonElement.PressSettingsButton", [](SettingsButtonElement& e, int32_t) { e.PressSettingsButton(); });
}  // namespace

void SettingsButtonElement::PressSettingsButton() {
  // Without a panel manager the press does nothing. The panel is chosen by this string, so it must
  // match the panel's name.
  if (auto* panels = ZorbitNavigation::Nav::Panel()) panels->ChangePanel("SettingsPanel");
}

}  // namespace CpiTemplate::Game::Scripts::Views::Elements
