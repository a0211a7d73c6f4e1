/*
 * Lets the caller show or hide the hand's object alone, without finishing the tutorial; with no
 * hand image set, the call does nothing.
 */
#include "screens/tutorials/MapHandTutorial.h"

#include "platform/scene/Registry.h"

namespace CpiTemplate::Game::Scripts::Utility::Tutorials {

COLONY_COMPONENT(MapHandTutorial, "CpiTemplate.Game.Scripts.Utility.Tutorials",
                 [](auto& f) { f.template Inherit<::Game::Scripts::Utility::Tutorials::TapTutorial>(); });

void MapHandTutorial::ShowHideHand(bool show) {
  if (auto* hand = HandImage.Get()) hand->gameObject().SetActive(show);
}

}  // namespace CpiTemplate::Game::Scripts::Utility::Tutorials
