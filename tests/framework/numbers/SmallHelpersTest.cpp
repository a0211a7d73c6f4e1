/*
 * Exercises small helpers that live in a scene: an animated number text, a gradient colour tween,
 * a component that publishes its position to shaders and a reminder component. Scene fixtures
 * supply the world and step time by hand, so a test starts something, runs a known number of
 * frames or seconds and then reads the written texts, colours, shader values or log. The colour
 * alpha check needs no scene and is a plain test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/numbers/ColorExtensions.h"
#include "framework/numbers/ObjectPieceHelper.h"
#include "framework/numbers/PlayerMove.h"
#include "framework/numbers/ScientificNumberAnimator.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/ShaderProperties.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/SceneFixture.h"

using Plix::FloatingPoint::ScientificFloat;
using Plix::FloatingPoint::ScientificNumberAnimator;

namespace {

class AnimatorTest : public testing_support::SceneTest {
 protected:
  void SetUp() override {
    // The base set-up has to run first, because the host object is created in the scene it
    // prepares.
    SceneTest::SetUp();
    host_ = platform::Scene::CreateObject("MoneyText").AddComponent<platform::Component>();
  }
  ScientificNumberAnimator::TextSetter Writer() {
    // The callback appends to the fixture, so texts_ keeps the full order of writes and its size
    // tells how many were made. It holds the fixture pointer and must not outlive the test.
    return [this](const std::string& text) { texts_.push_back(text); };
  }
  platform::Component* host_ = nullptr;
  std::vector<std::string> texts_;
};

TEST_F(AnimatorTest, WritesAtOnceThenCountsToTheTargetOverGameTime) {
  ScientificNumberAnimator animator(*host_, Writer(), ScientificFloat(1.5f, 3));
  EXPECT_EQ(texts_, std::vector<std::string>{"1.5k"});
  int completions = 0;
  animator.UpdateValue(ScientificFloat(2.5f, 3), 0.1f, [&] { ++completions; });
  RunFrames(2);
  // One write from construction and one for each of the two frames. A frame is 0.02 s, so the
  // value stands at 1500 + 0.4 * 1000 = 1900.
  EXPECT_EQ(texts_.size(), 3u);
  EXPECT_EQ(texts_.back(), "1.9k");  // 40 % of the way after 0.04 s of 0.1 s
  RunFrames(3);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(animator.GetValue(), ScientificFloat(2.5f, 3));
  EXPECT_EQ(texts_.back(), "2.5k");
  // Further frames after the end must not call the completion handler again.
  RunFrames(5);
  EXPECT_EQ(completions, 1);

  platform::Time::SetTimeScale(0);
  animator.UpdateValue(ScientificFloat(5, 3), 0.1f);
  RunFrames(20);
  EXPECT_EQ(animator.GetValue(), ScientificFloat(2.5f, 3));  // game time stands still
}

TEST_F(AnimatorTest, AReplacedCountUpCompletesWithTheNextOne) {
  ScientificNumberAnimator animator(*host_, Writer(), ScientificFloat(1, 3));
  std::vector<std::string> done;
  animator.UpdateValue(ScientificFloat(9, 3), 1.0f, [&] { done.push_back("first"); });
  RunFrames(2);
  // Starting a new count-up replaces the running one but does not drop its handler: "first" is
  // still called, ahead of "second", although 9E+3 was never reached.
  animator.UpdateValue(ScientificFloat(3, 3), 0.04f, [&] { done.push_back("second"); });
  RunFrames(5);
  EXPECT_EQ(done, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(animator.GetValue(), ScientificFloat(3, 3));
  animator.Dispose();
  EXPECT_EQ(done.size(), 2u);  // both handlers were one-shot
}

TEST_F(AnimatorTest, FormatterAndLifetimes) {
  {
    ScientificNumberAnimator animator(*host_, Writer(), ScientificFloat(1.234f, 2),
                                      [](const ScientificFloat& v) { return v.ToString(); });
    EXPECT_EQ(texts_.back(), "1.234E+2");
    // An empty formatter restores the default short form and rewrites the text at once, without a
    // frame: 123.4 becomes "123".
    animator.SetFormat({});
    EXPECT_EQ(texts_.back(), "123");
    animator.UpdateValue(ScientificFloat(5, 2), 1.0f);
  }
  RunFrames(3);  // the animator went first: its routine went with it
  ScientificNumberAnimator animator(*host_, Writer(), ScientificFloat(1, 0));
  animator.UpdateValue(ScientificFloat(5, 0), 1.0f);
  platform::Scene::Destroy(&host_->gameObject());
  RunFrames(3);  // the host went first: the routine stopped with it
  // The count is taken after the frames that follow the destruction, so a write made while the
  // host was being removed does not matter; only later ones would fail the test.
  size_t written = texts_.size();
  RunFrames(3);
  EXPECT_EQ(texts_.size(), written);
}

TEST_F(AnimatorTest, WritesIntoAUiText) {
  auto& label = platform::ui::UiSystem::Create<platform::ui::Text>("Coins", nullptr);
  ScientificNumberAnimator animator(label, ScientificFloat(1.23456f, 4));
  EXPECT_EQ(label.text, "12.35k");
  // With a duration of zero the target is written within the call itself; no frame runs before the
  // check.
  animator.UpdateValue(ScientificFloat(2, 4), 0.0f);
  EXPECT_EQ(label.text, "20k");
}

class ColorTweenTest : public testing_support::SceneTest {
 protected:
  void ExpectColor(platform::Color want, const char* when) {
    // The tolerance absorbs the error of stepping in 0.05 s slices and of float blending. Alpha is
    // not compared.
    EXPECT_NEAR(text_->color.r, want.r, 0.03f) << when;
    EXPECT_NEAR(text_->color.g, want.g, 0.03f) << when;
    EXPECT_NEAR(text_->color.b, want.b, 0.03f) << when;
  }
  void SetUp() override {
    SceneTest::SetUp();
    text_ = &platform::ui::UiSystem::Create<platform::ui::Text>("Title", nullptr);
  }
  platform::ui::Text* text_ = nullptr;
};

TEST_F(ColorTweenTest, GradientKeysBecomeLinearTweensInKeyOrder) {
  using platform::Color;
  platform::Gradient gradient;
  // The key at time 0 is applied immediately and the other two become tweens of 0.5 s each. A
  // quarter of a second in, red to green is half done, which gives (0.5, 0.5, 0).
  gradient.colorKeys = {{Color::red(), 0.0f}, {Color::green(), 0.5f}, {Color::blue(), 1.0f}};
  text_->color = Color::white();
  Game::Scripts::Helpers::ColorExtensions::DOGradientColor(*text_, gradient, 1.0f);
  ExpectColor(Color::red(), "at once");
  EXPECT_TRUE(platform::Tweens::IsTweening(*text_));
  RunFor(0.25, 0.05);
  ExpectColor({0.5f, 0.5f, 0}, "a quarter in");
  RunFor(0.25, 0.05);
  ExpectColor(Color::green(), "half way");
  RunFor(0.25, 0.05);
  ExpectColor({0, 0.5f, 0.5f}, "three quarters in");
  // Slightly more than the remaining 0.25 s, so rounding in the steps cannot leave the last tween
  // unfinished.
  RunFor(0.3, 0.05);
  ExpectColor(Color::blue(), "at the end");
  EXPECT_FALSE(platform::Tweens::IsTweening(*text_));
}

TEST_F(ColorTweenTest, AFirstKeyAfterTimeZeroIsTweenedToAndTheLastKeyTakesWhatRemains) {
  using platform::Color;
  platform::Gradient gradient;
  // Black turns red during the first 0.2 s. The last key's own time of 0.6 does not end its tween:
  // it stretches over the remaining 0.8 s, so 0.4 s later the colour is half red and half blue.
  gradient.colorKeys = {{Color::red(), 0.2f}, {Color::blue(), 0.6f}};
  text_->color = Color::black();
  Game::Scripts::Helpers::ColorExtensions::DOGradientColor(*text_, gradient, 1.0f);
  ExpectColor(Color::black(), "at once");
  RunFor(0.2, 0.05);
  ExpectColor(Color::red(), "after the first key's share");
  RunFor(0.4, 0.05);
  ExpectColor({0.5f, 0, 0.5f}, "half of the remaining 0.8 s");
  RunFor(0.45, 0.05);
  ExpectColor(Color::blue(), "at the end");
}

class PlayerMoveTest : public testing_support::SceneTest {};

TEST_F(PlayerMoveTest, PublishesItsPositionToTheGrassShader) {
  platform::GameObject& queen = platform::Scene::CreateObject("QueenAnt");
  queen.AddComponent<Game::Scripts::Helpers::PlayerMove>();
  queen.transform().SetPosition({1, 2, 3});
  // The position reaches the shader during a frame, not when the transform is set, so one frame
  // must pass after each move. The fourth component is 0.
  RunFrames(1);
  EXPECT_EQ(platform::Shader::GetGlobalVector("_PositionMoving"), (platform::Vector4{1, 2, 3, 0}));
  queen.transform().SetPosition({-4, 0, 8});
  RunFrames(1);
  EXPECT_EQ(platform::Shader::GetGlobalVector("_PositionMoving"), (platform::Vector4{-4, 0, 8, 0}));
  // Global shader values belong to the process and not to the scene, so they are cleared here to
  // keep them from later tests.
  platform::Shader::ClearGlobals();
}

TEST(SmallHelpersTest, ColourAlphaIsReplaced) {
  platform::Color c = Game::Scripts::Helpers::ColorExtensions::Alpha({0.1f, 0.2f, 0.3f, 1.0f}, 0.25f);
  EXPECT_EQ(c, (platform::Color{0.1f, 0.2f, 0.3f, 0.25f}));
}

class ObjectPieceHelperTest : public testing_support::SceneTest {};

TEST_F(ObjectPieceHelperTest, RemindsBeforeItsFirstFrameAndRemovesItself) {
  // Capturing starts before the component is added, so the reminder is caught whether it is logged
  // on adding or during the first frame.
  platform::LogCapture log;
  platform::GameObject& piece = platform::Scene::CreateObject("Piece");
  auto* helper = piece.AddComponent<Game::Scripts::Helpers::ObjectPieceHelper>();
  RunFrames(1);
  EXPECT_EQ(log.Texts(platform::LogChannel::Error),
            std::vector<std::string>{"If you dont need ObjectPieceHelper you have to delete that."});
  helper->RemoveHelper();
  // The component is gone as soon as the call returns, with no frame in between, while the object
  // that carried it remains usable.
  EXPECT_EQ(piece.GetComponent<Game::Scripts::Helpers::ObjectPieceHelper>(), nullptr);
}

}  // namespace
