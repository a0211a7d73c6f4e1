// The library's ready screens over the ad API and the GM client: the rewarded wait's overlays,
// consent, the no-internet overlay, the tracking pre-prompt, the update popup and ZorButton.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "ants/queen/QueenAntMovementBehaviour.h"
#include "framework/connectivity/InternetConnectionController.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PopupManager.h"
#include "gm/client/ZorGmControllerBase.h"
#include "gm/client/ZorGmIDFAController.h"
#include "platform/device/UrlOpener.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "screens/elements/BackgroundBlackenElement.h"
#include "screens/elements/RewardedButtonBehaviour.h"
#include "screens/templates/AdUiController.h"
#include "screens/templates/CommonUiController.h"
#include "screens/templates/TemplateScreens.h"
#include "screens/templates/TemplateScreensCanvas.h"
#include "screens/templates/ZorButton.h"
#include "support/AdsFixture.h"
#include "support/TempDir.h"

namespace {

using ZorbitNavigation::Nav;
using ZorbitTemplates::IDFAAuthorizationOverlay;

class TemplateScreensTest : public testsupport::AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    // The UI system comes first, then the static set-up of the two controllers, then the objects
    // that carry the screens. The single frame at the end lets those objects start before a test
    // asks for an overlay.
    platform::ui::UiSystem::Install();
    ZorbitAd::UI::AdUiController::Initialize();
    ZorbitTemplates::CommonUiController::Initialize();
    platform::Scene::CreateObject("TemplateScreens").AddComponent<ZorbitTemplates::TemplateScreensCanvas>();
    platform::Scene::CreateObject("AdUiController").AddComponent<ZorbitAd::UI::AdUiController>();
    recorders.Add(IDFAAuthorizationOverlay::DecisionReported, [this](const IDFAAuthorizationOverlay::Report& r) {
      reports.push_back(r);
    });
    RunFrames(1);
  }
  void TearDown() override {
    ZorbitAd::UI::AdUiController::Reset();
    ZorbitTemplates::CommonUiController::Reset();
    // The consent link test points the opener at a script in a temporary folder that is gone when
    // the test ends, so the usual program is put back here.
    platform::UrlOpener::SetProgram("xdg-open");
    AdsTest::TearDown();
  }
  // An empty string means that the manager exists and nothing is open. A missing manager gets its
  // own text, so it cannot pass for a closed overlay.
  static std::string Overlay() { return Nav::Overlay() ? Nav::Overlay()->ActiveContentType() : "no manager"; }
  static float Dim() {
    return CpiTemplate::Game::Scripts::Views::Elements::BackgroundBlackenElement::Instance()->Alpha();
  }
  // Looks a screen up by its type name. The class given as T has to fit that name, and callers use
  // the pointer without a check.
  template <class T>
  static T* View(const std::string& type) {
    return Nav::Overlay()->DefinedAs<T>(type);
  }
  static IDFAAuthorizationOverlay* PrePrompt() { return View<IDFAAuthorizationOverlay>("IDFAAuthorizationOverlay"); }
  // Reads the stored count straight from the preferences; a key not yet written counts as 0.
  int32_t ShowCount() const { return platform::Prefs::Instance().GetInt("attOverlayTotalShowCountKey", 0); }

  std::vector<IDFAAuthorizationOverlay::Report> reports;
};

// The rewarded wait: the loading overlay while the video is fetched, then either the video (the
// overlay closes) or, with none to be had, the no-ads overlay that stays until closed.
struct WaitCase {
  // Becomes the last part of the generated test's name, so it must be unique in the table and made
  // of letters, digits or underscores.
  const char* name;
  std::function<void(platform::sdk::AdsOutcome&)> outcome;
  // The expected result of Overlay() once the wait is over; an empty string means the overlay has
  // closed.
  const char* afterWait;
};

// Also serves a plain TEST_F below, which has no parameter. GetParam() must therefore stay out of
// the fixture's set-up, as GoogleTest fails when it is called without one.
class RewardedWaitTest : public TemplateScreensTest, public testing::WithParamInterface<WaitCase> {};

TEST_P(RewardedWaitTest, LoadingOverlayHandsOver) {
  // Set before CreateAds, so that the first load already meets this outcome.
  SetOutcome(Kind::RewardedVideo, GetParam().outcome);
  auto* ads = CreateAds();
  RunFor(0.5);
  // With a video at hand the press would have nothing to wait for, and the checks on the loading
  // overlay would say nothing.
  ASSERT_FALSE(ads->IsRewardedVideoReady());
  ads->StartRewarded("award");
  RunFor(0.5);
  EXPECT_EQ(Overlay(), "LoadingOverlay");
  EXPECT_FLOAT_EQ(Dim(), 0.4f);
  RunFor(6.0);
  EXPECT_EQ(Overlay(), GetParam().afterWait);
  RunFor(10.0);
  EXPECT_EQ(Overlay(), GetParam().afterWait) << "the no-ads overlay stays until the player closes it";
}

// In the last case the delay of 3.0 leaves the video missing at the check before the press, yet
// lets it arrive before the check 6.5 s after it, so the wait ends with no overlay instead of the
// no-ads one.
INSTANTIATE_TEST_SUITE_P(
    Table, RewardedWaitTest,
    testing::Values(WaitCase{"NoFillEndsInAdsNotReady", [](auto& o) { o.load = platform::sdk::AdsOutcome::Load::NoFill; },
                             "AdsNotReadyOverlay"},
                    WaitCase{"LoadFailureEndsInAdsNotReady", [](auto& o) { o.load = platform::sdk::AdsOutcome::Load::Fail; },
                             "AdsNotReadyOverlay"},
                    WaitCase{"FillInTheWaitClosesIt", [](auto& o) { o.delay = 3.0; }, ""}),
    [](const testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

TEST_F(RewardedWaitTest, NotReadyOverlayHoldsTheQueenUntilClosedWithItsButton) {
  auto* queen = platform::Scene::CreateObject("QueenAnt")
                    .AddComponent<CpiTemplate::Game::Scripts::Behaviours::QueenAntMovementBehaviour>();
  SetOutcome(Kind::RewardedVideo, [](auto& o) { o.load = platform::sdk::AdsOutcome::Load::NoFill; });
  auto* ads = CreateAds();
  RunFor(0.5);
  ads->StartRewarded("award");
  RunFor(0.5);
  EXPECT_TRUE(queen->IsOnLoading()) << "the queen stands still while the video is fetched";
  RunFor(6.5);
  ASSERT_EQ(Overlay(), "AdsNotReadyOverlay");
  // The hold passes from the loading overlay to the no-ads overlay without a gap the player could
  // use; it ends when that overlay is closed.
  EXPECT_TRUE(queen->IsOnLoading());
  View<ZorbitNavigation::OverlayView>("AdsNotReadyOverlay")->CloseButton->Press();
  RunFor(1.0);
  EXPECT_EQ(Overlay(), "");
  EXPECT_FLOAT_EQ(Dim(), 0.0f);
  EXPECT_FALSE(queen->IsOnLoading());
}

TEST_F(TemplateScreensTest, ConsentOkGivesConsentAndCloses) {
  CreateAds();
  RunFor(0.2);
  // Raised by hand, so the overlay opens without a server asking for consent.
  ZorbitAd::ZorAd::ConsentTriggered.Raise();
  RunFor(0.5);
  ASSERT_EQ(Overlay(), "ConsentOverlay");
  View<ZorbitTemplates::ConsentOverlay>("ConsentOverlay")->_okButton->Press();
  RunFor(1.0);
  EXPECT_EQ(Overlay(), "");
  // The default of 0 makes the check fail if the key was never written. The line after it shows
  // that the choice also reached the ad SDK.
  EXPECT_EQ(platform::Prefs::Instance().GetInt("zorAd_userConsent", 0), 1);
  EXPECT_FALSE(Sdk::JournalOf("setConsent").empty());
}

TEST_F(TemplateScreensTest, ConsentTextOpensOnlyItsHttpsLinks) {
  testing_support::TempDir dir;
  const std::string out = dir.Path().string() + "/opened.txt";
  const std::string script = dir.Path().string() + "/open-url";
  {
    // The stream lives in its own block so that the script is flushed and closed before it is run;
    // Linux refuses to execute a file that is still open for writing. The script appends its first
    // argument to the output file, one line for a call.
    std::ofstream s(script);
    s << "#!/bin/sh\necho \"$1\" >> " << out << "\n";
  }
  // A file made by a stream has no execute right, and the opener could not start it without one.
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  platform::UrlOpener::SetProgram(script);

  CreateAds();
  ZorbitAd::ZorAd::ConsentTriggered.Raise();
  RunFor(0.6);
  auto* view = View<ZorbitTemplates::ConsentOverlay>("ConsentOverlay");
  platform::ui::Text& text = *view->_linkText;
  const auto frame = platform::ui::FrameOf(text.transform());
  const auto* canvas = text.GetComponentInParent<platform::ui::Canvas>();
  std::string linkShown;
  platform::Vector2 onLink, offLink;
  for (const auto& piece : text.Layout()) {
    // OnTextClicked takes a screen point, so the centre of a text piece goes from the text's local
    // space to the canvas and from there to the screen.
    const platform::Vector2 at = canvas->CanvasToScreen(frame.ToWorld(piece.local.center()));
    if (!piece.link.empty() && linkShown.empty()) {
      linkShown = piece.link;
      onLink = at;
    } else if (piece.link.empty()) {
      // Overwritten by later plain pieces, so the last one is used, while the first link is kept
      // above.
      offLink = at;
    }
  }
  // Holds only if the text starts with the prefix at position 0. It also fails when no link was
  // found, since the string is then empty.
  ASSERT_EQ(linkShown.rfind("https://", 0), 0u) << linkShown;
  // The tap beside the link comes first, so an address it opened would add a line to the output
  // and break the count at the end.
  view->OnTextClicked(offLink);
  view->OnTextClicked(onLink);
  std::string opened;
  // The script runs as a process of its own, so the file is polled for up to 200 × 10 ms, about 2
  // s, and the loop ends as soon as a line is there.
  for (int i = 0; i < 200 && opened.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::getline(in, opened);
  }
  EXPECT_EQ(opened, linkShown);
  std::ifstream in(out);
  std::string line;
  int lines = 0;
  while (std::getline(in, line)) ++lines;
  EXPECT_EQ(lines, 1) << "the tap outside any link opened nothing";
}

TEST_F(TemplateScreensTest, NoInternetOverlayClosesWhenTheConnectionReturns) {
  ZorbitUtils::InternetConnectionController::Initialize();
  reachability->Set(platform::NetworkReachability::NotReachable);
  RunFor(1.5);
  // The call is more than a question: when offline it returns false and also brings up the overlay
  // checked next.
  EXPECT_FALSE(Game::Scripts::Views::Elements::RewardedButtonBehaviour::CheckConnection());
  RunFor(0.5);
  EXPECT_EQ(Overlay(), "NoInternetOverlay");
  EXPECT_FLOAT_EQ(Dim(), 0.4f);
  reachability->Set(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
  RunFor(1.5);
  EXPECT_EQ(Overlay(), "");
  EXPECT_FLOAT_EQ(Dim(), 0.0f);
}

TEST_F(TemplateScreensTest, PrePromptCountsOpeningsShowsTheRemoteHeaderAndAllowCloses) {
  // The first argument is reported as AtStart and the second as IsInitial, as the decision report
  // test below shows with (true, false).
  ZorbitGM::ZorGmIDFAController::IDFACustomUiAuthorizationInitiated.Raise(true, true);
  RunFor(0.5);
  ASSERT_EQ(Overlay(), "IDFAAuthorizationOverlay");
  EXPECT_EQ(ShowCount(), 1);
  // The header's markup is read by the rich-text layout: "Allow now" bold and green.
  bool allowNowStyled = false;
  // The green channel must lie within 0.01 of 206 / 255, about 0.81. If several pieces contain
  // "Allow", the last one decides.
  for (const auto& piece : PrePrompt()->_headerText->Layout())
    if (piece.text.find("Allow") != std::string::npos)
      allowNowStyled = piece.bold && std::abs(piece.color.g - 0xCE / 255.0f) < 0.01f;
  EXPECT_TRUE(allowNowStyled);
  EXPECT_EQ(PrePrompt()->_descriptionText->text, "97% of users want to see tailored ads.");

  // Allow with no platform prompt (NotNecessary): the overlay closes.
  PrePrompt()->_allowButton->Press();
  RunFor(1.0);
  EXPECT_EQ(Overlay(), "");
  EXPECT_TRUE(ZorbitGM::ZorGmIDFAController::IDFAAuthorizationRequested());

  // A second opening after an answer raises the count to 2 before any button is pressed, so it
  // counts openings and not decisions.
  ZorbitGM::ZorGmIDFAController::IDFACustomUiAuthorizationInitiated.Raise(false, false);
  RunFor(0.5);
  EXPECT_EQ(ShowCount(), 2);
  PrePrompt()->_laterButton->Press();
  RunFor(1.0);
  EXPECT_EQ(Overlay(), "");
}

TEST_F(TemplateScreensTest, PrePromptWaitsForTheOpenOverlay) {
  Nav::Overlay()->Open("NoInternetOverlay");
  RunFor(0.5);
  // Raised while another overlay is open, the request is held and not dropped: the pre-prompt
  // appears after the close, with the count at 1.
  ZorbitGM::ZorGmIDFAController::IDFACustomUiAuthorizationInitiated.Raise(false, true);
  RunFor(0.5);
  EXPECT_EQ(Overlay(), "NoInternetOverlay");
  Nav::Overlay()->Close();
  RunFor(1.0);
  EXPECT_EQ(Overlay(), "IDFAAuthorizationOverlay");
  EXPECT_EQ(ShowCount(), 1);
}

TEST_F(TemplateScreensTest, PrePromptHidesALateBannerAndShowsItAgainAtClose) {
  auto* ads = CreateAds();
  ZorbitGM::ZorGmIDFAController::IDFACustomUiAuthorizationInitiated.Raise(false, false);
  RunFor(0.3);
  ASSERT_EQ(Overlay(), "IDFAAuthorizationOverlay");
  RunFor(1.5);  // the banner loads while the pre-prompt is open
  ASSERT_FALSE(Sdk::JournalOf("loadBanner").empty());
  EXPECT_FALSE(ads->IsBannerVisible());
  // The pre-prompt remembers that the banner was meant to be visible although it loaded while
  // hidden; closing brings it back on that ground.
  EXPECT_TRUE(PrePrompt()->LastBannerVisibility());
  PrePrompt()->_laterButton->Press();
  RunFor(0.5);
  EXPECT_TRUE(ads->IsBannerVisible());
}

TEST_F(TemplateScreensTest, DecisionReportCarriesTheCountAfterTheOpening) {
  UseServer(true);
  CreateAds();
  Seconds(1.0);
  // An ASSERT, because the report is meant to be made with the GM client running; going on without
  // it would test another state.
  ASSERT_EQ(ZorbitGM::ZorGm::Status(), ZorbitGM::InitializationStatus::Initialized);
  ZorbitGM::ZorGmIDFAController::IDFACustomUiAuthorizationInitiated.Raise(true, false);
  Seconds(0.5);
  PrePrompt()->_laterButton->Press();
  Seconds(0.5);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].Name, "ATTCustomOverlay");
  // A list of pairs and not a map, so the order of the keys is compared too. Count is 1 because
  // the opening is counted before the decision is reported.
  const std::vector<std::pair<std::string, std::string>> expected{
      {"AbTestId", "0"}, {"AbTestGroup", "0"}, {"Result", "Later"}, {"AtStart", "True"}, {"IsInitial", "False"}, {"Count", "1"}};
  EXPECT_EQ(reports[0].Parameters, expected);
}

TEST_F(TemplateScreensTest, UpdateRequiredOpensTheUpdatePopup) {
  ZorbitGM::ZorGmControllerBase::UpdateRequired.Raise();
  RunFor(1.0);
  EXPECT_EQ(Nav::Popup()->ActiveContentType(), "UpdateRequiredPopup");
}

// ZorButton clicks only on a release over it, never on a press that left and came back.
TEST_F(TemplateScreensTest, ZorButtonClicksOnAReleaseOverIt) {
  auto& canvas = platform::ui::UiSystem::CreateCanvas("Buttons");
  auto& button = platform::ui::UiSystem::Create<ZorbitTemplates::ZorButton>("Button", &canvas.transform());
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  platform::ui::PointerEventData e;
  button.OnPointerEnter(&e);
  button.OnPointerDown(&e);
  RunFor(0.3);
  // Pressing shrinks the button to 0.9 of its size, and the 0.3 s before this check let the change
  // finish.
  EXPECT_NEAR(button.transform().localScale().x, 0.9f, 1e-4);
  button.OnPointerUp(&e);
  button.OnPointerClick(&e);
  EXPECT_EQ(clicks, 1);
  RunFor(0.3);
  EXPECT_NEAR(button.transform().localScale().x, 1.0f, 1e-4);

  // The pointer is still over the button from the first part, so this begins with a press. Leaving
  // cancels it, and coming back before the release does not revive it.
  button.OnPointerDown(&e);
  button.OnPointerExit(&e);
  button.OnPointerEnter(&e);
  button.OnPointerUp(&e);
  button.OnPointerClick(&e);
  EXPECT_EQ(clicks, 1) << "a press that left the button does not click";

  button.SetInteractable(false);
  button.OnPointerDown(&e);
  button.OnPointerUp(&e);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
