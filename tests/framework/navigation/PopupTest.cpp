#include "NavFixture.h"

namespace nav_test {
namespace {

// Frames enough for an opening (0.3 s) or a closing (0.2 s) and the drain's steps.
constexpr int kSettle = 30;

class PopupTest : public NavTest {
 protected:
  // Closes the open popup and lets the next one come up.
  void CloseAndSettle() {
    popups->Close();
    Frames(kSettle);
  }
  std::vector<std::string> OpenedPopups() const {
    std::vector<std::string> out;
    for (auto& e : events)
      if (e.rfind("popup:Opened:", 0) == 0) out.push_back(e.substr(13));
    return out;
  }
};

TEST_F(PopupTest, WaitListOrderQueueOldestFirstStackNewestFirst) {
  struct Case {
    NavigationType type;
    std::vector<std::string> order;
  };
  for (const Case& c : {Case{NavigationType::Queue, {"PopupA", "PopupB", "PopupC"}},
                        Case{NavigationType::Stack, {"PopupC", "PopupB", "PopupA"}}}) {
    events.clear();
    for (const char* t : {"PopupA", "PopupB", "PopupC"}) popups->Register(t, c.type);
    Frames(kSettle);
    for (int i = 0; i < 3; ++i) CloseAndSettle();
    EXPECT_EQ(OpenedPopups(), c.order);
    EXPECT_TRUE(popups->IsQueueStackEmpty());
  }
}

TEST_F(PopupTest, QueueEntryRegisteredWhileTheFrontMayNotOpenGoesToTheFront) {
  popups->ShouldOpenPopup = false;
  auto a = std::make_shared<PopupParams>("PopupA", NavigationType::Queue);
  auto b = std::make_shared<PopupParams>("PopupB", NavigationType::Queue);
  popups->Register(a);
  popups->Register(b);
  EXPECT_EQ(b->NavigationType, NavigationType::Stack);  // the caller's object is changed
  EXPECT_EQ(popups->WaitList().PeekStack()->Params->ContentType, "PopupB");
  Frames(kSettle);
  EXPECT_EQ(ActivePopup(), "");  // the switch holds everything
  popups->ShouldOpenPopup = true;
  Frames(kSettle);
  EXPECT_EQ(ActivePopup(), "PopupB");
}

TEST_F(PopupTest, BlacklistForceShowAndPanelChange) {
  popups->_panelBlackListDictionary["GamePanel"] = {"PopupA", "PopupB"};
  panels->Open("GamePanel");
  popups->Register("PopupA");
  Frames(kSettle);
  EXPECT_EQ(ActivePopup(), "");  // held back by the panel
  EXPECT_TRUE(popups->ExistsInQueue("PopupA"));

  // A forced entry opens past the blacklist, but not past the switch.
  popups->ShouldOpenPopup = false;
  popups->Register(std::make_shared<PopupParams>("PopupB", NavigationType::Stack, true));
  Frames(kSettle);
  EXPECT_EQ(ActivePopup(), "");
  popups->ShouldOpenPopup = true;
  popups->RestartDrain();
  Frames(kSettle);
  EXPECT_EQ(ActivePopup(), "PopupB");
  CloseAndSettle();
  EXPECT_EQ(ActivePopup(), "");

  // Another panel starts opening: the held entry opens where it is allowed.
  panels->ChangePanel("ShopPanel");
  Frames(kSettle);
  EXPECT_EQ(ActivePopup(), "PopupA");
  CloseAndSettle();
  EXPECT_EQ(Events("popup:Opened:"), (std::vector<std::string>{"popup:Opened:PopupB", "popup:Opened:PopupA"}));
}

TEST_F(PopupTest, NoDuplicatesRestoreAndAllClosed) {
  popups->_noDuplicateList = {"PopupA"};
  int allClosed = 0, incoming = 0;
  popups->AllPopupsClosed.Subscribe([&] { ++allClosed; });
  popups->IncomingPopupScreen.Subscribe([&] { ++incoming; });
  popups->Register("PopupA");
  popups->Register("PopupA");  // still waiting: discarded
  EXPECT_TRUE(Logged("Same content with type PopupA exists in queue. Discarding..."));
  Frames(kSettle);
  EXPECT_EQ(ActivePopup(), "PopupA");
  popups->Register("PopupA");  // open: discarded too
  EXPECT_EQ(incoming, 1);
  EXPECT_EQ(popups->WaitList().Count(), 0);

  EXPECT_FALSE(popups->Restore("PopupB"));
  EXPECT_TRUE(Logged("ATTEMPTED TO RESTORE A POPUP NEVER OPENED BEFORE! THIS IS NOT ALLOWED!"));
  CloseAndSettle();
  EXPECT_EQ(allClosed, 1);  // the drain after the close found the list empty

  // A restore re-opens with the parameters it was last opened with.
  EXPECT_TRUE(popups->Restore("PopupA", std::string("args")));
  Frames(kSettle);
  EXPECT_EQ(ActivePopup(), "PopupA");
  EXPECT_EQ(std::dynamic_pointer_cast<PopupParams>(popups->ActiveParams)->SortingOrder, 15);  // canvas 10 + 5
  popups->Close("PopupB");
  EXPECT_TRUE(Logged("Popup is NOT active: PopupB"));
  popups->CloseNow("PopupA");
  EXPECT_EQ(ActivePopup(), "");
}

TEST_F(PopupTest, PopupClosedDuringItsOpeningNeverReportsOpened) {
  for (bool now : {false, true}) {
    events.clear();
    popups->Open("PopupA");
    Frames(5);
    if (now)
      popups->CloseNow();
    else
      popups->Close();
    Frames(kSettle * 2);
    EXPECT_EQ(Events("popup:"), (std::vector<std::string>{"popup:Opening:PopupA", "popup:Closed:PopupA"})) << now;
  }
}

TEST_F(PopupTest, OpeningAtOnceClosesTheOpenPopupFirst) {
  popups->Open("PopupA");
  Frames(kSettle);
  bool aClosed = false;
  popups->GetPopupView("PopupA")->Closed.Subscribe([&](bool) { aClosed = true; });
  events.clear();
  popups->Open("PopupB");
  EXPECT_TRUE(aClosed);
  EXPECT_FALSE(Shown("PopupA"));  // not left shown behind the new one
  EXPECT_EQ(ActivePopup(), "PopupB");
  Frames(kSettle);
  EXPECT_EQ(events, (std::vector<std::string>{"popup:Closed:PopupA", "popup:Opening:PopupB", "popup:Opened:PopupB"}));
  CloseAndSettle();
  EXPECT_FALSE(Shown("PopupA"));
  EXPECT_FALSE(Shown("PopupB"));
  EXPECT_FALSE(DimmerShown());
}

TEST_F(PopupTest, OpeningWhatIsNoPopupLeavesTheOpenPopupAlone) {
  // A panel view listed among the popups' definitions: defined, but not as a popup.
  popups->AddDefinition("StrayPanel", View<MyPanel>("StrayPanel", Scene::Find("Popups")->transform()));
  struct Case {
    const char* type;
    const char* warning;
  };
  for (const Case& c : {Case{"Nope", "Content Definition could NOT be found!"},
                        Case{"StrayPanel", "Content type StrayPanel is not defined as a popup!"}}) {
    popups->Open("PopupA");
    Frames(kSettle);
    events.clear();
    EXPECT_EQ(popups->Open(c.type), nullptr) << c.type;
    EXPECT_TRUE(Logged(c.warning)) << c.type;
    Frames(kSettle);
    EXPECT_EQ(ActivePopup(), "PopupA") << c.type;
    EXPECT_TRUE(Shown("PopupA")) << c.type;
    EXPECT_FALSE(Shown("StrayPanel")) << c.type;
    EXPECT_TRUE(events.empty()) << c.type << ": " << (events.empty() ? "" : events.front());
    CloseAndSettle();
  }
}

TEST_F(PopupTest, DimmerFollowsPopupsAndOverlays) {
  popups->_popupsWithTransparentBackground = {"PopupB"};
  popups->_popupsWithNoRaycastingBackground = {"PopupC"};
  popups->Open("PopupA");
  EXPECT_TRUE(DimmerShown());
  EXPECT_FLOAT_EQ(dimImage->color.a, 0.6f);
  EXPECT_TRUE(dimImage->raycastTarget);
  EXPECT_EQ(dimImage->transform().GetSiblingIndex(), 0);  // drawn behind the popups
  CloseAndSettle();
  EXPECT_FALSE(DimmerShown());
  popups->Open("PopupB");
  EXPECT_TRUE(DimmerShown());
  EXPECT_EQ(dimImage->color.a, 0);
  CloseAndSettle();
  popups->Open("PopupC");
  EXPECT_FALSE(dimImage->raycastTarget);
  EXPECT_FLOAT_EQ(dimImage->color.a, 0.6f);
  // An overlay takes the dimmer to its own root; closing it gives it back to the popups.
  overlays->Open(std::make_shared<OverlayParams>("NoInternetOverlay", false, true, false));
  EXPECT_EQ(dimImage->transform().parent(), &Scene::Find("Overlays")->transform());
  overlays->Close();
  EXPECT_EQ(dimImage->transform().parent(), &Scene::Find("Popups")->transform());
  EXPECT_TRUE(DimmerShown());
  CloseAndSettle();
  EXPECT_FALSE(DimmerShown());
}

TEST_F(PopupTest, DimmerComesDownWhenTheNextPopupIsHeldBack) {
  popups->_panelBlackListDictionary["GamePanel"] = {"PopupB"};
  panels->Open("GamePanel");
  popups->Open("PopupA");
  Frames(kSettle);
  popups->Register("PopupB");
  Frames(kSettle);
  EXPECT_TRUE(DimmerShown());
  CloseAndSettle();
  EXPECT_EQ(ActivePopup(), "");
  EXPECT_TRUE(popups->ExistsInQueue("PopupB"));
  EXPECT_FALSE(DimmerShown());  // nothing open: nothing may block the touches
  panels->ChangePanel("ShopPanel");
  Frames(kSettle);
  EXPECT_EQ(ActivePopup(), "PopupB");
  EXPECT_TRUE(DimmerShown());
}

// A panel whose entrance animations hold popups back until they finish.
class AnimatedPanel : public MyPanel, public IPanelAnimationsHandler {
 public:
  bool finished = false;
  bool IsAnimationsFinished() override { return finished; }
};

TEST_F(PopupTest, PanelAnimationsHoldTheDrainUntilTheyFinish) {
  auto* panel = View<AnimatedPanel>("IntroPanel", Scene::Find("Panels")->transform());
  panels->AddDefinition("IntroPanel", panel);
  panels->Open("IntroPanel");
  popups->Register("PopupA");
  Frames(kSettle);
  EXPECT_EQ(ActivePopup(), "");
  panel->finished = true;
  panel->AllAnimationsFinished.Raise(false);
  Frames(kSettle);
  EXPECT_EQ(ActivePopup(), "PopupA");
}

TEST_F(PopupTest, LiftingRestoresEveryLiftedObject) {
  auto& panelRoot = Scene::Find("Panels")->transform();
  auto& coinBar = platform::ui::UiSystem::CreateElement("CoinBar", &panelRoot);
  auto& hint = platform::ui::UiSystem::CreateElement("Hint", &panelRoot);
  dimmer->_nonBlockedObjects = {{Ref<platform::Transform>(&coinBar.transform()), Ref<platform::Transform>(&panelRoot), {"NoInternetOverlay"}},
                                {Ref<platform::Transform>(&hint.transform()), Ref<platform::Transform>(&panelRoot), {"PopupA"}}};
  platform::Transform* dim = &dimImage->transform();
  popups->Open("PopupA");
  EXPECT_EQ(hint.transform().parent(), dim);
  // The overlay's object comes first in the list; the popup's lifted one goes back all the same.
  overlays->Open(std::make_shared<OverlayParams>("NoInternetOverlay", false, true, false));
  EXPECT_EQ(coinBar.transform().parent(), dim);
  EXPECT_EQ(hint.transform().parent(), &panelRoot);
  overlays->Close();
  EXPECT_EQ(coinBar.transform().parent(), &panelRoot);
  popups->CloseNow();
  EXPECT_EQ(hint.transform().parent(), &panelRoot);
}

}  // namespace
}  // namespace nav_test
