// The animator: parameters by name and id, the built-in ant controller's transitions, triggers
// and the procedural motion of the model's body.

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/Animator.h"
#include "platform/scene/Scene.h"
#include "support/SceneFixture.h"

namespace {

using namespace platform;

class AnimatorTest : public testing_support::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    GameObject& ant = Scene::CreateObject("Worker");
    GameObject& body = Scene::CreateObject("Body", &ant.transform());
    body.transform().SetLocalPosition({0, 0.2f, 0});
    body_ = &body.transform();
    animator_ = ant.AddComponent<Animator>();
  }
  std::string State() const { return animator_->GetCurrentAnimatorStateInfo(0).name; }

  Animator* animator_ = nullptr;
  Transform* body_ = nullptr;
};

TEST_F(AnimatorTest, ParametersByNameAndIdWithWarningsForUnknownOnes) {
  const int32_t speed = Animator::StringToHash("Speed");
  animator_->SetFloat(speed, 2.5f);
  EXPECT_EQ(animator_->GetFloat("Speed"), 2.5f);
  animator_->SetBool("Move", true);
  EXPECT_TRUE(animator_->GetBool(Animator::StringToHash("Move")));
  animator_->SetInteger("State", 255);
  EXPECT_EQ(animator_->GetInteger("State"), 255);

  LogCapture log;
  animator_->SetBool("Fly", true);     // no such parameter
  animator_->SetFloat("Move", 1.0f);   // a bool, not a float
  EXPECT_EQ(log.Count(LogChannel::Warning), 2u);
  EXPECT_TRUE(animator_->GetBool("Move"));
  EXPECT_FALSE(animator_->GetBool("Fly"));
}

TEST_F(AnimatorTest, AntControllerMovesBetweenStates) {
  RunFrames(1);
  EXPECT_EQ(State(), "Idle");
  struct Step {
    const char* what;
    std::function<void(Animator&)> set;
    const char* expected;
  };
  const Step steps[] = {
      {"Move on walks", [](Animator& a) { a.SetBool("Move", true); }, "Walk"},
      {"Eat while walking", [](Animator& a) { a.SetBool("Eat", true); }, "Eat"},
      {"Eat off goes idle", [](Animator& a) { a.SetBool("Eat", false); }, "Idle"},
      {"Move still on walks again", [](Animator&) {}, "Walk"},
      {"Move off idles", [](Animator& a) { a.SetBool("Move", false); }, "Idle"},
      {"State 1 walks (battle)", [](Animator& a) { a.SetInteger("State", 1); }, "Walk"},
      {"Move off keeps walking while State is 1", [](Animator& a) { a.SetBool("Move", false); }, "Walk"},
      {"Attack trigger", [](Animator& a) { a.SetTrigger("Attack"); }, "Attack"},
  };
  for (const Step& s : steps) {
    s.set(*animator_);
    RunFrames(1);
    EXPECT_EQ(State(), s.expected) << s.what;
  }
  // The trigger was used up: after the attack plays out it does not fire again.
  RunFor(0.6);
  EXPECT_NE(State(), "Attack");

  // Death is final: later triggers and states do not leave it.
  animator_->SetInteger("State", 255);
  RunFrames(1);
  EXPECT_EQ(State(), "Dead");
  animator_->SetTrigger("Damaged");
  animator_->SetInteger("State", 0);
  RunFor(1);
  EXPECT_EQ(State(), "Dead");
}

TEST_F(AnimatorTest, WalkingBobsTheBodyAtTheSpeedParameterAndDisableRestoresIt) {
  animator_->SetBool("Move", true);
  RunFrames(1);
  animator_->SetFloat("Speed", 2);
  float highest = 0;
  float lowest = 1;
  for (int i = 0; i < 20; ++i) {
    RunFrames(1);
    highest = std::max(highest, body_->localPosition().y);
    lowest = std::min(lowest, body_->localPosition().y);
  }
  EXPECT_GT(highest, 0.23f);  // bobbing up from the rest height 0.2
  EXPECT_GE(lowest, 0.2f - 1e-4f);
  // Twice the speed plays twice as many cycles in the same time.
  float cycles = animator_->GetCurrentAnimatorStateInfo().normalizedTime;
  EXPECT_NEAR(cycles, 20 * 0.02f * 2 / 0.4f, 0.1f);
  EXPECT_EQ(animator_->transform().localPosition(), Vector3::zero());  // the object itself stays put

  animator_->SetEnabled(false);
  EXPECT_EQ(body_->localPosition(), (Vector3{0, 0.2f, 0}));
}

}  // namespace
