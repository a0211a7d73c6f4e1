#pragma once
// The queen's virtual cameras: the follow camera (wider inside the base, narrower outside) and
// the upgrade-screen cameras.

#include "game/economy/UpgradeTypes.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace CpiTemplate::Game::Scripts::Controllers {

// Least form: the event that stops and frees the queen's steering around the upgrade screen, and
// the view asked for last; the camera rig's own work completes it.
class QueenAntCameraController : public platform::Component {
 public:
  enum class View { Follow, FollowBase, FollowOutOfBase, Upgrade };

  platform::Event<bool> OnUpgrading;  // canMove

  void FollowCamOutOfBaseView() { _view = View::FollowOutOfBase; }
  void FollowCamBaseView() { _view = View::FollowBase; }
  void ToggleUpgradeCams(UpgradeAntType, bool toggle) { _view = toggle ? View::Upgrade : View::Follow; }
  void OpenQueenFollowCam() { _view = View::Follow; }
  View CurrentView() const { return _view; }

 private:
  View _view = View::Follow;
};

}  // namespace CpiTemplate::Game::Scripts::Controllers
