#include "NavFixture.h"

#include <algorithm>
#include <stdexcept>

namespace nav_test {
namespace {

TEST_F(NavTest, PanelChanges) {
  EXPECT_NE(panels->Open("MainMenuPanel"), nullptr);
  EXPECT_TRUE(Shown("MainMenuPanel"));
  // Open while a panel is open is refused.
  EXPECT_EQ(panels->Open("GamePanel"), nullptr);
  EXPECT_TRUE(Logged("[PanelManager] : MainMenuPanel is ALREADY opened. Close it or use ChangePanel"));
  // To the open one: nothing.
  events.clear();
  panels->ChangePanel("MainMenuPanel");
  Frames(3);
  EXPECT_TRUE(events.empty());
  // To another: closed now, the next one opens one fixed step later.
  panels->ChangePanel("GamePanel");
  EXPECT_FALSE(Shown("MainMenuPanel"));
  EXPECT_EQ(events, (std::vector<std::string>{"panel:Closed:MainMenuPanel"}));
  EXPECT_FALSE(Shown("GamePanel"));
  Frames(1);
  EXPECT_TRUE(Shown("GamePanel"));
  EXPECT_EQ(panels->PreviousPanelView.Get(), panels->GetPanelView("MainMenuPanel"));
  // Two changes in one frame: the second opens at once, the first is refused when its step comes.
  panels->ChangePanel("ShopPanel");
  panels->ChangePanel("MainMenuPanel");
  EXPECT_TRUE(Shown("MainMenuPanel"));
  Frames(2);
  EXPECT_TRUE(Shown("MainMenuPanel"));
  EXPECT_FALSE(Shown("ShopPanel"));
  EXPECT_EQ(panels->ActiveContentType(), "MainMenuPanel");
  // Undefined panels: a programming error for GetPanelView, a warning for Open.
  EXPECT_THROW(panels->GetPanelView("Nope"), std::invalid_argument);
  panels->Close();
  EXPECT_EQ(panels->Open("Nope"), nullptr);
  EXPECT_TRUE(Logged("Content Definition could NOT be found!"));
  EXPECT_EQ(panels->Open(std::shared_ptr<PanelParams>()), nullptr);
  EXPECT_TRUE(Logged("Content Params could NOT be found!"));
}

TEST_F(NavTest, OverlayOpeningReplacementAndAnimationInRealTime) {
  platform::Time::SetTimeScale(0);  // the game is paused: screen animations still run
  bool opened = false;
  auto params = std::make_shared<OverlayParams>("LoadingOverlay");
  params->OpenCallback = [&] { opened = true; };
  overlays->Open(params);
  EXPECT_TRUE(Shown("LoadingOverlay"));
  Frames(10);
  EXPECT_FALSE(opened);
  Frames(6);  // 0.32 s of real time
  EXPECT_TRUE(opened);
  EXPECT_EQ(Events("overlay:"), (std::vector<std::string>{"overlay:Opening:LoadingOverlay", "overlay:Opened:LoadingOverlay"}));

  // The text form is refused while one is open; the params form replaces the open one.
  EXPECT_EQ(overlays->Open("NoInternetOverlay"), nullptr);
  EXPECT_TRUE(Logged("Can NOT open NoInternetOverlay overlay because LoadingOverlay is ALREADY active!"));
  events.clear();
  auto quick = std::make_shared<OverlayParams>("NoInternetOverlay", false, true, false);
  EXPECT_NE(overlays->Open(quick), nullptr);
  EXPECT_EQ(overlays->ActiveContentType(), "NoInternetOverlay");
  // Without animation it reports opened at once.
  EXPECT_EQ(events, (std::vector<std::string>{"overlay:Opening:NoInternetOverlay", "overlay:Opened:NoInternetOverlay"}));
  overlays->Close();
  EXPECT_FALSE(Shown("NoInternetOverlay"));
  EXPECT_EQ(overlays->PreviousOverlayView.Get(), overlays->GetOverlayView("NoInternetOverlay"));
}

TEST_F(NavTest, ClosingAnOverlayDuringItsOpeningNeverReportsOpenedAfterClosed) {
  overlays->Open(std::make_shared<OverlayParams>("LoadingOverlay"));
  Frames(5);  // half way through the opening
  overlays->Close();
  Frames(60);
  EXPECT_EQ(Events("overlay:"), (std::vector<std::string>{"overlay:Opening:LoadingOverlay", "overlay:Closed:LoadingOverlay"}));
  EXPECT_FALSE(Shown("LoadingOverlay"));
  EXPECT_EQ(overlays->ActiveView.Get(), nullptr);
}

TEST_F(NavTest, AnOverlayClosedDuringItsOpeningShrinksFromWhereItIs) {
  overlays->Open(std::make_shared<OverlayParams>("LoadingOverlay"));
  Frames(2);  // early in the opening, well below full size
  platform::Transform& t = overlays->GetOverlayView("LoadingOverlay")->transform();
  const float reached = t.localScale().x;
  ASSERT_LT(reached, 0.8f);
  overlays->Close();
  EXPECT_FLOAT_EQ(t.localScale().x, reached);
  // The closing pulls back a little before it shrinks, never as far as full size.
  float largest = reached;
  for (int i = 0; i < 12; ++i) {  // 0.24 s: the 0.2 s closing and its completion
    Frames(1);
    largest = std::max(largest, t.localScale().x);
  }
  EXPECT_LT(largest, reached + 0.1f * (reached - 0.3f) + 0.01f);
  EXPECT_NEAR(t.localScale().x, 0.3f, 1e-4f);
  EXPECT_FALSE(Shown("LoadingOverlay"));
}

TEST_F(NavTest, BackButtonRule) {
  // On another panel: back to the main menu.
  panels->Open("GamePanel");
  Nav::HandleEscapeButton();
  Frames(2);
  EXPECT_EQ(panels->ActiveContentType(), "MainMenuPanel");
  // On the main menu: one press records the time, a second within 1000 ms quits.
  Nav::HandleEscapeButton();
  EXPECT_FALSE(platform::Loop::QuitRequested());
  Frames(60);  // 1.2 s later: too late, it only records again
  Nav::HandleEscapeButton();
  EXPECT_FALSE(platform::Loop::QuitRequested());
  Frames(10);
  Nav::HandleEscapeButton();
  EXPECT_TRUE(platform::Loop::QuitRequested());
}

TEST_F(NavTest, BackButtonClosesAPopupWithACloseButtonAndGoesOn) {
  panels->Open("GamePanel");
  auto& closeButton = platform::ui::UiSystem::Create<platform::ui::Button>("Close", &Scene::Find("Popups")->transform());
  auto* popup = dynamic_cast<MyPopup*>(popups->GetPopupView("PopupA"));
  popup->CloseButton = Ref<platform::ui::Button>(&closeButton);
  popups->Open("PopupA");
  Frames(20);
  EXPECT_TRUE(closeButton.gameObject().activeSelf());  // shown once opened
  Nav::HandleEscapeButton();
  Frames(20);
  EXPECT_EQ(ActivePopup(), "");
  EXPECT_EQ(panels->ActiveContentType(), "MainMenuPanel");
}

}  // namespace
}  // namespace nav_test
