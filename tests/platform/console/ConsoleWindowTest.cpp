// The developer console's window in a real window (Mesa's software OpenGL under Xvfb,
// scripts/checks/console-window): while F1 shows it, presses over it stay out of the game's
// pointer stream; presses beside it, and every press once it is hidden again, reach the game.

#include <gtest/gtest.h>

#include <string>

#include "platform/console/Console.h"
#include "platform/console/ConsoleWindow.h"
#include "platform/input/Input.h"
#include "platform/input/PointerStream.h"
#include "platform/input/Screen.h"
#include "support/WindowFixture.h"

namespace {

using namespace platform;

class ConsoleWindowTest : public testing_support::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Input::SetDeveloperMode(true);
    Console::AddAction("Nothing", {}, [] {});
    ConsoleWindow::Install();
    // Hovers of the display's own pointer aside.
    token_ = PointerStream::OnPointer.Subscribe([this](const PointerEvent& e) {
      if (e.type != PointerEventType::Move) seen_ += std::string(seen_.empty() ? "" : " ") + ToString(e.type);
    });
  }
  void TearDown() override {
    PointerStream::OnPointer.Unsubscribe(token_);
    if (ConsoleWindow::visible()) PressF1();
    Input::SetDeveloperMode(false);
    Console::Reset();
    WindowTest::TearDown();
  }
  void PressF1() {
    Input::InjectKey(KeyCode::F1, true);
    RunFrames(1);
    Input::InjectKey(KeyCode::F1, false);
    RunFrames(2);
  }
  // What the game saw of a press at `from` moved to `to` and released there.
  std::string Press(Vector2 from, Vector2 to) {
    seen_.clear();
    PointerStream::Press(from);
    RunFrames(1);
    PointerStream::MoveTo(to);
    RunFrames(1);
    PointerStream::Release(to);
    RunFrames(1);
    return seen_;
  }

  std::string seen_;
  EventToken token_;
};

TEST_F(ConsoleWindowTest, PressesOverTheShownWindowStayOutOfTheGamesPointerStream) {
  // The window opens in the top-left corner; the bottom-right corner stays the game's.
  const Vector2 over{40, static_cast<float>(Screen::height()) - 40};
  const Vector2 beside{static_cast<float>(Screen::width()) - 20, 20};
  EXPECT_EQ(Press(over, over), "Down Up") << "hidden, the window takes nothing";

  PressF1();
  ASSERT_TRUE(ConsoleWindow::visible());
  EXPECT_TRUE(ConsoleWindow::TakesPress(over));
  EXPECT_FALSE(ConsoleWindow::TakesPress(beside));
  EXPECT_EQ(Press(over, over), "");
  EXPECT_EQ(Press(over, beside), "") << "dragged out, still the window's";
  EXPECT_EQ(Press(beside, beside), "Down Up");
  EXPECT_EQ(Press(beside, over), "Down BeginDrag Drag Up EndDrag") << "the game's press keeps its course";

  PressF1();
  ASSERT_FALSE(ConsoleWindow::visible());
  EXPECT_EQ(Press(over, over), "Down Up");
}

}  // namespace
