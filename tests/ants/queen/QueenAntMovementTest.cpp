// The queen's physics step: when she moves, walls, the cutting pace, ground fitting, steering,
// and what her two boxes touch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QueenFixture.h"
#include "platform/render/ShaderProperties.h"

namespace {

using testing_support::QueenFixture;

class QueenStep : public QueenFixture {
 protected:
  platform::GameObject& MakeBox(const std::string& layer, platform::Vector3 at, platform::Vector3 size, bool trigger = false) {
    platform::GameObject& o = platform::Scene::CreateObject(layer);
    o.SetLayer(platform::LayerMask::NameToLayer(layer));
    o.transform().SetPosition(at);
    auto* box = o.AddComponent<platform::BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return o;
  }
  float Z() const { return queen->transform().position().z; }
};

TEST_F(QueenStep, MovesOnlyWithInputAndWhenFreeToMove) {
  struct Case {
    bool pressed, stick, canMove, loading, moves;
  };
  const std::vector<Case> cases = {
      {false, false, true, false, false}, {true, false, true, false, true}, {false, true, true, false, true},
      {true, false, false, false, false}, {true, false, true, true, false}, {false, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pressed) + std::to_string(c.stick) + std::to_string(c.canMove) + std::to_string(c.loading));
    ResetWorld();
    SetUp();
    MakeQueen();
    platform::GameObject& surface = platform::Scene::CreateObject("InputCatcher");
    auto* input = surface.AddComponent<Input>();
    movement->_joystick = platform::Ref<Input>(input);
    Input::IsPressed = c.pressed;
    if (c.stick) {
      input->Joystick().OnPointerDown({100, 100});
      input->Joystick().OnDrag({100, 200});
    }
    movement->ToggleCanMove(c.canMove);
    if (!c.canMove && c.stick) input->Joystick().OnPointerDown({100, 100}), input->Joystick().OnDrag({100, 200});
    movement->SetIsOnLoading(c.loading);
    const float before = Z();
    RunFrames(5);
    EXPECT_EQ(Z() > before, c.moves);
    // Published moving or not.
    const platform::Vector4 knife = platform::Shader::GetGlobalVector("_PlayerPosition");
    EXPECT_FLOAT_EQ(knife.z, Z());
  }
}

TEST_F(QueenStep, OpenGroundAtSpeedLevelZeroIsAFiftiethAStep) {
  MakeQueen();
  Input::IsPressed = true;
  const float before = Z();
  RunFrames(10);
  EXPECT_NEAR(Z() - before, 10 * 0.05f, 1e-4f);
  Input::IsPressed = false;
}

TEST_F(QueenStep, WallAheadStopsHerButSheStillFollowsTheGround) {
  MakeQueen();
  MakeBox("Wall", {0, 0.5f, 0.3f + 0.05f}, {4, 1, 0.1f});  // near face 0.3 ahead
  MakeBox("Ground", {0, -0.5f, 0}, {10, 1, 10});              // top at 0
  Input::IsPressed = true;
  RunFrames(5);
  EXPECT_NEAR(Z(), 0, 1e-5f);
  EXPECT_NEAR(queen->transform().position().y, 0, 1e-5f);
  Input::IsPressed = false;
}

TEST_F(QueenStep, GroundRayIgnoresTriggersAndFitsEachStepWithTheOffset) {
  MakeQueen({0, 0.5f, 0});
  movement->YOffset = 0.05f;
  MakeBox("Ground", {0, -0.5f, 0.25f}, {4, 1, 0.5f});  // top at 0 for z < 0.5
  MakeBox("Ground", {0, -0.3f, 1.5f}, {4, 1, 2});      // a step up: top at 0.2
  MakeBox("Ground", {0, 0.3f, 0}, {4, 0.2f, 4}, true);  // a trigger above both
  Input::IsPressed = true;
  RunFrames(1);
  EXPECT_NEAR(queen->transform().position().y, 0.05f, 1e-5f);
  RunFrames(20);  // one unit further: on the step
  EXPECT_NEAR(queen->transform().position().y, 0.25f, 1e-5f);
  EXPECT_TRUE(movement->LastRaycast().collider);
  Input::IsPressed = false;
}

TEST_F(QueenStep, GrassAheadKeepsTheCuttingPaceAndOpenGroundEndsIt) {
  MakeQueen();
  Cell& cell = MakeCell(0, 0.3f, 8);
  Input::IsPressed = true;
  RunFrames(1);
  ASSERT_EQ(queen->CellContacts().size(), 1u);
  float z = Z();
  RunFrames(1);
  EXPECT_NEAR(Z() - z, 0.02f * 0.2f * 1.5f / (0.2f * 8), 1e-6f);
  // Leaving the cell (taken away): the 1 s pace holds only while grass lies within 1 unit.
  queen->OnTriggerExit(*cell.GetComponent<platform::BoxCollider>());
  platform::Scene::Destroy(&cell.gameObject());
  RunFrames(2);
  z = Z();
  RunFrames(1);
  EXPECT_NEAR(Z() - z, 0.05f, 1e-5f);
  Input::IsPressed = false;
}

TEST_F(QueenStep, SteersTowardsTheDragAndKeepsFacingOnAZeroDirection) {
  MakeQueen();
  Input::IsPressed = true;
  movement->OnDrag({10, 0, 0}, {10, 0, 0});
  RunFrames(1);
  EXPECT_NEAR(queen->transform().forward().x, 1, 1e-4f);
  movement->OnDrag({0, 0, 0}, {0, 0, 0});
  platform::LogCapture log;
  RunFrames(3);
  EXPECT_NEAR(queen->transform().forward().x, 1, 1e-4f);
  EXPECT_TRUE(log.Lines().empty());
  // Around the upgrade screen she stops and keeps facing where she faced.
  movement->OnOnUpgrading(false);
  const float z = Z();
  RunFrames(3);
  EXPECT_FLOAT_EQ(Z(), z);
  Input::IsPressed = false;
}

TEST_F(QueenStep, OnlyTheBladesEatTheBodyBoxTouchesNothing) {
  MakeQueen();
  // Behind her: inside the body box (z -0.85 .. -0.35), far from the blades (z 0.15 .. 0.45).
  Cell& behind = MakeCell(0, -0.6f, 2);
  RunFrames(5);
  EXPECT_TRUE(queen->CellContacts().empty());
  EXPECT_FLOAT_EQ(behind.CurrentHealth(), 2);
  // A neighbour switched on under her blades enters at the next step.
  Cell& ahead = MakeCell(0, 0.3f, 2, false);
  RunFrames(2);
  EXPECT_TRUE(queen->CellContacts().empty());
  ahead.Activate();
  RunFrames(1);
  EXPECT_EQ(queen->CellContacts().size(), 1u);
  EXPECT_FLOAT_EQ(ahead.CurrentHealth(), 0.5f);
}

}  // namespace
