/*
 * Runs each touch through a small state machine and raises the static steering events from it. A
 * begin-drag is held back in a waiting routine until OnDrag sees the finger pass the threshold;
 * then DragBegin goes out, followed by the per-move events. While the controller is toggled off, a
 * begin is remembered in _cachedEvent and raised late, by the first drag after it is on again.
 * Releasing or toggling ends a wait still under way.
 */
#include "ants/input/InputController.h"

#include "framework/timers/CoroutineController.h"
#include "platform/input/PointerStream.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace CpiTemplate::Game::Scripts::Controllers {

COLONY_COMPONENT(InputController, "CpiTemplate.Game.Scripts.Controllers",
                 [](platform::FieldList<InputController>& f) { InputController::DescribeFields(f); });

void InputController::DescribeFields(platform::FieldList<InputController>& f) {
  f.Field("InputType", &InputController::InputType);
  f.Field("_raycastCatcher", &InputController::_raycastCatcher);
}

namespace {
// Registered during static initialisation, so listeners and the pressed state of one run do not
// carry over a scene reset.
const bool kStaticsReset = [] {
  platform::Scene::RegisterReset([] { InputController::ResetStatics(); });
  return true;
}();
}  // namespace

void InputController::ResetStatics() {
  IsPressed = false;
  Pressed.Clear();
  DragBegin.Clear();
  PointerDown.Clear();
  Dragging.Clear();
  ScaledDragging.Clear();
  DragInProgress.Clear();
  DragEnd.Clear();
  PointerUp.Clear();
}

void InputController::Start() {
  _halfScreen = platform::Vector2(static_cast<float>(platform::Screen::width()),
                                  static_cast<float>(platform::Screen::height())) * 0.5f;
  _joystickEnabled = false;
  _idle = false;
  // The stick's dead zone is the drag threshold: a press that has not become a drag steers not.
  _joystick.floating = true;
  // The dead zone is a share of the radius: a threshold of 10 on a radius of 100 gives 0.1. A
  // radius of zero gives no dead zone instead of a division by zero.
  _joystick.deadZone = _joystick.radius > 0 ? platform::PointerStream::dragThreshold() / _joystick.radius : 0;
}

void InputController::OnDestroy() { StopWaitForJoystick(); }

platform::Camera* InputController::MainCamera() {
  if (!_mainCamera) _mainCamera = platform::Camera::main();
  return _mainCamera.Get();
}

void InputController::OnPointerDown(PointerEventData* data) {
  const platform::Vector2 press = data ? data->pressPosition : platform::Vector2{};
  // Raised before IsPressed is set, so PointerDown listeners still read the old state; Pressed
  // listeners read the new one. OnPointerUp keeps the same order.
  if (_active) PointerDown.Raise(press);
  if (data) _joystick.OnPointerDown(data->position);
  IsPressed = true;
  Pressed.Raise(true);
}

void InputController::OnPointerUp(PointerEventData* /*data*/) {
  if (_active) PointerUp.Raise();
  StopWaitForJoystick();
  _joystick.OnPointerUp();
  IsPressed = false;
  Pressed.Raise(false);
  _cachedEvent.reset();
}

void InputController::StopWaitForJoystick() {
  // Only a running routine is stopped: a tap leaves nothing to stop and nothing to warn about.
  if (ZorbitCoroutine::CoroutineController::IsCoroutineRunning(WaitJoystickCoroutineKey))
    ZorbitCoroutine::CoroutineController::StopCoroutine(WaitJoystickCoroutineKey);
}

// Static and holding only a Ref, so the routine ends by itself when the controller is gone.
platform::NamedRoutine<"InputController::WaitForJoystick"> InputController::WaitForJoystick(
    platform::Ref<InputController> self) {
  while (true) {
    InputController* controller = self.Get();
    if (!controller || controller->_joystickEnabled) break;
    co_yield platform::NextFrame();
  }
}

void InputController::OnBeginDrag(PointerEventData* data) {
  if (!data) return;
  _dragStart = data->position;
  // The event is copied because the wait outlasts this call. The completion below raises DragBegin
  // from the copy's press position, not from where the finger is by then.
  _pendingBeginEvent = std::make_unique<PointerEventData>(*data);
  platform::Ref<InputController> self(this);
  ZorbitCoroutine::CoroutineController::StartCoroutine(
      WaitForJoystick(self), WaitJoystickCoroutineKey, true, [self](bool stopped) {
        InputController* controller = self.Get();
        if (stopped || !controller || !controller->_pendingBeginEvent) return;
        controller->_idle = false;
        std::unique_ptr<PointerEventData> begin = std::move(controller->_pendingBeginEvent);
        if (controller->_active) {
          DragBegin.Raise({begin->pressPosition.x, begin->pressPosition.y, 0});
          controller->_lastBeginEvent = std::move(begin);
        } else {
          controller->_cachedEvent = std::move(begin);
        }
      });
}

void InputController::OnDrag(PointerEventData* data) {
  if (!data) return;
  _joystick.OnDrag(data->position);
  // At 400 dpi the finger must move more than 400 * 0.005 = 2 dots from its press. Once passed,
  // the flag stays set until the drag ends or the controller is toggled, so moving back towards
  // the press keeps steering.
  if (!_joystickEnabled &&
      platform::Vector2::Distance(data->pressPosition, data->position) > platform::Screen::dpi() * InitialInputTreshold())
    _joystickEnabled = true;
  if (InputType == Controllers::InputType::LocalJoystick && !_joystickEnabled) return;
  const platform::Vector2 d = CalculateInputDirection(*data);
  if (InputType == Controllers::InputType::ScaledScreenSpace) {
    ScaledDragging.Raise({d.x, d.y, 0});
    return;
  }
  platform::Camera* camera = MainCamera();
  const float yaw = camera ? camera->transform().eulerAngles().y : 0.0f;
  // The screen's y becomes the world's z: with a yaw of 0, an offset of (3, 4) gives (3, 0, 4).
  // Without a camera the yaw counts as 0.
  const platform::Vector3 world = platform::Quaternion::Euler(0, yaw, 0) * platform::Vector3{d.x, 0, d.y};
  if (!_active) return;
  // Only the presence of the cached event matters; the press position comes from the current drag.
  // DragBegin thus still precedes the first Dragging.
  if (_cachedEvent) {
    _cachedEvent.reset();
    DragBegin.Raise({data->pressPosition.x, data->pressPosition.y, 0});
  }
  Dragging.Raise(data->position, data->delta);
  DragInProgress.Raise(world, {d.x, d.y, 0});
}

void InputController::OnEndDrag(PointerEventData* data) {
  _joystickEnabled = false;
  _idle = true;
  if (_active) {
    DragEnd.Raise(data ? *data : PointerEventData{});
  } else {
    _cachedEvent.reset();
  }
}

void InputController::Toggle(bool on) {
  _active = on;
  _joystickEnabled = false;
  if (platform::ui::Image* catcher = _raycastCatcher.Get()) catcher->gameObject().SetActive(on);
  if (on && IsPressed) {
    if (_lastBeginEvent) {
      PointerEventData replay = *_lastBeginEvent;
      OnDrag(&replay);
    }
    // An empty event is enough to mark that a DragBegin is owed to a finger that is already down.
    _cachedEvent = std::make_unique<PointerEventData>();
  }
  StopWaitForJoystick();
}

// Input stays off afterwards until Toggle(true).
void InputController::Reset() {
  IsPressed = false;
  Pressed.Raise(false);
  Toggle(false);
}

// The result is not normalised. A press at (100, 100) dragged to (130, 140) gives (30, 40) for
// LocalJoystick; on a 1000 by 2000 screen a finger at (500, 500) gives (0.5, 0.25) for
// ScaledScreenSpace.
platform::Vector2 InputController::CalculateInputDirection(const PointerEventData& data) const {
  switch (InputType) {
    case Controllers::InputType::LocalJoystick: return data.position - data.pressPosition;
    case Controllers::InputType::ScreenSpace: return data.position - _halfScreen;
    case Controllers::InputType::ScaledScreenSpace:
      return {data.position.x / static_cast<float>(platform::Screen::width()),
              data.position.y / static_cast<float>(platform::Screen::height())};
  }
  return data.position;
}

}  // namespace CpiTemplate::Game::Scripts::Controllers
