// The rewarded-video button over the real ad API and the SDK stand-in: outcomes, the button's
// state, the start time-out, an app pause while waiting, no fill and offline.

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "screens/elements/RewardedButtonBehaviour.h"
#include "support/AdsFixture.h"

namespace {

using Game::Scripts::Views::Elements::RewardedButtonBehaviour;

// Shared ground for the tests: a rewarded button with its results recorded, and ads that can be
// brought to the ready state. Tests choose the outcome before starting the ads, then start an
// attempt and let time run.
class RewardedButtonTest : public testsupport::AdsTest {
 protected:
  RewardedButtonBehaviour* CreateButton(bool reusable) {
    platform::GameObject& object = platform::Scene::CreateObject("RewardedButton");
    auto* button = object.AddComponent<platform::ui::Button>();
    auto* behaviour = object.AddComponent<RewardedButtonBehaviour>();
    behaviour->_rewardedButton = button;
    behaviour->_reason = "award";
    behaviour->_isReusable = reusable;
    // Each result is stored with its moment in unscaled time, so the two lists match index by
    // index and stay usable when the time scale is 0.
    recorders.Add(behaviour->AdResulted, [this](bool watched) {
      results.push_back(watched);
      resultAt.push_back(platform::Time::unscaledTime());
    });
    return behaviour;
  }
  // The ads started and a rewarded video available.
  void Ready() {
    ads = CreateAds();
    RunFor(1.5);
    ASSERT_TRUE(ads->IsRewardedVideoReady());
  }

  ZorbitAd::ZorAdController* ads = nullptr;
  std::vector<bool> results;
  std::vector<double> resultAt;
};

struct ButtonCase {
  const char* name;
  bool reusable;
  std::function<void(platform::sdk::AdsOutcome&)> outcome;
  bool watched;
  bool interactableAfter;
};

class ButtonOutcomeTest : public RewardedButtonTest, public testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonOutcomeTest, ReportsTheOutcomeAndSetsTheButton) {
  const ButtonCase& c = GetParam();
  // Set before the ads start, so it already holds when the video is loaded and shown.
  SetOutcome(Kind::RewardedVideo, c.outcome);
  Ready();
  auto* button = CreateButton(c.reusable);
  RunFor(0.05);
  button->StartRewarded(nullptr, "");
  EXPECT_FALSE(button->IsInteractable()) << "off while the ready video is expected to start";
  RunFor(8.0);
  // The first outcome is the attempt's (callers unsubscribe on it).
  ASSERT_FALSE(results.empty());
  EXPECT_EQ(results.front(), c.watched);
  // A one-time button stays off only after a watched video. After a failed or closed one it comes
  // back on for another try, and a reusable one comes back on either way.
  EXPECT_EQ(button->IsInteractable(), c.interactableAfter);
  ASSERT_FALSE(Sdk::JournalOf("showRewardedVideo").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ButtonOutcomeTest,
    testing::Values(ButtonCase{"WatchedOnce", false, [](auto&) {}, true, false},
                    ButtonCase{"WatchedReusable", true, [](auto&) {}, true, true},
                    ButtonCase{"ClosedEarly", false, [](auto& o) { o.closeAfter = 1.0; }, false, true},
                    ButtonCase{"ShowFails", false, [](auto& o) { o.showFails = true; }, false, true}),
    [](const testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

TEST_F(RewardedButtonTest, VideoThatNeverStartsIsAbortedAfterTheTimeOutInRealTime) {
  Ready();
  Facade()->RemoveAds(false, false, true);  // the ready video is never shown
  auto* button = CreateButton(false);
  RunFor(0.05);
  // With the time scale at 0 scaled time stands still, so a time-out that still comes 5 s later
  // must be counted in real time.
  platform::Time::SetTimeScale(0);
  const double start = platform::Time::unscaledTime();
  button->StartRewarded(nullptr, "");
  RunFor(7.0);
  // The run lasts 2 s past the time-out, and the exact comparison shows that the attempt reported
  // once.
  ASSERT_EQ(results, std::vector<bool>{false});
  EXPECT_NEAR(resultAt[0] - start, 5.0, 0.05);
  EXPECT_TRUE(button->IsInteractable());
}

TEST_F(RewardedButtonTest, AppPauseWhileWaitingCountsAsStarted) {
  Ready();
  Facade()->RemoveAds(false, false, true);
  auto* button = CreateButton(false);
  RunFor(0.05);
  button->StartRewarded(nullptr, "");
  RunFor(1.0);
  // Raised 1 s into the wait, before the 5 s time-out. The run then reaches 8 s without a result,
  // so the pause has called the abort off.
  ZorbitGM::ZorGmControllerBase::PauseStateChanged.Raise(true);
  RunFor(7.0);
  EXPECT_TRUE(results.empty());
}

TEST_F(RewardedButtonTest, TimeOutOfAnEarlierAttemptLeavesALaterOneAlone) {
  Ready();
  Facade()->RemoveAds(false, false, true);
  auto* button = CreateButton(true);
  RunFor(0.05);
  const double start = platform::Time::unscaledTime();
  button->StartRewarded(nullptr, "");  // its time-out is due 5 s later
  RunFor(4.0);
  button->StartRewarded(nullptr, "");  // a second attempt, due 5 s after it
  RunFor(7.0);
  // The first attempt's time-out falls due at 5 s, while the second, begun at 4 s, is waiting. It
  // must add no result; the only one comes at about 4 + 5 = 9 s.
  ASSERT_FALSE(results.empty());
  EXPECT_NEAR(resultAt.back() - start, 9.05, 0.1) << "the later attempt ends at its own time-out";
  EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(RewardedButtonTest, NoFillEndsTheAttemptWithFalse) {
  SetOutcome(Kind::RewardedVideo, [](auto& o) { o.load = Outcome::Load::NoFill; });
  // The ads are started by hand here, since Ready demands a loaded video and this outcome never
  // gives one.
  ads = CreateAds();
  RunFor(1.5);
  auto* button = CreateButton(false);
  RunFor(0.05);
  button->StartRewarded(nullptr, "");
  EXPECT_TRUE(button->IsInteractable()) << "no ready video: the button stays on";
  RunFor(6.0);
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_TRUE(button->IsInteractable());
}

TEST_F(RewardedButtonTest, OfflineStartsNoAttempt) {
  Ready();
  auto* button = CreateButton(false);
  reachability->Set(platform::NetworkReachability::NotReachable);
  // Gives the loss of the connection time to be noticed before the attempt.
  RunFor(1.5);
  std::vector<bool> connected;
  button->StartRewarded([&](bool c) { connected.push_back(c); }, "");
  RunFor(6.0);
  // The caller learns of the missing connection through its own callback. No result event follows,
  // as no attempt began.
  EXPECT_EQ(connected, std::vector<bool>{false});
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(Sdk::JournalOf("showRewardedVideo").empty());
}

}  // namespace
