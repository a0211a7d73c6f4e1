#include "screens/elements/MoneyElement.h"

#include "platform/scene/Registry.h"

namespace CpiTemplate::Game::Scripts::Views::Elements {

COLONY_COMPONENT_NOFIELDS(MoneyElement, "CpiTemplate.Game.Scripts.Views.Elements");

}  // namespace CpiTemplate::Game::Scripts::Views::Elements
