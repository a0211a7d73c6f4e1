#pragma once
// The queen's virtual cameras: the follow camera (wider inside the base, narrower outside) and
// the upgrade-screen cameras chosen by the upgrade popup's tab. It sits on the queen's object,
// which is the camera rig: opening the upgrade screen moves her to the upgrade pose, shows a
// display worker beside her and stops her steering (OnUpgrading); closing it undoes that.

#include "game/economy/UpgradeTypes.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace CpiTemplate::Game::Scripts::Behaviours {
class HelperAntBehaviour;
}

namespace CpiTemplate::Game::Scripts::Controllers {

class QueenAntCameraController : public platform::Component {
 public:
  // Where the display worker stands on the upgrade screen, and the rig's height there.
  static constexpr platform::Vector3 kStoppedWorkerPosition{-1.17f, 0.462f, -11.63f};
  static constexpr float kUpgradeRigHeight = 0.36f;
  static constexpr float kPoseSeconds = 0.3f;
  static constexpr float kFieldOfViewSeconds = 0.5f;

  platform::Event<bool> OnUpgrading;  // canMove

  platform::Ref<platform::VirtualCamera> _queenFollowCam;
  platform::Ref<platform::VirtualCamera> _upgradeQueenCam;
  platform::Ref<platform::VirtualCamera> _upgradeHelperCam;
  platform::Ref<platform::VirtualCamera> _upgradeWorkerCam;
  platform::Ref<platform::GameObject> _cameraContainer;
  platform::Ref<platform::GameObject> _stoppedWorkerAnt;
  platform::Ref<platform::GameObject> _stoppedHelpersAnts;
  platform::Ref<Behaviours::HelperAntBehaviour> _helperAnts;
  platform::Ref<platform::Transform> _queenUpgradeTransform;
  platform::Ref<platform::Transform> _upgradeLookTransform;
  platform::Ref<platform::GameObject> _knife;
  platform::Vector3 _stoppedWorkerAntInitialLocalPos;
  float _baseFieldOfViewValue = 60;
  float _outOfBaseFieldOfViewValue = 55;
  float _startCamDuration = 3;

  // Initial (Queen, true) when the queen enters the upgrade base; (tab, false) on tab clicks.
  void ToggleUpgradeCams(TabTypes tabType, bool initial);
  void OpenQueenFollowCam();
  void FollowCamBaseView() { UpdateFollowCamFOV(_baseFieldOfViewValue); }
  void FollowCamOutOfBaseView() { UpdateFollowCamFOV(_outOfBaseFieldOfViewValue); }
  void UpdateFollowCamFOV(float value);
  void ResetCamFOV();

  platform::VirtualCamera* ActiveCam() const { return _activeCam.Get(); }

  void Awake() override;
  void Start() override;
  void OnDisable() override;

 private:
  void OnUpgradePoseReached();
  void Activate(platform::VirtualCamera* camera);

  platform::Ref<platform::VirtualCamera> _activeCam;
  platform::Tween _poseMove;
  platform::Tween _poseRotate;
  platform::Tween _fieldOfViewTween;
};

}  // namespace CpiTemplate::Game::Scripts::Controllers
