#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "support/SceneFixture.h"

namespace {

using platform::Ease;
using platform::LoopType;
using platform::Tween;
using platform::Tweens;

class TweenTest : public testing_support::SceneTest {
 protected:
  float value = 0;
  std::vector<std::string> calls;

  Tween Linear(float end, float duration) {
    return Tweens::To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration)
        .SetEase(Ease::Linear);
  }
  Tween Recorded(Tween t, const std::string& name) {
    return t.OnStart([this, name] { calls.push_back(name + ":start"); })
        .OnStepComplete([this, name] { calls.push_back(name + ":step"); })
        .OnComplete([this, name] { calls.push_back(name + ":complete"); })
        .OnKill([this, name] { calls.push_back(name + ":kill"); });
  }
  // Frames of 0.1 s.
  void Frames(int n) { RunFrames(n, 0.1); }
};

TEST_F(TweenTest, AdvancesByFrameDeltaAndCompletesOnce) {
  Tween t = Recorded(Linear(10, 1), "t");
  Frames(1);
  EXPECT_NEAR(value, 1, 1e-4);
  Frames(4);
  EXPECT_NEAR(value, 5, 1e-4);
  EXPECT_TRUE(t.IsPlaying());
  Frames(6);
  EXPECT_FLOAT_EQ(value, 10);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(calls, (std::vector<std::string>{"t:start", "t:step", "t:complete", "t:kill"}));
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, StartValueIsReadAfterTheDelay) {
  Linear(10, 1).SetDelay(0.5f);
  Frames(3);
  EXPECT_EQ(value, 0);  // still waiting
  value = 4;            // changed while the tween waits
  Frames(3);            // 0.1 s into the tween
  EXPECT_NEAR(value, 4.6f, 1e-4);
}

TEST_F(TweenTest, LoopsRestartYoyoIncrementalAndEndless) {
  struct Case {
    LoopType type;
    int32_t loops;
    float at15, atEnd;
  };
  for (const Case& c : {Case{LoopType::Restart, 2, 5, 10}, Case{LoopType::Yoyo, 2, 5, 0},
                        Case{LoopType::Yoyo, 3, 5, 10}, Case{LoopType::Incremental, 2, 15, 20}}) {
    ResetWorld();
    value = 0;
    int steps = 0;
    Tween t = Linear(10, 1).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
    Frames(15);
    EXPECT_NEAR(value, c.at15, 1e-3) << static_cast<int>(c.type) << " x" << c.loops;
    Frames(20);
    EXPECT_NEAR(value, c.atEnd, 1e-3) << static_cast<int>(c.type) << " x" << c.loops;
    EXPECT_EQ(steps, c.loops);
    EXPECT_FALSE(t.IsActive());
  }
  ResetWorld();
  value = 0;
  int steps = 0;
  Tween endless = Linear(10, 1).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
  Frames(105);
  EXPECT_TRUE(endless.IsActive());
  EXPECT_EQ(steps, 10);
  EXPECT_NEAR(value, 5, 1e-3);
}

TEST_F(TweenTest, ZeroDurationCompletesAtFirstUpdateWithEndValue) {
  Tween t = Recorded(Linear(7, 0), "z");
  EXPECT_EQ(value, 0);  // nothing happens inside the creating call
  Frames(1);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(calls, (std::vector<std::string>{"z:start", "z:step", "z:complete", "z:kill"}));
}

TEST_F(TweenTest, KillSkipsCompletionKillTrueAndCompleteRunIt) {
  Tween a = Recorded(Linear(10, 1), "a");
  Frames(2);
  a.Kill();
  Frames(20);
  EXPECT_NEAR(value, 2, 1e-4);  // frozen where it was killed
  EXPECT_EQ(calls, (std::vector<std::string>{"a:start", "a:kill"}));

  calls.clear();
  Tween b = Recorded(Linear(10, 1), "b");
  Frames(2);
  b.Kill(true);
  EXPECT_FLOAT_EQ(value, 10);
  EXPECT_EQ(calls, (std::vector<std::string>{"b:start", "b:step", "b:complete", "b:kill"}));
}

TEST_F(TweenTest, KillAndCompleteByTarget) {
  auto& go = platform::Scene::CreateObject("box");
  auto& other = platform::Scene::CreateObject("other");
  Tween a = Recorded(Linear(10, 1).SetTarget(go.transform()), "a");
  Tween b = Recorded(Tweens::To<float>([] { return 0.0f; }, [](float) {}, 1, 1).SetTarget(other.transform()), "b");
  Frames(1);
  EXPECT_TRUE(Tweens::IsTweening(go.transform()));
  EXPECT_EQ(Tweens::Kill(go.transform()), 1);
  EXPECT_FALSE(a.IsActive());
  EXPECT_TRUE(b.IsActive());
  EXPECT_EQ(Tweens::Complete(other.transform()), 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:start", "b:start", "a:kill", "b:step", "b:complete", "b:kill"}));
  EXPECT_EQ(Tweens::Kill(go.transform()), 0);
}

TEST_F(TweenTest, DestroyedTargetDiesQuietly) {
  auto& go = platform::Scene::CreateObject("piece");
  int updates = 0;
  Tween t = Recorded(platform::TweenScale(go.transform(), 0.0f, 1), "s").OnUpdate([&] { ++updates; });
  Frames(2);
  platform::Scene::Destroy(&go);
  Frames(1);  // destruction is deferred to the end of this frame: the tween still runs in it
  int before = updates;
  Frames(20);
  EXPECT_EQ(updates, before);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(calls, (std::vector<std::string>{"s:start"}));  // no completion, no kill callback
}

TEST_F(TweenTest, RealTimeTweensRunUnderTimeScaleZeroGameTimeOnesFreeze) {
  platform::Time::SetTimeScale(0);
  float game = 0;
  Tweens::To<float>([&] { return game; }, [&](float v) { game = v; }, 1, 0.3f);
  Tween real = Linear(10, 0.3f).SetUpdate(true);
  bool called = false;
  Tweens::DelayedCall(0.25f, [&] { called = true; });  // real time by default
  bool gameCall = false;
  Tweens::DelayedCall(0.25f, [&] { gameCall = true; }, false);
  Frames(2);
  EXPECT_FALSE(called);
  Frames(2);
  EXPECT_TRUE(called);
  EXPECT_FLOAT_EQ(value, 10);
  EXPECT_FALSE(real.IsActive());
  EXPECT_EQ(game, 0);
  EXPECT_FALSE(gameCall);
}

TEST_F(TweenTest, LaterTweenOnOnePropertyWinsAndInactiveObjectsStillTween) {
  auto& go = platform::Scene::CreateObject("hidden");
  go.SetActive(false);
  Linear(10, 1).SetTarget(go);
  Linear(-10, 1).SetTarget(go);
  // The second reads its start after the first wrote 1, and writes last in every frame.
  Frames(5);
  EXPECT_NEAR(value, 1 - 11 * 0.5f, 1e-3);
}

TEST_F(TweenTest, SequenceAppendJoinInsertCallbackInterval) {
  float a = 0, b = 0;
  std::vector<std::string> order;
  auto seq = Tweens::NewSequence();
  seq.Append(Tweens::To<float>([&] { return a; }, [&](float v) { a = v; }, 1, 1).SetEase(Ease::Linear))
      .Join(Tweens::To<float>([&] { return b; }, [&](float v) { b = v; }, 2, 0.5f).SetEase(Ease::Linear))
      .AppendCallback([&] { order.push_back("after-first@" + std::to_string(static_cast<int>(a * 10))); })
      .AppendInterval(0.5f)
      // Reads its start when reached: a is 1 by then, so it runs 1 -> 3.
      .Append(Tweens::To<float>([&] { return a; }, [&](float v) { a = v; }, 3, 1).SetEase(Ease::Linear))
      .Insert(0.2f, Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 4, 0.2f).SetEase(Ease::Linear))
      .OnComplete([&] { order.push_back("seq-complete"); });
  EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
  Frames(3);  // 0.3 s: joined tween at 0.6 of its way, inserted one half way
  EXPECT_NEAR(a, 0.3f, 1e-3);
  EXPECT_NEAR(b, 1.2f, 1e-3);
  EXPECT_NEAR(value, 2, 1e-3);
  Frames(12);  // 1.5 s: the interval has passed, the last member just begins
  EXPECT_NEAR(a, 1, 1e-3);
  EXPECT_EQ(order, std::vector<std::string>{"after-first@10"});
  Frames(5);  // 2.0 s
  EXPECT_NEAR(a, 2, 1e-3);
  Frames(10);
  EXPECT_FLOAT_EQ(a, 3);
  EXPECT_EQ(order, (std::vector<std::string>{"after-first@10", "seq-complete"}));
  EXPECT_FALSE(seq.IsActive());
}

// Member lengths whose sum is no exact float (0.5 + 0.2, 0.1 + 0.2 + 0.4): every member still
// reaches its end value and runs its completion when the sequence ends, and ends with it.
TEST_F(TweenTest, SequenceEndCompletesEveryMember) {
  for (const std::vector<float>& lengths : {std::vector<float>{0.5f, 0.2f}, std::vector<float>{0.1f, 0.2f, 0.4f}}) {
    ResetWorld();
    std::vector<float> values(lengths.size(), 0);
    int completed = 0;
    bool sequenceDone = false;
    auto seq = Tweens::NewSequence();
    std::vector<Tween> members;
    for (size_t i = 0; i < lengths.size(); ++i) {
      members.push_back(
          Tweens::To<float>([&, i] { return values[i]; }, [&, i](float v) { values[i] = v; }, 1, lengths[i])
              .SetEase(Ease::Linear)
              .OnComplete([&] { ++completed; }));
      seq.Append(members.back());
    }
    seq.OnComplete([&] { sequenceDone = true; });
    Frames(20);
    EXPECT_TRUE(sequenceDone);
    EXPECT_EQ(completed, static_cast<int>(lengths.size())) << lengths.size();
    for (float v : values) EXPECT_EQ(v, 1);
    // The members ended with their sequence.
    for (const Tween& m : members) EXPECT_FALSE(m.IsActive());
  }
}

TEST_F(TweenTest, SequenceLoopsRestartItsMembersAndKillStopsThem) {
  auto seq = Tweens::NewSequence();
  int callbacks = 0;
  seq.Append(Linear(10, 1)).AppendCallback([&] { ++callbacks; }).SetLoops(3);
  Frames(15);
  EXPECT_NEAR(value, 5, 1e-3);  // second loop started again from 0
  EXPECT_EQ(callbacks, 1);
  Frames(20);
  EXPECT_FLOAT_EQ(value, 10);
  EXPECT_EQ(callbacks, 3);

  ResetWorld();
  value = 0;
  bool done = false;
  auto s2 = Tweens::NewSequence();
  s2.Append(Linear(10, 1)).OnComplete([&] { done = true; });
  Frames(3);
  s2.Kill();
  Frames(20);
  EXPECT_NEAR(value, 3, 1e-3);
  EXPECT_FALSE(done);
}

TEST_F(TweenTest, TransformTargets) {
  auto& go = platform::Scene::CreateObject("mover");
  auto& tr = go.transform();

  // Jump: lands on the end, a hop's top is the jump power above the straight line.
  platform::TweenJump(tr, {4, 0, 0}, 2, 2, 0.8f);
  Frames(2);  // a quarter: the top of the first hop
  EXPECT_NEAR(tr.position().y, 2, 1e-3);
  EXPECT_NEAR(tr.position().x, 1, 1e-3);
  Frames(10);
  EXPECT_NEAR((tr.position() - platform::Vector3(4, 0, 0)).magnitude(), 0, 1e-4);

  // Path by distance: half the time is half the length (3 of 6 units: the corner at (3,0,0)).
  tr.SetPosition({0, 0, 0});
  platform::TweenPath(tr, {{3, 0, 0}, {3, 3, 0}}, 1);
  Frames(5);
  EXPECT_NEAR((tr.position() - platform::Vector3(3, 0, 0)).magnitude(), 0, 1e-3);
  Frames(6);
  EXPECT_NEAR((tr.position() - platform::Vector3(3, 3, 0)).magnitude(), 0, 1e-4);

  // Euler rotation beyond 360: two whole turns pass through half a turn at a quarter.
  tr.SetRotation({});
  platform::TweenRotate(tr, {0, 0, 720}, 1, platform::RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Frames(1);
  EXPECT_NEAR(tr.eulerAngles().z, 72, 1e-2);
  Frames(2);
  EXPECT_NEAR(tr.eulerAngles().z, 216, 1e-2);

  // Look-at about the vertical axis only.
  ResetWorld();
  auto& looker = platform::Scene::CreateObject("looker");
  platform::TweenLookAt(looker.transform(), {5, 9, 0}, 0.2f, platform::AxisConstraint::Y);
  Frames(3);
  platform::Vector3 f = looker.transform().forward();
  EXPECT_NEAR(f.x, 1, 1e-3);
  EXPECT_NEAR(f.y, 0, 1e-3);

  // Punch scale swings and comes back to the start.
  looker.transform().SetLocalScale({1, 1, 1});
  float maxX = 0;
  platform::TweenPunchScale(looker.transform(), {0.75f, 0.75f, 0.75f}, 0.25f, 10, 1).OnUpdate([&] {
    maxX = std::max(maxX, looker.transform().localScale().x);
  });
  RunFrames(30, 0.01);
  EXPECT_GT(maxX, 1.3f);
  EXPECT_NEAR(looker.transform().localScale().x, 1, 1e-5);
}

TEST_F(TweenTest, SnappingRelativeAndIntegerValues) {
  int32_t count = 100;
  Tweens::To<int32_t>([&] { return count; }, [&](int32_t v) { count = v; }, 0, 1).SetEase(Ease::Linear);
  Linear(5, 1).SetRelative().SetSnapping();
  value = 1;
  Frames(3);
  EXPECT_EQ(count, 70);
  EXPECT_EQ(value, 3);  // 1 -> 6, at 0.3 = 2.5, rounded to even
  Frames(8);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(value, 6);
}

}  // namespace
