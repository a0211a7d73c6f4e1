// The animator: parameters by name and id, controllers by name, transitions and triggers, and
// the procedural motion of the model's body, on a small walker controller of the test's own.

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/Animator.h"
#include "platform/scene/Scene.h"
#include "support/SceneFixture.h"

namespace {

using namespace platform;

// Idle and a walk driven by "Move" at the "Speed" parameter, and an attack on its trigger.
std::shared_ptr<const AnimatorController> Walker() {
  using Type = AnimatorControllerParameterType;
  using Mode = AnimatorConditionMode;
  auto c = std::make_shared<AnimatorController>();
  c->name = "Walker";
  c->parameters = {{"Move", Type::Bool, 0}, {"Speed", Type::Float, 1}, {"State", Type::Int, 0},
                   {"Attack", Type::Trigger, 0}};
  c->states = {{"Idle", ProceduralMotion::Idle, 2.0f, true, 1, "", true},
               {"Walk", ProceduralMotion::WalkBob, 0.4f, true, 1, "Speed", true},
               {"Attack", ProceduralMotion::Attack, 0.5f, false, 1, "", true}};
  c->transitions = {{"", "Attack", {{"Attack", Mode::If, 0}}, false, 1},
                    {"Idle", "Walk", {{"Move", Mode::If, 0}}, false, 1},
                    {"Walk", "Idle", {{"Move", Mode::IfNot, 0}}, false, 1},
                    {"Attack", "Idle", {}, true, 1}};
  return c;
}

class AnimatorTest : public testing_support::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Animator::RegisterController("Walker", Walker());
    GameObject& ant = Scene::CreateObject("Worker");
    GameObject& body = Scene::CreateObject("Body", &ant.transform());
    body.transform().SetLocalPosition({0, 0.2f, 0});
    body_ = &body.transform();
    animator_ = ant.AddComponent<Animator>();
    animator_->SetController(Animator::FindController("Walker"));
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

TEST_F(AnimatorTest, ControllersByNameAndTriggersUsedOnce) {
  // A template's animator names its controller; the copy finds it when it wakes.
  GameObject& prefab = Scene::CreateTemplate("Bug");
  Scene::CreateTemplate("Body", &prefab.transform());
  prefab.AddComponent<Animator>()->Controller = "Walker";
  Animator* copy = Scene::Instantiate(prefab)->GetComponent<Animator>();
  ASSERT_NE(copy->controller(), nullptr);
  EXPECT_EQ(copy->controller()->name, "Walker");

  LogCapture log;
  prefab.GetComponent<Animator>()->Controller = "Nobody";
  Animator* lost = Scene::Instantiate(prefab)->GetComponent<Animator>();
  EXPECT_EQ(lost->controller(), nullptr);
  EXPECT_EQ(log.Count(LogChannel::Warning), 1u);

  RunFrames(1);
  EXPECT_EQ(State(), "Idle");
  animator_->SetTrigger("Attack");
  RunFrames(1);
  EXPECT_EQ(State(), "Attack");
  RunFor(0.6);  // the attack plays out and the used trigger does not fire again
  EXPECT_EQ(State(), "Idle");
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
