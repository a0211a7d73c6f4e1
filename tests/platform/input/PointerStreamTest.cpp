// The pointer stream and window events from injected SDL events (no window: positions map
// one to one onto the 720 × 1280 screen, y flipped to point up).

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/PointerStream.h"
#include "platform/input/Screen.h"
#include "platform/loop/Loop.h"
#include "platform/scene/Scene.h"
#include "support/SceneFixture.h"

namespace {

using namespace platform;

struct AppWatcher : Component {
  std::vector<std::string> calls;
  void OnApplicationPause(bool p) override { calls.push_back(p ? "pause" : "resume"); }
  void OnApplicationFocus(bool f) override { calls.push_back(f ? "focus" : "blur"); }
};

class PointerStreamTest : public testing_support::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    token_ = PointerStream::OnPointer.Subscribe([this](const PointerEvent& e) { events_.push_back(e); });
  }
  void TearDown() override {
    PointerStream::SetPressCapture({});
    PointerStream::OnPointer.Unsubscribe(token_);
    SceneTest::TearDown();
  }

  static SDL_Event Button(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event Motion(int x, int y, bool held = true) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = held ? SDL_BUTTON_LMASK : 0;
    return e;
  }
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  }
  void Feed(std::initializer_list<SDL_Event> events) {
    for (const SDL_Event& e : events) EXPECT_TRUE(Input::ProcessEvent(e));
    RunFrames(1);
  }
  std::string Types() const {
    std::string out;
    for (const PointerEvent& e : events_) out += std::string(out.empty() ? "" : " ") + ToString(e.type);
    return out;
  }

  std::vector<PointerEvent> events_;
  EventToken token_;
};

TEST_F(PointerStreamTest, ATapIsDownAndUpWithNoDrag) {
  // A wobble within the threshold is no drag.
  Feed({Button(true, 100, 200), Motion(104, 203), Button(false, 104, 203)});
  EXPECT_EQ(Types(), "Down Up");
  EXPECT_EQ(events_[0].position, (Vector2{100, 1080}));  // y up from the bottom
  EXPECT_EQ(events_[1].pressPosition, (Vector2{100, 1080}));
  EXPECT_FALSE(events_[1].cancelled);
  EXPECT_FALSE(PointerStream::IsPressed());
}

TEST_F(PointerStreamTest, ADragPastTheThresholdBeginsWhereItPassesAndKeepsThePressPosition) {
  Feed({Button(true, 100, 200)});
  Feed({Motion(100, 195)});  // 5 px: not yet
  EXPECT_EQ(Types(), "Down");
  Feed({Motion(100, 180), Motion(100, 150)});
  Feed({Button(false, 100, 150)});
  EXPECT_EQ(Types(), "Down BeginDrag Drag Drag Up EndDrag");
  const PointerEvent& begin = events_[1];
  EXPECT_EQ(begin.position, (Vector2{100, 1100}));
  EXPECT_EQ(begin.pressPosition, (Vector2{100, 1080}));
  EXPECT_EQ(begin.delta, (Vector2{0, 15}));  // since the previous move, 5 px up
  EXPECT_EQ(events_[3].delta, (Vector2{0, 30}));
  EXPECT_TRUE(events_[4].dragging);
}

TEST_F(PointerStreamTest, AReleaseOutsideTheWindowStillEndsThePress) {
  // The release is reported outside (SDL captures the mouse while a button is down) ...
  Feed({Button(true, 700, 100), Motion(760, 100), Button(false, 900, -40)});
  EXPECT_EQ(Types(), "Down BeginDrag Drag Drag Up EndDrag");
  EXPECT_EQ(events_[4].position, (Vector2{900, 1320}));
  EXPECT_FALSE(PointerStream::IsPressed());

  // ... or never seen: the next motion without the button is the up, where the press was last
  // seen, and then a plain move.
  events_.clear();
  Feed({Button(true, 10, 10), Motion(700, 10, false)});
  EXPECT_EQ(Types(), "Down Up Move");
  EXPECT_EQ(events_[1].position, (Vector2{10, 1270}));
  EXPECT_FALSE(PointerStream::IsPressed());
}

TEST_F(PointerStreamTest, FocusLossAndMinimiseEndThePressThenChangeTheApplication) {
  auto* watcher = Scene::CreateObject("Watcher").AddComponent<AppWatcher>();
  Feed({Button(true, 300, 300), Motion(300, 400)});
  Feed({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
  EXPECT_EQ(Types(), "Down BeginDrag Drag Up EndDrag");
  EXPECT_TRUE(events_[3].cancelled);
  EXPECT_EQ(events_[3].position, (Vector2{300, 880}));  // where it was last
  EXPECT_FALSE(Application::isFocused());
  // A late release after the cancelled up raises nothing more.
  Feed({Button(false, 300, 400)});
  EXPECT_EQ(events_.size(), 5u);

  Feed({WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), Button(true, 50, 50), WindowEvent(SDL_WINDOWEVENT_MINIMIZED)});
  EXPECT_EQ(events_.back().type, PointerEventType::Up);
  EXPECT_TRUE(Application::isPaused());
  Feed({WindowEvent(SDL_WINDOWEVENT_RESTORED)});
  EXPECT_FALSE(Application::isPaused());
  EXPECT_EQ(watcher->calls, (std::vector<std::string>{"blur", "focus", "pause", "resume"}));

  Feed({WindowEvent(SDL_WINDOWEVENT_CLOSE)});
  EXPECT_TRUE(Loop::QuitRequested());
}

TEST_F(PointerStreamTest, TouchFollowsTheScreenAndExtraFingersWaitWithMultiTouchOff) {
  Input::SetMultiTouchEnabled(false);
  Feed({Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 88, 0.1f, 0.1f),
        Finger(SDL_FINGERMOTION, 88, 0.9f, 0.9f), Finger(SDL_FINGERUP, 88, 0.9f, 0.9f),
        Finger(SDL_FINGERUP, 77, 0.5f, 0.25f)});
  EXPECT_EQ(Types(), "Down Up");
  EXPECT_EQ(events_[0].position, (Vector2{360, 960}));
  EXPECT_EQ(events_[0].pointerId, 0);

  events_.clear();
  Input::SetMultiTouchEnabled(true);
  Feed({Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 6, 0.2f, 0.2f)});
  ASSERT_EQ(events_.size(), 2u);
  EXPECT_EQ(events_[1].pointerId, 1);
  // A mouse event that SDL made up from a touch is not a second pointer.
  SDL_Event synthetic = Button(true, 1, 1);
  synthetic.button.which = SDL_TOUCH_MOUSEID;
  EXPECT_FALSE(Input::ProcessEvent(synthetic));
}

// An overlay on the left strip takes the presses that start there: none of their events reach
// the stream, even when the mouse's up goes unseen; a press that starts beside it keeps its
// whole course over it.
TEST_F(PointerStreamTest, PressesAnOverlayTakesRaiseNothing) {
  PointerStream::SetPressCapture([](Vector2 p) { return p.x < 100; });
  Feed({Button(true, 50, 200), Motion(50, 100), Motion(300, 100), Button(false, 300, 100)});
  EXPECT_EQ(Types(), "");
  EXPECT_FALSE(PointerStream::IsPressed());
  Feed({Button(true, 300, 200), Motion(50, 200), Button(false, 50, 200)});
  EXPECT_EQ(Types(), "Down BeginDrag Drag Up EndDrag");

  events_.clear();
  Feed({Button(true, 50, 10), Motion(300, 10, false), Motion(310, 10, false)});
  EXPECT_EQ(Types(), "Move Move") << "an unseen up of a taken press leaves plain hovers";
  events_.clear();
  Input::SetMultiTouchEnabled(false);
  Feed({Finger(SDL_FINGERDOWN, 7, 0.05f, 0.5f), Finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f),
        Finger(SDL_FINGERUP, 8, 0.5f, 0.5f), Finger(SDL_FINGERUP, 7, 0.05f, 0.5f)});
  EXPECT_EQ(Types(), "Down Up") << "a taken finger holds back no other";
  EXPECT_EQ(events_[0].pointerId, 1);
  Input::SetMultiTouchEnabled(true);
}

TEST_F(PointerStreamTest, KeysReachTheGameOnlyInDeveloperMode) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_u;
  Feed({key});
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::U));
  EXPECT_FALSE(Input::GetKey(KeyCode::U));

  Input::SetDeveloperMode(true);
  Feed({key});
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::U));
  EXPECT_TRUE(Input::GetKey(KeyCode::U));
  RunFrames(1);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::U));  // down for one frame, then held
  EXPECT_TRUE(Input::GetKey(KeyCode::U));
  key.type = SDL_KEYUP;
  Feed({key});
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::U));
  EXPECT_FALSE(Input::GetKey(KeyCode::U));
}

TEST_F(PointerStreamTest, ScriptedDragPlaysOneStepPerFrame) {
  InputScript script;
  script.Press({360, 300}).DragTo({360, 500}, 4).Release();
  script.Play();
  RunFrames(1);
  EXPECT_EQ(Types(), "Down");
  RunFrames(5);
  EXPECT_TRUE(InputScript::Done());
  EXPECT_EQ(Types(), "Down BeginDrag Drag Drag Drag Drag Up EndDrag");
  EXPECT_EQ(events_.back().position, (Vector2{360, 500}));
  EXPECT_EQ(events_.back().pressPosition, (Vector2{360, 300}));
}

}  // namespace
