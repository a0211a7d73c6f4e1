/*
 * Moves the queen's object into the upgrade pose and decides which virtual camera is enabled.
 * _activeCam remembers the camera chosen last, so a switch turns that one off before Activate
 * turns on the next. ToggleUpgradeCams starts two pose tweens, the end of the rotation calls
 * OnUpgradePoseReached to arrange the scene, and OpenQueenFollowCam puts worker, helper and camera
 * back. Apart from this, a single field-of-view tween zooms the follow camera, and ResetCamFOV
 * cuts it short.
 */
#include "ants/queen/QueenAntCameraController.h"

#include "ants/helper/HelperAntBehaviour.h"
#include "game/state/PlayerData.h"
#include "platform/scene/Registry.h"
#include "platform/tween/TransformTweens.h"

namespace CpiTemplate::Game::Scripts::Controllers {

using ::Game::Scripts::Models::PlayerData;
using platform::Vector3;

COLONY_COMPONENT(QueenAntCameraController, "CpiTemplate.Game.Scripts.Controllers", [](auto& f) {
  f.Field("_queenFollowCam", &QueenAntCameraController::_queenFollowCam);
  f.Field("_upgradeQueenCam", &QueenAntCameraController::_upgradeQueenCam);
  f.Field("_upgradeHelperCam", &QueenAntCameraController::_upgradeHelperCam);
  f.Field("_upgradeWorkerCam", &QueenAntCameraController::_upgradeWorkerCam);
  f.Field("_cameraContainer", &QueenAntCameraController::_cameraContainer);
  f.Field("_stoppedWorkerAnt", &QueenAntCameraController::_stoppedWorkerAnt);
  f.Field("_stoppedHelpersAnts", &QueenAntCameraController::_stoppedHelpersAnts);
  f.Field("_helperAnts", &QueenAntCameraController::_helperAnts);
  f.Field("_queenUpgradeTransform", &QueenAntCameraController::_queenUpgradeTransform);
  f.Field("_upgradeLookTransform", &QueenAntCameraController::_upgradeLookTransform);
  f.Field("_knife", &QueenAntCameraController::_knife);
  f.Field("_baseFieldOfViewValue", &QueenAntCameraController::_baseFieldOfViewValue);
  f.Field("_outOfBaseFieldOfViewValue", &QueenAntCameraController::_outOfBaseFieldOfViewValue);
  f.Field("_startCamDuration", &QueenAntCameraController::_startCamDuration);
});

namespace {
// Switches the helper's content object, not the helper itself; a missing helper or content is
// skipped.
void SetHelperContentShown(Behaviours::HelperAntBehaviour* helper, bool shown) {
  if (!helper) return;
  if (platform::GameObject* content = helper->Content()) content->SetActive(shown);
}
}  // namespace

void QueenAntCameraController::Awake() {
  if (platform::VirtualCamera* follow = _queenFollowCam.Get()) follow->SetEnabled(true);
}

void QueenAntCameraController::Start() {
  _activeCam = _queenFollowCam;
  // Must be read before the first upgrade screen moves the worker, because OpenQueenFollowCam puts
  // him back at this local position.
  if (platform::GameObject* worker = _stoppedWorkerAnt.Get())
    _stoppedWorkerAntInitialLocalPos = worker->transform().localPosition();
  ResetCamFOV();
}

void QueenAntCameraController::OnDisable() { ResetCamFOV(); }

// Only the initial call moves the rig and raises OnUpgrading; later tab clicks just change the
// camera.
void QueenAntCameraController::ToggleUpgradeCams(TabTypes tabType, bool initial) {
  if (tabType == TabTypes::Queen && initial) {
    platform::Transform& rig = transform();
    if (const platform::Transform* pose = _queenUpgradeTransform.Get()) {
      _poseMove = platform::TweenMove(rig, pose->position(), kPoseSeconds);
      platform::Ref<QueenAntCameraController> self(this);
      // The arrangement hangs on the rotation alone, which lasts as long as the move. The callback
      // checks its Ref because the controller may be gone by then.
      _poseRotate = platform::TweenRotate(rig, pose->localEulerAngles(), kPoseSeconds).OnComplete([self] {
        if (auto* c = self.Get()) c->OnUpgradePoseReached();
      });
    }
    OnUpgrading.Raise(false);
  }
  platform::VirtualCamera* chosen = nullptr;
  switch (tabType) {
    case TabTypes::Worker: chosen = _upgradeWorkerCam.Get(); break;
    case TabTypes::Blade:
      // Strength 9 still shows the queen camera; from 10 on the blade tab uses the helper camera.
      chosen = PlayerData::QueenStrengthUpgrade() > 9 ? _upgradeHelperCam.Get() : _upgradeQueenCam.Get();
      break;
    case TabTypes::Queen: chosen = _upgradeQueenCam.Get(); break;
    default: break;
  }
  // Off comes before on: when the same tab is clicked twice, chosen is the active camera, and the
  // reverse order would leave it disabled.
  if (platform::VirtualCamera* active = _activeCam.Get()) active->SetEnabled(false);
  if (tabType != TabTypes::Queen && tabType != TabTypes::Blade && tabType != TabTypes::Worker) return;
  Activate(chosen);
}

void QueenAntCameraController::OnUpgradePoseReached() {
  platform::Transform& rig = transform();
  if (platform::GameObject* worker = _stoppedWorkerAnt.Get()) {
    worker->SetActive(true);
    worker->transform().SetPosition(kStoppedWorkerPosition);
  }
  SetHelperContentShown(_helperAnts.Get(), false);
  // The worker leaves the rig before the turns below; as its child he would be swung round with
  // it.
  if (platform::GameObject* worker = _stoppedWorkerAnt.Get()) worker->transform().SetParent(rig.parent(), true);
  if (const platform::Transform* look = _upgradeLookTransform.Get()) {
    rig.LookAt(look->position());
    if (platform::GameObject* worker = _stoppedWorkerAnt.Get()) worker->transform().LookAt(look->position());
  }
  // LookAt may tilt the rig towards a higher or lower target, so the pitch is dropped: (20, 90, 0)
  // becomes (0, 90, 0). Only then is the height set, which does not alter the heading.
  const Vector3 euler = rig.eulerAngles();
  rig.SetRotation(platform::Quaternion::Euler({0, euler.y, euler.z}));
  const Vector3 p = rig.position();
  rig.SetPosition({p.x, kUpgradeRigHeight, p.z});
}

void QueenAntCameraController::OpenQueenFollowCam() {
  // A pose still on its way ends first, so what it shows and hides is undone below.
  if (_poseMove.IsActive()) _poseMove.Complete();
  // Finished after the move, because its callback aims the rig from where it stands and then sets
  // the height, which a later move would overwrite.
  if (_poseRotate.IsActive()) _poseRotate.Complete();
  OnUpgrading.Raise(true);
  if (platform::GameObject* worker = _stoppedWorkerAnt.Get()) {
    worker->SetActive(false);
    // Parent first: the saved position is relative to the rig.
    worker->transform().SetParent(&transform(), false);
    worker->transform().SetLocalPosition(_stoppedWorkerAntInitialLocalPos);
  }
  SetHelperContentShown(_helperAnts.Get(), true);
  if (platform::VirtualCamera* active = _activeCam.Get()) active->SetEnabled(false);
  Activate(_queenFollowCam.Get());
}

// Does not disable the previous camera; callers do that first. Null leaves no active camera.
void QueenAntCameraController::Activate(platform::VirtualCamera* camera) {
  if (camera) camera->SetEnabled(true);
  _activeCam = camera;
}

void QueenAntCameraController::UpdateFollowCamFOV(float value) {
  // Two tweens would fight over the same value. The new one starts from the current view, so a
  // change from 60 to 55 interrupted at 57 goes back from 57.
  _fieldOfViewTween.Kill();
  platform::VirtualCamera* follow = _queenFollowCam.Get();
  if (!follow) return;
  platform::Ref<platform::VirtualCamera> cam(follow);
  _fieldOfViewTween = platform::Tweens::To<float>(
                          [cam] { return cam ? cam->fieldOfView() : 0.0f; },
                          [cam](float v) {
                            if (auto* c = cam.Get()) c->SetFieldOfView(v);
                          },
                          value, kFieldOfViewSeconds)
                          .SetTarget(*follow);
}

void QueenAntCameraController::ResetCamFOV() {
  // A tween left running would overwrite the value set here. The main camera is set as well, so
  // the reset shows at once.
  _fieldOfViewTween.Kill();
  if (platform::VirtualCamera* follow = _queenFollowCam.Get()) follow->SetFieldOfView(_baseFieldOfViewValue);
  if (platform::Camera* main = platform::Camera::main()) main->fieldOfView = _baseFieldOfViewValue;
}

}  // namespace CpiTemplate::Game::Scripts::Controllers
