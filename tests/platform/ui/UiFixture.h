#pragma once
// A clean UI world: a 720 x 1280 window (one canvas unit per pixel) and helpers to build trees.

#include "platform/input/Input.h"
#include "platform/input/PointerStream.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"
#include "support/SceneFixture.h"

namespace ui_test {

using namespace platform;
using namespace platform::ui;

// Counts the int arguments of the calls bound to it ("Tally.Add").
class Tally : public Component {
 public:
  int32_t total = 0;
};

class UiTest : public testing_support::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    UiSystem::Install();
  }
  // An image of `size` at `pos` (anchored at the parent's centre) under `parent`.
  static Image& Box(const std::string& name, Transform* parent, Vector2 size, Vector2 pos = {}) {
    return UiSystem::Create<Image>(name, parent, size, pos);
  }
  // Mouse input through the platform's pointer stream, handled at once.
  static void Press(Vector2 at) {
    PointerStream::Press(at);
    Input::RunInputPhase();
  }
  static void MoveTo(Vector2 at) {
    PointerStream::MoveTo(at);
    Input::RunInputPhase();
  }
  static void Release(Vector2 at) {
    PointerStream::Release(at);
    Input::RunInputPhase();
  }
};

}  // namespace ui_test
