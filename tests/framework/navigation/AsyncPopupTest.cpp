#include "NavFixture.h"

namespace nav_test {
namespace {

class AsyncPopupTest : public NavTest {
 protected:
  // Frames until the popup manager reports the async popup closed; -1 when it never does.
  double SecondsUntilClosed(double limit) {
    double start = platform::Time::unscaledTime();
    for (int i = 0; i < static_cast<int>(limit / 0.02); ++i) {
      Frames(1);
      for (auto& e : events)
        if (e == "popup:Closed:AsyncPopup") return platform::Time::unscaledTime() - start;
    }
    return -1;
  }
};

TEST_F(AsyncPopupTest, WithoutDeadlineItOpensOnceTheContentIsReadyBehindTheLoadingOverlay) {
  popups->Open(std::make_shared<AsyncPopupParams>("AsyncPopup", -1));
  EXPECT_EQ(overlays->ActiveContentType(), "LoadingOverlay");
  EXPECT_FALSE(Shown("AsyncPopup"));
  Frames(500);  // 10 s: no deadline, the content is not ready
  EXPECT_FALSE(Shown("AsyncPopup"));
  EXPECT_EQ(ActivePopup(), "AsyncPopup");
  asyncPopup->ContentReady = true;
  Frames(30);
  EXPECT_TRUE(Shown("AsyncPopup"));
  EXPECT_EQ(overlays->ActiveView.Get(), nullptr);  // the loading overlay went first
  EXPECT_TRUE(asyncPopup->IsPopupOpened());
  EXPECT_EQ(Events("popup:Opened:"), std::vector<std::string>{"popup:Opened:AsyncPopup"});
}

TEST_F(AsyncPopupTest, PlainParamsAreWrappedWithTheLoadingOverlayAndNoDeadline) {
  popups->Open(std::make_shared<PopupParams>("AsyncPopup"));
  ASSERT_NE(asyncPopup->AsyncParams, nullptr);
  EXPECT_EQ(asyncPopup->AsyncParams->WaitTimeInSeconds, -1);
  EXPECT_TRUE(asyncPopup->AsyncParams->ShowLoadingOverlay);
  EXPECT_EQ(overlays->ActiveContentType(), "LoadingOverlay");
}

TEST_F(AsyncPopupTest, DeadlineClosesItBetweenFiveAndFiveTenthsSeconds) {
  bool closedOk = true;
  auto params = std::make_shared<AsyncPopupParams>("AsyncPopup", 5);
  params->CloseCallback = [&](bool ok) { closedOk = ok; };
  popups->Open(params);
  // Closing starts at the deadline check; the report follows the 0.2 s closing animation.
  double t = SecondsUntilClosed(8);
  EXPECT_GE(t, 5.0 + 0.2 - 1e-6);
  EXPECT_LE(t, 5.1 + 0.2 + 0.04);
  EXPECT_TRUE(Logged("[AsyncPopupView] : Waiting timer has finished. Closing popup!"));
  EXPECT_FALSE(closedOk);
  EXPECT_EQ(overlays->ActiveView.Get(), nullptr);  // the loading overlay was closed with it
  EXPECT_TRUE(Events("popup:Opened:").empty());
}

TEST_F(AsyncPopupTest, ContentReadyBeforeTheDeadlineOpensAndStaysOpen) {
  popups->Open(std::make_shared<AsyncPopupParams>("AsyncPopup", 2));
  Frames(25);
  asyncPopup->ContentReady = true;
  Frames(30);
  EXPECT_TRUE(Shown("AsyncPopup"));
  Frames(150);  // well past the deadline: the deadline ended when the popup was shown
  EXPECT_TRUE(Shown("AsyncPopup"));
  EXPECT_EQ(ActivePopup(), "AsyncPopup");
  EXPECT_FALSE(Logged("Waiting timer has finished. Closing popup!"));
}

TEST_F(AsyncPopupTest, StillEndsAtItsDeadlineWhenAnotherOverlayTookTheLoadingOverlaysPlace) {
  popups->Open(std::make_shared<AsyncPopupParams>("AsyncPopup", 2));
  Frames(5);
  // Another overlay opens over the loading one, and the content becomes ready: the popup waits
  // for a loading overlay close that cannot come.
  overlays->Open(std::make_shared<OverlayParams>("NoInternetOverlay", false, true, false));
  asyncPopup->ContentReady = true;
  double t = SecondsUntilClosed(6);
  EXPECT_GT(t, 1.5);
  EXPECT_LT(t, 2.5);
  EXPECT_EQ(ActivePopup(), "");
  EXPECT_FALSE(Shown("AsyncPopup"));
  // A later close of the loading overlay does not bring the popup back.
  overlays->Open(std::make_shared<OverlayParams>("LoadingOverlay", false, false, false));
  overlays->Close();
  Frames(30);
  EXPECT_FALSE(Shown("AsyncPopup"));
}

}  // namespace
}  // namespace nav_test

namespace nav_test {
namespace {

// Closing at once while the content is still being prepared ends the preparation: the popup
// never shows itself later, and its loading overlay goes with it. Opening another popup at once
// takes this path too.
class AsyncPopupClosedAtOnceTest : public AsyncPopupTest, public testing::WithParamInterface<bool> {};

TEST_P(AsyncPopupClosedAtOnceTest, WhilePreparingItNeverShowsLater) {
  const bool byOpeningAnother = GetParam();
  popups->Open(std::make_shared<AsyncPopupParams>("AsyncPopup", -1));
  Frames(5);
  if (byOpeningAnother)
    popups->Open("PopupA");
  else
    popups->CloseNow();
  Frames(1);
  EXPECT_EQ(overlays->ActiveView.Get(), nullptr);
  asyncPopup->ContentReady = true;
  Frames(60);
  EXPECT_FALSE(Shown("AsyncPopup"));
  EXPECT_EQ(ActivePopup(), byOpeningAnother ? "PopupA" : "");
  EXPECT_EQ(overlays->ActiveView.Get(), nullptr);
  EXPECT_TRUE(Events("popup:Opened:AsyncPopup").empty());
}

INSTANTIATE_TEST_SUITE_P(ByCloseNowAndByOpeningAnother, AsyncPopupClosedAtOnceTest, testing::Bool());

}  // namespace
}  // namespace nav_test
