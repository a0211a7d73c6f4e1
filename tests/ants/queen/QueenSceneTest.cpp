// The queen in a running scene: a scripted finger on the input catcher walks her along an L
// through a 10 × 10 field of activated cells (health 2), eat power 1.5, bite delay 0.2.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "QueenFixture.h"
#include "platform/input/InputScript.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"

namespace {

using testing_support::QueenFixture;

class QueenScene : public QueenFixture {
 protected:
  void SetUp() override {
    QueenFixture::SetUp();
    auto& canvas = platform::ui::UiSystem::CreateCanvas("InputCanvas", -100);
    auto& image = platform::ui::UiSystem::Create<platform::ui::Image>("InputCatcher", &canvas.transform(), {720, 1280});
    image.color = {0, 0, 0, 0};
    input = image.gameObject().AddComponent<Input>();
    MakeQueen();
    movement->_joystick = platform::Ref<Input>(input);
    // Column i at x = -2.25 + 0.5 i, row j at z = 1.25 + 0.5 j.
    for (int j = 0; j < 10; ++j)
      for (int i = 0; i < 10; ++i) field[j][i] = &MakeCell(-2.25f + 0.5f * i, 1.25f + 0.5f * j, 2);
  }
  platform::Vector3 At() const { return queen->transform().position(); }

  Input* input = nullptr;
  Cell* field[10][10] = {};
};

TEST_F(QueenScene, ScriptedFingerWalksHerAlongAnLCuttingItsCentreLine) {
  platform::InputScript script;
  // Up: the finger 200 px above its press; then, once she is well into the field, right.
  script.Press({360, 300}).DragTo({360, 500}, 5);
  script.Play();
  // In grass she moves 0.02 × 0.2 × 1.5 / (0.2 × 2) a step.
  RunFrames(1);
  bool measured = false;
  while (At().z < 3.4f) {
    const float z = At().z;
    RunFrames(1);
    if (!measured && z > 1.6f && !queen->CellContacts().empty()) {
      EXPECT_NEAR(At().z - z, 0.015f, 1e-5f);
      measured = true;
    }
    ASSERT_LT(platform::Time::time(), 20.0) << "she never got there";
  }
  EXPECT_TRUE(measured);
  const float turnZ = At().z;
  platform::InputScript right;
  right.DragTo({560, 300}, 5).Wait(1);
  right.Play();
  RunFrames(6);
  EXPECT_NEAR(queen->transform().forward().x, 1, 1e-3f);
  while (At().x < 1.6f) {
    RunFrames(1);
    ASSERT_LT(platform::Time::time(), 40.0) << "she never got there";
  }
  platform::InputScript release;
  release.Release();
  release.Play();
  RunFor(1);
  const platform::Vector3 stop = At();
  RunFor(1);
  EXPECT_EQ(At(), stop) << "released: she stands";

  int harvested = 0, halfway = 0;
  for (int j = 0; j < 10; ++j) {
    for (int i = 0; i < 10; ++i) {
      const Cell& c = *field[j][i];
      const float x = -2.25f + 0.5f * i, z = 1.25f + 0.5f * j;
      harvested += c.Harvested;
      halfway += c.CurrentHealth() == 0.5f;
      // The centre line of each leg: up along x = ±0.25 below the turn, right along the turn's row.
      const bool upLeg = std::fabs(x) < 0.3f && z < turnZ - 0.5f;
      const bool rightLeg = x > 0.7f && x < 1.5f && std::fabs(z - (turnZ + 0.3f)) < 0.25f;
      if (upLeg || rightLeg) EXPECT_TRUE(c.Harvested) << x << "," << z;
      // Two cell widths clear of her blades (0.4 wide, 0.15 to 0.45 ahead of her): untouched.
      const bool clearOfUp = std::fabs(x) >= 1.25f && z < turnZ - 1.0f;
      const bool clearOfRight = z >= turnZ + 0.45f + 1.0f + 0.25f;
      if (clearOfUp || clearOfRight) EXPECT_EQ(c.CurrentHealth(), 2) << x << "," << z;
    }
  }
  EXPECT_GT(harvested, 10);
  // Two pieces per harvested cell, one per cell bitten once.
  EXPECT_EQ(helper->CollectedObjectsCount(), 2 * harvested + halfway);
}

}  // namespace
