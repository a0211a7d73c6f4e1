#pragma once
// Turns the pointer on the full-screen input catcher (the lowest raycast target of the UI) into
// the game's steering events: a touch becomes a drag once it has moved a few screen dots from its
// press, and the finger's offset becomes a direction, turned by the main camera's yaw into the
// world. The queen's steering listens to the drag events and reads IsPressed; the tutorials'
// hands listen to the first drag and to presses. The catcher also feeds the queen's on-screen
// joystick: its centre is the press, its dead zone the drag threshold over its radius.

#include <memory>
#include <string>

#include "framework/log/SingletonBehaviour.h"
#include "framework/log/ZorLog.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/input/OnScreenJoystick.h"
#include "platform/routines/Routine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace platform {
class Camera;
}

namespace CpiTemplate::Game::Scripts::Controllers {

// How a drag becomes a direction.
enum class InputType : int32_t {
  LocalJoystick = 0,      // finger position − press position
  ScreenSpace = 1,        // finger position − screen centre
  ScaledScreenSpace = 2,  // finger position divided by the screen's width and height
};

class InputController : public ZorbitUtils::SingletonBehaviour<InputController>,
                        public platform::ui::IBeginDragHandler,
                        public platform::ui::IEndDragHandler,
                        public platform::ui::IDragHandler,
                        public platform::ui::IPointerDownHandler,
                        public platform::ui::IPointerUpHandler {
 public:
  using PointerEventData = platform::ui::PointerEventData;

  static inline platform::Event<bool> Pressed;
  static inline platform::Event<platform::Vector3> DragBegin;  // (press x, press y, 0)
  static inline platform::Event<platform::Vector2> PointerDown;
  static inline platform::Event<platform::Vector2, platform::Vector2> Dragging;  // position, frame delta
  static inline platform::Event<platform::Vector3> ScaledDragging;
  static inline platform::Event<platform::Vector3, platform::Vector3> DragInProgress;  // world, (d.x, d.y, 0)
  static inline platform::Event<const PointerEventData&> DragEnd;
  static inline platform::Event<> PointerUp;

  // A pointer is down on the input surface.
  static inline bool IsPressed = false;

  Controllers::InputType InputType = Controllers::InputType::LocalJoystick;
  platform::Ref<platform::ui::Image> _raycastCatcher;
  const std::string WaitJoystickCoroutineKey = "WaitForJoystick";

  // The drag threshold in screen dots per dot-per-inch of the screen.
  static float InitialInputTreshold() { return 0.005f; }
  bool Idle() const { return _idle; }
  bool Active() const { return _active; }
  bool JoystickEnabled() const { return _joystickEnabled; }
  // The queen's on-screen joystick, fed by this surface's press, drag and release.
  platform::OnScreenJoystick& Joystick() { return _joystick; }
  const platform::OnScreenJoystick& Joystick() const { return _joystick; }

  void OnBeginDrag(PointerEventData* data) override;
  void OnEndDrag(PointerEventData* data) override;
  void OnDrag(PointerEventData* data) override;
  void OnPointerDown(PointerEventData* data) override;
  void OnPointerUp(PointerEventData* data) override;

  void Toggle(bool on);
  void Reset();
  platform::Vector2 CalculateInputDirection(const PointerEventData& data) const;

  void Start() override;
  void OnDestroy() override;

  // Clears the static state and the events (process-wide reset for tests).
  static void ResetStatics();
  static void DescribeFields(platform::FieldList<InputController>& fields);

 protected:
  void OnAwake() override {}

 private:
  platform::Camera* MainCamera();
  // Ends in the first frame (from the next one on) in which the touch has passed the threshold.
  static platform::NamedRoutine<"InputController::WaitForJoystick"> WaitForJoystick(platform::Ref<InputController> self);
  void StopWaitForJoystick();

  platform::Ref<platform::Camera> _mainCamera;
  bool _active = true;
  platform::Vector2 _dragStart;
  platform::Vector2 _halfScreen;
  bool _joystickEnabled = false;
  bool _idle = false;
  std::unique_ptr<PointerEventData> _cachedEvent;
  std::unique_ptr<PointerEventData> _lastBeginEvent;
  std::unique_ptr<PointerEventData> _pendingBeginEvent;  // the begin-drag waiting for the threshold
  platform::OnScreenJoystick _joystick;
  ZorbitLog::ZorLog _log{"InputController", ZorbitLog::DebugLevels::Info};
};

}  // namespace CpiTemplate::Game::Scripts::Controllers
