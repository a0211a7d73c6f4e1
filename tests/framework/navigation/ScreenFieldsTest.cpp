// Screens defined apart from their bases still take every editor field of the bases from a
// scene file, whatever order the source files were initialised in.

#include <gtest/gtest.h>

#include <string>

#include "DerivedScreens.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneFile.h"
#include "support/SceneFixture.h"

namespace nav_test {
namespace {

using platform::GameObject;
using platform::Scene;
using platform::SceneFile;
using ZorbitNavigation::ContentBase;

class ScreenFieldsTest : public testing_support::SceneTest {};

// The scene: a close button and one screen of `type` that sets its own field `own` and every
// base field it has.
std::string SceneText(const std::string& type, const std::string& own, bool closeButton) {
  std::string fields = "\"" + own + "\": 7, \"OpeningAudioClip\": \"pop\", \"ClosingAudioClip\": \"swoosh\"";
  if (closeButton) fields += R"(, "CloseButton": {"ref": "close"}, "_closeButtonElements": [{"ref": "glow"}])";
  return R"({"objects": [
    {"id": "close", "name": "Close", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
    {"id": "glow", "name": "Glow"},
    {"name": "Screen", "components": [{"type": ")" +
         type + R"(", "fields": {)" + fields + "}}]}]}";
}

TEST_F(ScreenFieldsTest, DerivedScreensReadTheFieldsOfTheirBases) {
  struct Case {
    const char* type;
    const char* own;
    bool closeButton;
  };
  for (const Case& c : {Case{"ShopPopup", "Price", true}, Case{"HintOverlay", "Hint", true},
                        Case{"StatsPanel", "Rows", false}}) {
    SCOPED_TRACE(c.type);
    ResetWorld();
    auto result = SceneFile::LoadSceneText(SceneText(c.type, c.own, c.closeButton), "screens.json");
    ASSERT_TRUE(result.ok) << result.error;
    GameObject* screen = Scene::Find("Screen");
    ASSERT_NE(screen, nullptr);
    auto* view = screen->GetComponent<ContentBase>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->OpeningAudioClip, "pop");
    EXPECT_EQ(view->ClosingAudioClip, "swoosh");
    GameObject* close = Scene::Find("Close");
    GameObject* glow = Scene::Find("Glow");
    if (auto* p = dynamic_cast<ShopPopup*>(view)) {
      EXPECT_EQ(p->Price, 7);
      EXPECT_EQ(&p->CloseButton.Get()->gameObject(), close);
      ASSERT_EQ(p->_closeButtonElements.size(), 1u);
      EXPECT_EQ(p->_closeButtonElements[0].Get(), glow);
    } else if (auto* o = dynamic_cast<HintOverlay*>(view)) {
      EXPECT_EQ(o->Hint, 7);
      EXPECT_EQ(&o->CloseButton.Get()->gameObject(), close);
      ASSERT_EQ(o->_closeButtonElements.size(), 1u);
      EXPECT_EQ(o->_closeButtonElements[0].Get(), glow);
    } else {
      auto* panel = dynamic_cast<StatsPanel*>(view);
      ASSERT_NE(panel, nullptr);
      EXPECT_EQ(panel->Rows, 7);
    }
    // A copy of the screen carries the base fields too.
    GameObject* copy = Scene::Instantiate(*screen);
    EXPECT_EQ(copy->GetComponent<ContentBase>()->ClosingAudioClip, "swoosh");
  }
}

}  // namespace
}  // namespace nav_test
