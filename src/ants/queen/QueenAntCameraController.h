#pragma once
// The queen's virtual cameras: the follow camera (wider inside the base, narrower outside) and
// the upgrade-screen cameras.

#include "game/economy/UpgradeTypes.h"
#include "platform/scene/Component.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

// Least form: remembers which view was asked for; the queen's cameras complete it.
class QueenAntCameraController : public platform::Component {
 public:
  enum class View { Follow, FollowBase, FollowOutOfBase, Upgrade };

  void FollowCamOutOfBaseView() { _view = View::FollowOutOfBase; }
  void FollowCamBaseView() { _view = View::FollowBase; }
  void ToggleUpgradeCams(Controllers::UpgradeAntType, bool toggle) { _view = toggle ? View::Upgrade : View::Follow; }
  void OpenQueenFollowCam() { _view = View::Follow; }
  View CurrentView() const { return _view; }

 private:
  View _view = View::Follow;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
