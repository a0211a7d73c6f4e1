#include "screens/elements/BackgroundBlackenElement.h"

#include "platform/scene/Registry.h"

namespace Game::Scripts::Views::Elements {

COLONY_COMPONENT(BackgroundBlackenElement, "Game.Scripts.Views.Elements",
                 [](auto& f) { f.Field("_rawImage", &BackgroundBlackenElement::_rawImage); });

}  // namespace Game::Scripts::Views::Elements
