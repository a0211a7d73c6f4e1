// Pointer scripts: the JSON reader's checks, each naming its step, and the timed play by the game
// clock (waits for a game time, moves spread over game seconds).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/input/PointerScript.h"
#include "platform/input/PointerStream.h"
#include "support/SceneFixture.h"

namespace {

using platform::PointerEvent;
using platform::PointerEventType;
using platform::PointerStream;

// Records each pointer event together with the game time at which it was delivered, so a test can
// check both order and timing.
class PointerScriptTest : public testing_support::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    token_ = PointerStream::OnPointer.Subscribe([this](const PointerEvent& e) {
      events.push_back({e, platform::Time::time()});
    });
  }
  void TearDown() override {
    // The handler captures this fixture, so it must be gone before the fixture is destroyed.
    PointerStream::OnPointer.Unsubscribe(token_);
    SceneTest::TearDown();
  }
  struct Seen {
    PointerEvent event;
    double time;
  };
  std::vector<Seen> events;
  platform::EventToken token_;
};

TEST(PointerScriptRead, BadScriptsNameTheirStep) {
  struct Case {
    std::string text, error;
  };
  // Each error is only a part of the full message, and steps are counted from 1. In the fourth row
  // the move starts at 1 s and lasts 2 s, so it ends at 3 s and a release at 2 s is too early.
  const std::vector<Case> cases = {
      {"[{\"at\": 1, \"down\": [1, 2]", "not readable JSON"},
      {"{\"at\": 1}", "must be a JSON array"},
      {R"([{"at": 1, "down": [10, 10]}, {"at": 0.5, "up": true}])", "step 2 (up): at 0.5 s comes before"},
      {R"([{"at": 1, "down": [10, 10]}, {"at": 1, "move": [20, 20], "over": 2}, {"at": 2, "up": true}])",
       "step 3 (up): at 2 s comes before the step before it ends (3 s)"},
      {R"([{"at": 1, "move": [10, 10]}])", "step 1 (move): a move with no press"},
      {R"([{"at": 1, "up": true}])", "step 1 (up): a release with no press"},
      {R"([{"at": 1, "down": [10, 10]}, {"at": 2, "down": [10, 10]}])", "step 2 (down): a press while"},
      {R"([{"at": 1, "down": [721, 10]}])", "step 1 (down): the point (721, 10) is off the 720 × 1280 screen"},
      {R"([{"at": 1, "down": [10, 10]}, {"at": 2, "move": [10, -1]}])", "step 2 (move): the point (10, -1) is off"},
      {R"([{"down": [10, 10]}])", "step 1 (down): needs \"at\""},
      {R"([{"at": 1, "down": [10, 10], "up": true}])", "step 1: needs exactly one of"},
      {R"([{"at": 1, "down": [10]}])", "step 1 (down): the point must be [x, y]"},
      {R"([{"at": 1, "down": [10, 10], "over": 1}])", "step 1 (down): only a move takes \"over\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    platform::PointerScriptResult r = platform::ReadPointerScript(c.text, 720, 1280);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
  }
  // The screen's edges count as inside: y = 1280 passes here, while 721 and -1 fail above. Two
  // steps may also share the same time.
  EXPECT_TRUE(platform::ReadPointerScript(R"([{"at": 0, "down": [0, 1280]}, {"at": 0, "up": true}])", 720, 1280).ok);
  platform::PointerScriptResult missing = platform::ReadPointerScriptFile("/nonexistent/script.json", 720, 1280);
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.error.find("/nonexistent/script.json"), std::string::npos);
}

TEST_F(PointerScriptTest, PlaysByTheGameClock) {
  PointerStream::SetDragThreshold(10);
  auto r = platform::ReadPointerScript(
      R"([{"at": 0.1, "down": [100, 100]}, {"at": 0.2, "move": [100, 300], "over": 0.4}, {"at": 1, "up": true}])", 720,
      1280);
  ASSERT_TRUE(r.ok) << r.error;
  r.script.Play();
  // Runs past the last step at 1 s, so the release has been delivered before the checks.
  RunFor(1.2);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front().event.type, PointerEventType::Down);
  // Events arrive on frames, and a frame is 0.02 s, so one can land up to a frame away from its
  // scripted time; the extra 0.001 absorbs rounding.
  EXPECT_NEAR(events.front().time, 0.1, 0.021);
  // The move is spread over 0.4 s: it reaches its end once 0.4 s have passed, not before.
  double reached = -1;
  int moves = 0;
  for (const Seen& s : events) {
    if (s.event.type != PointerEventType::Drag) continue;
    ++moves;
    if (reached < 0 && s.event.position.y == 300) reached = s.time;
  }
  // 0.4 s holds about 20 frames of 0.02 s. The lower bound leaves some slack but still fails if
  // the move jumps to its end in a few steps.
  EXPECT_GE(moves, 15);
  // Start 0.2 s plus 0.4 s of travel.
  EXPECT_NEAR(reached, 0.6, 0.021);
  // Releasing a drag raises Up and then EndDrag, so EndDrag is the last event.
  EXPECT_EQ(events.back().event.type, PointerEventType::EndDrag);
  EXPECT_NEAR(events.back().time, 1.0, 0.021);
  EXPECT_TRUE(platform::InputScript::Done());
}

}  // namespace
