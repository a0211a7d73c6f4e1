#include "screens/tutorials/TutorialController.h"

#include "platform/scene/Registry.h"

namespace Game::Scripts::Utility::Tutorials {

COLONY_COMPONENT_NOFIELDS(TutorialController, "Game.Scripts.Utility.Tutorials");

}  // namespace Game::Scripts::Utility::Tutorials
