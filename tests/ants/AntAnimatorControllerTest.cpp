// The game's "Ant" controller: walking, eating, battle states, one-shot triggers, final death.

#include <gtest/gtest.h>

#include <functional>

#include "ants/AntAnimatorController.h"
#include "platform/scene/Scene.h"
#include "support/SceneFixture.h"

namespace {

using namespace platform;
using Ants::AntAnimatorController;

// Puts the Ant controller on an animator in a small scene, sets its parameters and reads the name
// of the state on layer 0 after running frames. One long sequence walks through the states and
// ends with death, which nothing leaves.
class AntAnimatorControllerTest : public testing_support::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    GameObject& ant = Scene::CreateObject("Worker");
    Scene::CreateObject("Body", &ant.transform());
    animator_ = ant.AddComponent<Animator>();
    animator_->SetController(AntAnimatorController::Get());
  }
  std::string State() const { return animator_->GetCurrentAnimatorStateInfo(0).name; }

  // The component belongs to the object it was added to, so the fixture does not delete it.
  Animator* animator_ = nullptr;
};

TEST_F(AntAnimatorControllerTest, RegisteredUnderItsName) {
  EXPECT_EQ(Animator::FindController(AntAnimatorController::kName), AntAnimatorController::Get());
}

TEST_F(AntAnimatorControllerTest, MovesBetweenStates) {
  RunFrames(1);
  EXPECT_EQ(State(), "Idle");
  struct Step {
    const char* what;
    std::function<void(Animator&)> set;
    const char* expected;
  };
  // The steps build on each other and cannot be reordered. Move stays true while the ant eats, so
  // after Eat goes off it is idle for one frame and walks in the next with no new input. Later
  // Move is already false, so State 1 alone keeps it walking.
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
    // A single frame per step shows each state on the way, such as the Idle between Eat and Walk.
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
  // The trigger and the new state get a full second, so a late transition out of Dead would show
  // as well.
  RunFor(1);
  EXPECT_EQ(State(), "Dead");
}

}  // namespace
