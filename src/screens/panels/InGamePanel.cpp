#include "screens/panels/InGamePanel.h"

#include "screens/panels/LoadingPanel.h"
#include "platform/scene/Registry.h"

namespace Game::Scripts::Views::Panels {

COLONY_COMPONENT_NOFIELDS(LoadingPanel, "Game.Scripts.Views.Panels");
COLONY_COMPONENT(InGamePanel, "Game.Scripts.Views.Panels",
                 [](auto& f) {
                   f.Field("CurrencyElement", &InGamePanel::CurrencyElement);
                   f.Field("_rewardPowerUpContainer", &InGamePanel::_rewardPowerUpContainer);
                 });

}  // namespace Game::Scripts::Views::Panels
