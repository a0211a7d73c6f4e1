// The queen's cameras by upgrade tab, the upgrade pose and its undoing, the follow camera's field
// of view in and out of the base, and the guidance arrow's pulse.

#include <gtest/gtest.h>

#include "ants/queen/WeaponFixture.h"

namespace {

using platform::Vector3;

// Adds a log of the values `OnUpgrading` raises, so a test can check which stop and free signals
// came, in what order, and that none came at all.
class QueenCameraTest : public testing_support::WeaponFixture {
 protected:
  // The subscription comes after `MakeQueen`, which builds `cameras` and runs one frame;
  // `upgrading` therefore starts empty for the test body.
  void SetUp() override {
    WeaponFixture::SetUp();
    MakeQueen(0);
    cameras->OnUpgrading.Subscribe([this](bool canMove) { upgrading.push_back(canMove); });
  }
  // Joins the enabled cameras in a fixed order with commas. Two left on together would read
  // "FollowCam,UpgradeQueenCam", so comparing with one name also proves the other three are off,
  // and "" means none is on.
  std::string Enabled() const {
    std::string names;
    for (const char* n : {"FollowCam", "UpgradeQueenCam", "UpgradeHelperCam", "UpgradeWorkerCam"})
      if (Cam(n).enabled()) names += std::string(names.empty() ? "" : ",") + n;
    return names;
  }
  std::vector<bool> upgrading;
};

// On tab 1 the strength level decides: 9 still shows the queen's camera, 10 the helper's. Tab 7,
// which matches no camera, leaves all four off.
TEST_F(QueenCameraTest, TheTabChoosesTheCameraAndNeverMovesTheRig) {
  const struct {
    int32_t tab, strength;
    const char* enabled;
  } cases[] = {{1, 9, "UpgradeQueenCam"}, {1, 10, "UpgradeHelperCam"}, {2, 0, "UpgradeWorkerCam"},
               {0, 0, "UpgradeQueenCam"}, {7, 0, ""}};
  EXPECT_EQ(Enabled(), "FollowCam");
  const Vector3 start = queenObject->transform().position();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tab);
    PlayerData::SetQueenStrengthUpgrade(c.strength);
    cameras->ToggleUpgradeCams(static_cast<TabTypes>(c.tab), false);
    EXPECT_EQ(Enabled(), c.enabled);
    // Half a second is as long as the next test gives the rig to reach its pose, so a move started
    // by mistake would show here.
    RunFor(0.5);
    EXPECT_EQ(queenObject->transform().position(), start);
    // Back to a known camera for the next click.
    cameras->ToggleUpgradeCams(TabTypes::Queen, false);
  }
  EXPECT_TRUE(upgrading.empty()) << "tab clicks never stop or free the queen";
}

// The pose object stands at (-2, 0.5, -11) with a pitch of 10. The rig takes its x and z, but ends
// at height 0.36 and level.
TEST_F(QueenCameraTest, EnteringTheUpgradeBaseMovesTheRigToThePoseAndLeavingUndoesTheView) {
  cameras->ToggleUpgradeCams(TabTypes::Queen, true);
  // Checked before a frame runs: the signal must not wait for the move to finish.
  EXPECT_EQ(upgrading, std::vector<bool>{false}) << "raised at once";
  EXPECT_EQ(Enabled(), "UpgradeQueenCam");
  RunFor(0.5);
  platform::Transform& rig = queenObject->transform();
  EXPECT_NEAR(rig.position().x, -2, 1e-4f);
  EXPECT_NEAR(rig.position().z, -11, 1e-4f);
  EXPECT_FLOAT_EQ(rig.position().y, 0.36f);
  EXPECT_NEAR(rig.eulerAngles().x, 0, 1e-3f) << "no pitch";
  platform::GameObject& worker = Object("StoppedWorker");
  EXPECT_TRUE(worker.activeSelf());
  EXPECT_NEAR((worker.transform().position() - Vector3(-1.17f, 0.462f, -11.63f)).magnitude(), 0, 1e-4f);
  // The worker becomes the rig's sibling, so its world place no longer depends on the rig.
  EXPECT_EQ(worker.transform().parent(), rig.parent());
  EXPECT_FALSE(Object("Content").activeSelf()) << "the helper ant's content is hidden";

  cameras->OpenQueenFollowCam();
  EXPECT_EQ(upgrading, (std::vector<bool>{false, true}));
  EXPECT_EQ(Enabled(), "FollowCam");
  EXPECT_FALSE(worker.activeSelf());
  EXPECT_EQ(worker.transform().parent(), &rig);
  // (0.5, 0, 0) is the place the scene text gives the worker under the queen, so leaving must
  // restore both parent and offset.
  EXPECT_NEAR((worker.transform().localPosition() - Vector3(0.5f, 0, 0)).magnitude(), 0, 1e-5f);
  EXPECT_TRUE(Object("Content").activeSelf());
}

// Leaving before the pose is reached: the pose ends first, so nothing it shows or hides stays.
TEST_F(QueenCameraTest, LeavingWhileThePoseStillMovesEndsThePoseThenUndoesIt) {
  cameras->ToggleUpgradeCams(TabTypes::Queen, true);
  // 0.1 s is well short of the 0.5 s after which the pose is checked above, so leaving interrupts
  // it. The full second afterwards gives a leftover step time to show itself.
  RunFor(0.1);
  cameras->OpenQueenFollowCam();
  RunFor(1);
  EXPECT_FALSE(Object("StoppedWorker").activeSelf());
  EXPECT_EQ(Object("StoppedWorker").transform().parent(), &queenObject->transform());
  EXPECT_TRUE(Object("Content").activeSelf());
  EXPECT_EQ(Enabled(), "FollowCam");
}

// The view goes from 60 in the base to 55 outside. Turning back after 0.2 s must start from the
// value in between, not from 55.
TEST_F(QueenCameraTest, TheFieldOfViewTweensFromItsCurrentValueWithoutAJump) {
  platform::VirtualCamera& follow = Cam("FollowCam");
  EXPECT_FLOAT_EQ(follow.FieldOfView, 60);
  cameras->FollowCamOutOfBaseView();
  RunFor(0.2);
  const float between = follow.FieldOfView;
  EXPECT_LT(between, 60);
  EXPECT_GT(between, 55);
  cameras->FollowCamBaseView();
  RunFrames(1);
  EXPECT_NEAR(follow.FieldOfView, between, 0.5f) << "no jump";
  RunFor(0.6);
  EXPECT_FLOAT_EQ(follow.FieldOfView, 60);
  cameras->FollowCamOutOfBaseView();
  RunFor(0.6);
  EXPECT_FLOAT_EQ(follow.FieldOfView, 55);
  cameras->ResetCamFOV();
  // Two frames are too few for the tween, which the steps above give 0.6 s, so 60 here means the
  // reset takes a shortcut.
  RunFrames(2);
  EXPECT_FLOAT_EQ(follow.FieldOfView, 60);
  cameras->FollowCamOutOfBaseView();
  // Brings the view to 55 again; otherwise it would already be 60 and disabling would prove
  // nothing.
  RunFor(0.6);
  cameras->SetEnabled(false);
  EXPECT_FLOAT_EQ(follow.FieldOfView, 60) << "reset when disabled";
}

TEST_F(QueenCameraTest, TheArrowPulseRestartsFromScaleOneAtEveryEnable) {
  platform::GameObject& arrow = Object("Navigation3D");
  arrow.SetActive(true);
  EXPECT_EQ(arrow.transform().localScale(), Vector3::one());
  RunFor(0.5);
  EXPECT_NEAR(arrow.transform().localScale().x, 2, 0.05f);
  RunFor(0.5);
  EXPECT_NEAR(arrow.transform().localScale().x, 1, 0.05f) << "back and forth";
  // Stops the pulse at 1.25 s, between its ends at 1 and 2, so the scale of one after re-enabling
  // comes from the restart and not from the cycle.
  RunFor(0.25);
  arrow.SetActive(false);
  arrow.SetActive(true);
  EXPECT_EQ(arrow.transform().localScale(), Vector3::one());
  RunFor(0.5);
  EXPECT_NEAR(arrow.transform().localScale().x, 2, 0.05f);
}

}  // namespace
