// The input surface: taps, the drag threshold in screen dots, the keyed wait for it, inactive
// surfaces, the replay on Toggle, and directions turned by the camera's yaw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ants/input/InputController.h"
#include "framework/timers/CoroutineController.h"
#include "platform/core/Log.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/SceneFixture.h"

namespace {

using CpiTemplate::Game::Scripts::Controllers::InputController;
using CpiTemplate::Game::Scripts::Controllers::InputType;
using platform::Vector2;
using platform::Vector3;
using Data = platform::ui::PointerEventData;

// Drives one InputController by calling its pointer handlers directly with hand-made event data,
// then compares the signals it raised, in order, with a list of labels. The set-up subscribes a
// recorder to each static signal the tests look at, and all of them write to the same vector, so
// an expected list checks order and absence as well as presence. Tests clear the vector after
// preparatory steps, so that only the step under test is compared. Frames are run only where the
// delayed begin of a drag matters; the other signals are raised inside the handler calls.
class InputSurface : public testing_support::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    input = platform::Scene::CreateObject("InputCatcher").AddComponent<InputController>();
    InputController::Pressed.Subscribe([this](bool on) { events.push_back(on ? "pressed" : "released"); });
    InputController::PointerDown.Subscribe([this](Vector2 p) { events.push_back("down@" + Text(p.x) + "," + Text(p.y)); });
    InputController::PointerUp.Subscribe([this] { events.push_back("up"); });
    InputController::DragBegin.Subscribe([this](Vector3 p) { events.push_back("begin@" + Text(p.x) + "," + Text(p.y)); });
    InputController::Dragging.Subscribe([this](Vector2, Vector2) { events.push_back("dragging"); });
    InputController::ScaledDragging.Subscribe([this](Vector3) { events.push_back("scaled"); });
    // Besides its label, the recorder keeps the first vector of the latest signal, so a test can
    // read the steering direction straight after OnDrag.
    InputController::DragInProgress.Subscribe([this](Vector3 w, Vector3) {
      world = w;
      events.push_back("drag");
    });
    InputController::DragEnd.Subscribe([this](const Data&) { events.push_back("end"); });
    RunFrames(1);
  }
  void TearDown() override {
    // The threshold test changes the dpi, which is shared by the whole program, so it is put back
    // before the next test.
    platform::Screen::Reset();
    SceneTest::TearDown();
  }
  // The cast drops fractions, so a position of 100.47 is recorded as 100; positions checked by
  // label are therefore whole numbers.
  static std::string Text(float v) { return std::to_string(static_cast<int>(v)); }
  // Only the two positions are filled in; the drag offset is position minus press position, so a
  // press at (100, 100) now at (100, 140) is a drag of 40 upwards.
  static Data At(Vector2 press, Vector2 position) {
    Data d;
    d.pressPosition = press;
    d.position = position;
    return d;
  }

  InputController* input = nullptr;
  std::vector<std::string> events;
  Vector3 world;
};

TEST_F(InputSurface, TapRaisesPressesOnlyAndAnUnpassedWaitStopsSilently) {
  Data d = At({100, 100}, {100, 100});
  platform::LogCapture log;
  input->OnPointerDown(&d);
  input->OnPointerUp(&d);
  EXPECT_EQ(events, (std::vector<std::string>{"down@100,100", "pressed", "up", "released"}));
  // A begin-drag whose threshold check has not come yet: the up stops the wait, no DragBegin.
  events.clear();
  input->OnPointerDown(&d);
  input->OnBeginDrag(&d);
  EXPECT_TRUE(ZorbitCoroutine::CoroutineController::IsCoroutineRunning("WaitForJoystick"));
  input->OnPointerUp(&d);
  // More frames than the wait needs, so a begin that had survived the release would show up in the
  // list.
  RunFrames(3);
  EXPECT_EQ(events, (std::vector<std::string>{"down@100,100", "pressed", "up", "released"}));
  EXPECT_FALSE(ZorbitCoroutine::CoroutineController::IsCoroutineRunning("WaitForJoystick"));
  // The capture has been open since the first tap, so this also covers a release with no wait
  // running: it must not complain about a missing coroutine.
  EXPECT_FALSE(log.Contains("does NOT exist"));
  EXPECT_FALSE(InputController::IsPressed);
}

// The threshold is dpi × 0.005 screen dots: 0.48 at 96 dpi, nothing at 0 dpi. LocalJoystick
// raises nothing below it, ScreenSpace does.
TEST_F(InputSurface, ThresholdInDotsByDpiAndType) {
  struct Case {
    float dpi;
    InputType type;
    float distance;
    bool raises;
  };
  const std::vector<Case> cases = {
      {96, InputType::LocalJoystick, 0.47f, false}, {96, InputType::LocalJoystick, 0.49f, true},
      {96, InputType::ScreenSpace, 0.2f, true},     {0, InputType::LocalJoystick, 0.01f, true},
      {0, InputType::LocalJoystick, 0.0f, false},
  };
  // At 96 dpi the limit is 96 × 0.005 = 0.48, so 0.47 stays under it and 0.49 passes. At 0 dpi the
  // limit is 0 and the comparison is strict, so 0.01 passes and 0 does not.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dpi) + " " + std::to_string(static_cast<int>(c.type)) + " " + std::to_string(c.distance));
    platform::Screen::SetDpi(c.dpi);
    input->InputType = c.type;
    events.clear();
    Data d = At({100, 100}, {100, 100 + c.distance});
    input->OnDrag(&d);
    EXPECT_EQ(!events.empty(), c.raises);
    // Raising and enabling are separate: ScreenSpace at 0.2 raises its signals while the joystick
    // stays off, because 0.2 is below 0.48.
    EXPECT_EQ(input->JoystickEnabled(), c.distance > c.dpi * 0.005f);
    // Ends the drag so that an enabled joystick does not carry over into the next case.
    input->OnEndDrag(&d);
  }
}

TEST_F(InputSurface, DragBeginComesTheFrameAfterWithThePressPosition) {
  Data press = At({200, 300}, {200, 300});
  input->OnPointerDown(&press);
  Data d = At({200, 300}, {200, 320});
  input->OnBeginDrag(&d);
  input->OnDrag(&d);
  // The drag's own signals come first, since the begin is still waiting for its frame.
  EXPECT_EQ(events, (std::vector<std::string>{"down@200,300", "pressed", "dragging", "drag"}));
  EXPECT_FALSE(input->Idle());
  events.clear();
  RunFrames(1);
  // The label carries the press at 300, not the dragged position at 320.
  EXPECT_EQ(events, (std::vector<std::string>{"begin@200,300"}));
  input->OnEndDrag(&d);
  EXPECT_TRUE(input->Idle());
  EXPECT_FALSE(input->JoystickEnabled());
}

TEST_F(InputSurface, InactiveSurfaceRaisesOnlyPressedAndScaledDragging) {
  input->Toggle(false);
  events.clear();
  Data d = At({100, 100}, {100, 150});
  input->OnPointerDown(&d);
  input->OnBeginDrag(&d);
  input->OnDrag(&d);
  // Gives the wait for the threshold time to finish, so a begin leaking out of the inactive
  // surface would be recorded.
  RunFrames(2);
  // The same drag is sent again with another type: the first gave nothing, this one gives "scaled"
  // even though the surface is off.
  input->InputType = InputType::ScaledScreenSpace;
  input->OnDrag(&d);
  input->OnEndDrag(&d);
  input->OnPointerUp(&d);
  EXPECT_EQ(events, (std::vector<std::string>{"pressed", "scaled", "released"}));
}

// Switched back on while pressed: the last begin is replayed through the drag path, and the next
// drag raises DragBegin again, with its own press position.
TEST_F(InputSurface, ToggleOnWhilePressedReplaysAndBeginsAgain) {
  Data press = At({100, 100}, {100, 100});
  input->OnPointerDown(&press);
  Data begin = At({100, 100}, {100, 140});
  input->OnBeginDrag(&begin);
  input->OnDrag(&begin);
  RunFrames(1);
  input->Toggle(false);
  events.clear();
  input->Toggle(true);
  // The replay passes the threshold anew and steers towards the last begin's offset.
  EXPECT_EQ(events, (std::vector<std::string>{"dragging", "drag"}));
  // With no camera turning it, the screen's vertical offset becomes world z: 140 - 100 = 40.
  EXPECT_NEAR(world.z, 40, 1e-4f);
  events.clear();
  Data next = At({300, 300}, {300, 360});
  input->OnDrag(&next);
  // Here the begin is raised inside OnDrag, ahead of the drag signals, and not a frame later as
  // for a fresh drag.
  EXPECT_EQ(events, (std::vector<std::string>{"begin@300,300", "dragging", "drag"}));
}

TEST_F(InputSurface, DirectionIsTurnedByTheCameraYawAndNotNormalised) {
  platform::GameObject& cam = platform::Scene::CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.AddComponent<platform::Camera>();
  cam.transform().SetRotation(platform::Quaternion::Euler(0, 90, 0));
  struct Case {
    Vector2 offset;
    Vector3 world;
  };
  // Screen up maps to world forward and screen right to world right before the turn. A yaw of 90
  // degrees takes forward to +x and right to -z, so (0, 10) gives (10, 0, 0) and (10, 0) gives (0,
  // 0, -10), with the length of 10 kept.
  for (Case c : {Case{{0, 10}, {10, 0, 0}}, Case{{10, 0}, {0, 0, -10}}}) {
    Data d = At({100, 100}, Vector2{100, 100} + c.offset);
    input->OnDrag(&d);
    EXPECT_NEAR(world.x, c.world.x, 1e-4f);
    EXPECT_NEAR(world.y, c.world.y, 1e-4f);
    EXPECT_NEAR(world.z, c.world.z, 1e-4f);
  }
}

}  // namespace
