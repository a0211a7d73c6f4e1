#include "screens/popups/MapLevelElement.h"

#include "game/flow/InGameController.h"
#include "platform/scene/Registry.h"

namespace Game::Scripts::Views::Elements {

COLONY_COMPONENT(MapLevelElement, "Game.Scripts.Views.Elements", [](auto& f) { f.Field("_id", &MapLevelElement::_id); });

void MapLevelElement::OnTravelButtonClicked() {
  auto* game = ::Game::Scripts::Controllers::InGameController::Instance();
  if (auto* level = game ? game->CurrentLevel.Get() : nullptr) level->Complete(true, _id, 0);
}

}  // namespace Game::Scripts::Views::Elements
