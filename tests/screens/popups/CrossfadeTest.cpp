// The full-screen fade: covering and uncovering on real time, an uncovering that takes its share
// of the full time after a partial cover, a new fade completing the running one, and the main
// scene's fade fast enough to cover before a new level starts and drawn above every other canvas.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/log/SingletonBehaviour.h"
#include "game/GameContent.h"
#include "game/flow/GameLayers.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFile.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "screens/popups/CrossfadeBehaviour.h"
#include "support/SceneFixture.h"

namespace {

using Game::Scripts::Behaviours::Transitions::CrossfadeBehaviour;

class CrossfadeTest : public testing_support::SceneTest {
 protected:
  void TearDown() override {
    platform::Time::SetTimeScale(1);
    SceneTest::TearDown();
  }
  // A fade of 0.4 s in and 0.8 s out over an opaque red image; the game clock stands still, so
  // only real time can move it.
  CrossfadeBehaviour* Fade() {
    platform::GameObject& o = platform::Scene::CreateObject("Crossfade");
    o.AddComponent<platform::ui::RectTransform>();
    image = o.AddComponent<platform::ui::Image>();
    image->color = platform::Color(1, 0, 0, 1);
    auto* fade = o.AddComponent<CrossfadeBehaviour>();
    fade->CrossfadeIn = 0.4f;
    fade->CrossfadeOut = 0.8f;
    platform::Time::SetTimeScale(0);
    return fade;
  }
  // Seconds until the flag turns true, stepping 10 ms frames.
  double SecondsUntil(const bool& flag, double limit = 3) {
    double t = 0;
    while (!flag && t < limit) {
      RunFrames(1, 0.01);
      t += 0.01;
    }
    return t;
  }
  platform::ui::Image* image = nullptr;
};

TEST_F(CrossfadeTest, CoversOnRealTimeThenUncoversAndHides) {
  CrossfadeBehaviour* fade = Fade();
  EXPECT_FALSE(fade->gameObject().activeSelf()) << "hidden until the first fade";
  bool covered = false;
  fade->BeginTransition([&] { covered = true; });
  EXPECT_TRUE(fade->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(image->color.a, 0.0f) << "starts from transparent";
  EXPECT_NEAR(SecondsUntil(covered), 0.4, 0.021);
  EXPECT_FLOAT_EQ(image->color.a, 1.0f);
  EXPECT_FLOAT_EQ(image->color.r, 1.0f) << "keeps the scene colour";
  EXPECT_TRUE(fade->gameObject().activeSelf());

  bool uncovered = false;
  fade->EndTransition([&] { uncovered = true; });
  EXPECT_NEAR(SecondsUntil(uncovered), 0.8, 0.021);
  EXPECT_FLOAT_EQ(image->color.a, 0.0f);
  EXPECT_FALSE(fade->gameObject().activeSelf());
}

TEST_F(CrossfadeTest, UncoveringAfterHalfACoverTakesHalfTheTime) {
  CrossfadeBehaviour* fade = Fade();
  bool covered = false;
  fade->BeginTransition([&] { covered = true; });
  RunFrames(20, 0.01);  // 0.2 s of real time: half covered
  ASSERT_FALSE(covered);
  EXPECT_NEAR(image->color.a, 0.5f, 0.03f);
  // The cut-short cover completes (its callback runs); uncovering takes half of CrossfadeOut.
  bool uncovered = false;
  fade->EndTransition([&] { uncovered = true; });
  EXPECT_TRUE(covered);
  EXPECT_NEAR(SecondsUntil(uncovered), 0.4, 0.031);
  EXPECT_FALSE(fade->gameObject().activeSelf());
}

TEST_F(CrossfadeTest, SecondBeginCompletesTheFirstAndStartsFromTransparent) {
  CrossfadeBehaviour* fade = Fade();
  std::vector<std::string> calls;
  platform::LogCapture log;
  fade->BeginTransition([&] { calls.push_back("first"); });
  RunFrames(10, 0.01);  // 0.1 s of real time
  fade->BeginTransition([&] { calls.push_back("second"); });
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
  EXPECT_FLOAT_EQ(image->color.a, 0.0f);
  bool dummy = false;
  SecondsUntil(dummy, 0.3);
  EXPECT_EQ(calls, std::vector<std::string>{"first"}) << "a full 0.4 s again";
  SecondsUntil(dummy, 0.11);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  int begins = 0;
  for (const auto& line : log.Lines()) begins += line.text == "Begin TRANSITION";
  EXPECT_EQ(begins, 2);
}

TEST_F(CrossfadeTest, MainSceneFadeCoversInUnderASecondAboveEveryCanvas) {
  Game::RegisterContent();
  ASSERT_TRUE(Game::Scripts::Controllers::GameLayers::Load());
  auto result = platform::SceneFile::LoadScene(platform::AssetsDir() + "/scenes/main.json");
  ASSERT_TRUE(result.ok) << result.error;
  auto fades = platform::Scene::FindObjectsOfType<CrossfadeBehaviour>(true);
  ASSERT_EQ(fades.size(), 1u);
  CrossfadeBehaviour* fade = fades.front();
  // The new level starts 1 s of game time after the old one completed; the arrival is
  // subscribed once covered, so covering must end first.
  EXPECT_GT(fade->CrossfadeIn, 0.0f);
  EXPECT_LT(fade->CrossfadeIn, 1.0f);
  EXPECT_FLOAT_EQ(fade->CrossfadeIn, 0.4f);
  EXPECT_FLOAT_EQ(fade->CrossfadeOut, 0.4f);
  auto* image = fade->GetComponent<platform::ui::Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_FLOAT_EQ(image->color.a, 1.0f) << "opaque when covered";
  auto* canvas = fade->GetComponent<platform::ui::Canvas>();
  ASSERT_NE(canvas, nullptr);
  for (auto* other : platform::Scene::FindObjectsOfType<platform::ui::Canvas>(true)) {
    if (other != canvas) {
      EXPECT_GT(canvas->sortingOrder, other->sortingOrder) << other->gameObject().name();
    }
  }
  // The template screens (overlays such as "NoInternetOverlay") make their canvas at run time.
  RunFrames(2);
  for (auto* other : platform::Scene::FindObjectsOfType<platform::ui::Canvas>(true)) {
    if (other != canvas) {
      EXPECT_GT(canvas->sortingOrder, other->sortingOrder) << other->gameObject().name();
    }
  }
}

}  // namespace
