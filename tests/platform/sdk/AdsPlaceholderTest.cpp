// The ads stand-in's placeholders: the banner along the bottom, the full-screen ad above every
// canvas with its countdown and "Close" (no reward); headless state and window screenshots.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Time.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdk/AdsMediation.h"
#include "platform/sdk/AdsPlaceholder.h"
#include "platform/sdk/StoreReview.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"
#include "support/SceneFixture.h"
#include "support/TempDir.h"
#include "support/WindowFixture.h"

namespace {

using platform::Color;
using platform::sdk::AdsMediation;
using platform::sdk::AdsOutcome;
using platform::sdk::AdsPlaceholder;
using platform::sdk::AdUnitKind;

// A game canvas that fills the screen in green, under the placeholders.
void GameCanvas() {
  // The sorting order 100 is the value that the placeholder's canvas has to exceed in the
  // countdown test.
  auto& canvas = platform::ui::UiSystem::CreateCanvas("Game", 100);
  auto& fill = platform::ui::UiSystem::Create<platform::ui::Image>("Fill", &canvas.transform(), {720, 1280});
  fill.color = Color{0.1f, 0.7f, 0.2f, 1};
}

// Resets the static ads state, then sets the outcomes before Init so that loading already follows
// them. Each outcome starts from the current one and changes only the delay and the impression
// flag. The banner is always loaded; the rewarded video is initialised only on request.
void StartAds(bool rewarded) {
  AdsMediation::Reset();
  for (AdUnitKind kind : {AdUnitKind::Banner, AdUnitKind::RewardedVideo}) {
    AdsOutcome o = AdsMediation::Outcome(kind);
    o.delay = 0.1;
    o.impression = false;
    AdsMediation::SetOutcome(kind, o);
  }
  AdsMediation::Init("key", AdUnitKind::Banner);
  if (rewarded) AdsMediation::Init("key", AdUnitKind::RewardedVideo);
  AdsMediation::LoadBanner(platform::sdk::BannerSize::Standard, platform::sdk::BannerPosition::Bottom);
}

class AdsPlaceholderTest : public testing_support::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    platform::ui::UiSystem::Install();
  }
  // The outcomes set by StartAds are static and would otherwise carry over into later tests.
  void TearDown() override {
    SceneTest::TearDown();
    AdsMediation::Reset();
  }
};

TEST_F(AdsPlaceholderTest, FollowsTheBannerAndCountsDownTheFullScreenAdUntilClose) {
  // Without a window no placeholder appears by itself, as a later test shows, so this one asks for
  // it explicitly.
  AdsPlaceholder* placeholder = AdsPlaceholder::Ensure(true);
  StartAds(true);
  // Well past the 0.1 s delay set in StartAds, so the banner and the rewarded video have both
  // loaded.
  RunFor(0.5);
  EXPECT_TRUE(placeholder->Banner()->gameObject().activeSelf());
  EXPECT_FALSE(placeholder->FullScreen()->gameObject().activeSelf());
  ASSERT_TRUE(AdsMediation::IsRewardedVideoAvailable());

  int rewarded = 0, closed = 0;
  // The handlers refer to local counters, so the returned handles are kept and both are
  // unsubscribed before the test ends.
  auto r = AdsMediation::onRewarded.Subscribe([&] { ++rewarded; });
  auto c = AdsMediation::onRewardedClosed.Subscribe([&] { ++closed; });
  AdsMediation::ShowRewardedVideo();
  RunFor(1.2);
  ASSERT_TRUE(placeholder->FullScreen()->gameObject().activeSelf());
  // The text depends on the 1.2 s run above; a change to that time may need a different number
  // here.
  EXPECT_EQ(placeholder->Countdown()->text, "Ends in 4 s");
  EXPECT_GT(placeholder->GetComponent<platform::ui::Canvas>()->sortingOrder, 100) << "above every canvas";

  // Closing must raise the closed event exactly once and the reward event not at all.
  placeholder->CloseButton()->Press();
  RunFor(0.5);
  EXPECT_FALSE(placeholder->FullScreen()->gameObject().activeSelf());
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(rewarded, 0) << "Close gives no reward";
  AdsMediation::HideBanner();
  RunFrames(2);
  EXPECT_FALSE(placeholder->Banner()->gameObject().activeSelf());
  AdsMediation::onRewarded.Unsubscribe(r);
  AdsMediation::onRewardedClosed.Unsubscribe(c);
}

// The store review's placeholder dialog shows after a launched flow and closes on "Not now".
TEST_F(AdsPlaceholderTest, ReviewDialogShowsUntilNotNow) {
  AdsPlaceholder* placeholder = AdsPlaceholder::Ensure(true);
  // The launch succeeds after 0.1 s, so the 0.2 s run below is enough for the dialog to appear.
  platform::sdk::StoreReview::SetLaunchOutcome({platform::sdk::ReviewErrorCode::NoError, 0.1});
  RunFrames(1);
  EXPECT_FALSE(placeholder->ReviewDialog()->gameObject().activeSelf());
  platform::sdk::StoreReview::LaunchReviewFlow(platform::sdk::ReviewInfo{1});
  RunFor(0.2);
  EXPECT_TRUE(placeholder->ReviewDialog()->gameObject().activeSelf());
  placeholder->ReviewCloseButton()->Press();
  RunFrames(1);
  EXPECT_FALSE(placeholder->ReviewDialog()->gameObject().activeSelf());
  // The button must clear the service's own state as well as hide the dialog.
  EXPECT_FALSE(platform::sdk::StoreReview::IsDialogShown());
}

TEST_F(AdsPlaceholderTest, NoPlaceholderIsMadeWithoutAWindow) {
  StartAds(false);
  RunFor(0.5);
  // Makes sure a banner really is showing, so the missing placeholder cannot be explained by an ad
  // that never loaded.
  ASSERT_TRUE(AdsMediation::IsBannerVisible());
  EXPECT_EQ(AdsPlaceholder::Instance(), nullptr);
}

class AdsPlaceholderWindowTest : public testing_support::WindowTest {
 protected:
  testing_support::PngImage Shot(const std::string& name) {
    return ShotTo((dir / name).string());
  }
  // The two colour tests cannot both hold, since one needs green below 0.5 and the other above
  // 0.55. The game fill of 0.1, 0.7, 0.2 passes only the second.
  static bool Bluish(Color c) { return c.b > 0.6f && c.r < 0.3f && c.g < 0.5f; }
  static bool Greenish(Color c) { return c.g > 0.55f && c.r < 0.3f && c.b < 0.35f; }
  void TearDown() override {
    WindowTest::TearDown();
    AdsMediation::Reset();
  }
  testing_support::TempDir dir;
};

TEST_F(AdsPlaceholderWindowTest, BannerAlongTheBottom) {
  GameCanvas();
  StartAds(false);
  RunFor(0.5);
  ASSERT_NE(AdsPlaceholder::Instance(), nullptr);
  auto img = Shot("banner.png");
  ASSERT_EQ(img.width, 720);
  // Image y counts up from the bottom edge. The points at x 20 and 700 of 720 show that the banner
  // spans the width, and the centre point at 360, 640 must still show the game.
  EXPECT_TRUE(Bluish(img.At(20, 20))) << img.At(20, 20).ToHtmlRGBA();
  EXPECT_TRUE(Bluish(img.At(700, 90))) << img.At(700, 90).ToHtmlRGBA();
  EXPECT_TRUE(Greenish(img.At(360, 640))) << "the game shows above the banner";
}

TEST_F(AdsPlaceholderWindowTest, RewardedPlaceholderCoversEveryCanvas) {
  GameCanvas();
  StartAds(true);
  RunFor(0.5);
  AdsMediation::ShowRewardedVideo();
  RunFor(1.2);
  auto img = Shot("rewarded.png");
  const Color middle = img.At(80, 900);
  // The uncovered game fill would add up to about 0.1 + 0.7 + 0.2 = 1.0, so a sum under 0.5 means
  // the ad covers it.
  EXPECT_LT(middle.r + middle.g + middle.b, 0.5f) << "dark above the green game: " << middle.ToHtmlRGBA();
  const Color close = img.At(300, 440);  // the red "Close" button, below the centre
  EXPECT_TRUE(close.r > 0.6f && close.g < 0.4f) << close.ToHtmlRGBA();
  // Counts nearly white pixels in a 520 by 200 area just above the centre. A count needs only some
  // text to be drawn there and doesn't depend on exact glyph shapes.
  int white = 0;
  for (int y = 640; y < 840; ++y)
    for (int x = 100; x < 620; ++x) {
      const Color c = img.At(static_cast<float>(x), static_cast<float>(y));
      if (c.r > 0.8f && c.g > 0.8f && c.b > 0.8f) ++white;
    }
  EXPECT_GT(white, 300) << "the title and the countdown are written";
}

}  // namespace
