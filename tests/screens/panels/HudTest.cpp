// The in-game panel and its HUD elements: the level title's timing, the reward banner and the
// strength hint, the progress bar's flag and level pass, the capacity bar's bands and full text,
// and the coin counter with the money left from the last run.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>
#include <limits>
#include <set>
#include <memory>
#include <string>

#include "framework/navigation/PanelManager.h"
#include "game/config/GameConfig.h"
#include "game/flow/GameController.h"
#include "game/flow/MapController.h"
#include "game/state/PlayerData.h"
#include "game/state/PlayerStats.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "framework/navigation/PopupManager.h"
#include "screens/elements/BackgroundBlackenElement.h"
#include "screens/elements/CapacityBarElement.h"
#include "screens/elements/CurrencyElement.h"
#include "screens/elements/MoneyElement.h"
#include "screens/elements/ProgressbarElement.h"
#include "screens/elements/SuccessWordsElement.h"
#include "screens/panels/InGamePanel.h"
#include "support/SceneFixture.h"
#include "world/grid/GridController.h"

namespace {

using CpiTemplate::Game::Scripts::Views::Elements::CapacityBarElement;
using CpiTemplate::Game::Scripts::Views::Elements::MoneyElement;
using CpiTemplate::Game::Scripts::Views::Elements::ProgressbarElement;
using TypeObject = CpiTemplate::Game::Scripts::Behaviours::AwardObject::AwardObjectType::TypeObject;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Views::Elements::CurrencyElement;
using Game::Scripts::Views::Panels::InGamePanel;
using Game::Scripts::Views::Panels::InGamePanelParams;

// Base fixture for the HUD tests. It gives each test fresh player data and a default config, and
// helpers that build elements by hand. The fixtures derived from it add one builder each for the
// element they examine.
class HudTest : public testing_support::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    PlayerData::ResetForTests();
    Game::Scripts::Models::GameConfig::Reset();
    Plugins::TolvStats::PlayerStats::Initialize(PlayerData::Stats());
  }
  // Player data and config are reset at both ends of a test; the GameController statics are
  // cleared only here, for the benefit of whichever test runs next.
  void TearDown() override {
    SceneTest::TearDown();
    PlayerData::ResetForTests();
    Game::Scripts::Models::GameConfig::Reset();
    Game::Scripts::Controllers::GameController::ResetStatics();
  }
  // Creates a child with a RectTransform and then T on the same object. T should be another
  // component, since the RectTransform is added in any case.
  template <class T>
  static T* Child(platform::GameObject& parent, const char* name) {
    platform::GameObject& o = platform::Scene::CreateObject(name);
    o.transform().SetParent(&parent.transform());
    o.AddComponent<platform::ui::RectTransform>();
    return o.AddComponent<T>();
  }
  InGamePanel* Panel() {
    platform::GameObject& o = platform::Scene::CreateObject("InGamePanel");
    auto* panel = o.AddComponent<InGamePanel>();
    panel->_levelText = Child<platform::ui::Text>(o, "Title");
    panel->_rewardTakenText = Child<platform::ui::Text>(o, "RewardText");
    // The banner object is the text's own game object. It starts hidden, so finding it active
    // later shows that the animation turned it on.
    panel->_rewardTakenObj = &panel->_rewardTakenText->gameObject();
    panel->_rewardTakenObj->SetActive(false);
    panel->_strUpgradeText = Child<platform::ui::Text>(o, "StrHint");
    return panel;
  }
};

// Grows by 2 every T/100 s to 76, shrinks by 1 every T/75 s to 55, fades over 0.5 s.
TEST_F(HudTest, TitleGrowsShrinksFadesAndHidesOnTheGameClock) {
  PlayerData::SetPlayerLevel(3);
  InGamePanel* panel = Panel();
  platform::ui::Text& title = *panel->_levelText;
  panel->Open(std::make_shared<InGamePanelParams>(true));
  EXPECT_EQ(title.text, "LEVEL 3");
  EXPECT_TRUE(title.enabled());
  // The step of 1 ms is much finer than the 20 ms between two size changes, so each size is seen
  // and timed closely.
  const double step = 0.001;
  int32_t peak = 0;
  double peakAt = -1, lowAt = -1, hiddenAt = -1, t = 0;
  while (t < 2.0) {
    RunFrames(1, step);
    t += step;
    // The strict comparison keeps the time at which the largest size was first reached. Growing by
    // 2 up to 76 passes through even sizes, so 55 can be met only on the way down.
    if (title.fontSize > peak) { peak = title.fontSize; peakAt = t; }
    if (lowAt < 0 && peakAt > 0 && title.fontSize == 55) lowAt = t;
    if (hiddenAt < 0 && !title.enabled()) { hiddenAt = t; break; }
  }
  EXPECT_EQ(peak, 76);
  // 18 growth steps of 0.02 s, 21 shrink steps of 2/75 s, then the fade.
  EXPECT_NEAR(peakAt, 0.34, 0.02);
  // With T = 2 s the shrink takes 76 - 55 = 21 steps of 2/75 s, which is 0.56 s. The peak comes at
  // 0.34 s rather than 0.36 s because the first of the 18 growth steps is taken at once.
  EXPECT_NEAR(lowAt - peakAt, 0.56, 0.03);
  EXPECT_NEAR(hiddenAt - lowAt, 0.5 + 2.0 / 75, 0.03);
  EXPECT_EQ(title.fontSize, 55);
  // The fade ends with the text disabled but its alpha back at 1, so a replay starts fully
  // visible.
  EXPECT_FLOAT_EQ(title.color.a, 1.0f);
}

TEST_F(HudTest, ComingBackFromSettingsSetsTheTitleOnlyAndCloseResetsIt) {
  PlayerData::SetPlayerLevel(7);
  InGamePanel* panel = Panel();
  platform::ui::Text& title = *panel->_levelText;
  // Puts the title into the state that a finished animation leaves: disabled and at size 55. The
  // 0.3 s after Open(false) would show a wrongly started animation as a changed size.
  title.SetEnabled(false);
  title.fontSize = 55;
  panel->Open(std::make_shared<InGamePanelParams>(false));
  RunFor(0.3);
  EXPECT_EQ(title.text, "LEVEL 7");
  EXPECT_FALSE(title.enabled());
  EXPECT_EQ(title.fontSize, 55);
  // While open a level change replays the title; after Close it does not.
  PlayerData::SetPlayerLevel(8);
  EXPECT_TRUE(title.enabled());
  EXPECT_EQ(title.text, "LEVEL 8");
  panel->Close();
  EXPECT_FALSE(title.enabled());
  EXPECT_EQ(title.fontSize, 55);
  // The text staying at "LEVEL 8" shows that a closed panel no longer follows level changes.
  PlayerData::SetPlayerLevel(9);
  EXPECT_EQ(title.text, "LEVEL 8");
}

TEST_F(HudTest, RewardBannerTextByKindAndHiddenAfterItsTween) {
  InGamePanel* panel = Panel();
  struct Case {
    int32_t kind;
    const char* text;
  };
  const Case cases[] = {{2, "Sell Quality Reward Taken"},
                        {1, "Wide Knives Reward Taken"},
                        {0, "Infinite Capacity Reward Taken"},
                        {9, "Infinite Capacity Reward Taken"}};  // unknown: the previous text stays
  for (const Case& c : cases) {
    // The cast lets the table pass 9, which names no known kind. That case comes last because its
    // expected text is the one left by the case before it.
    panel->PlayRewardTakenTextAnimation(static_cast<TypeObject>(c.kind));
    EXPECT_EQ(panel->_rewardTakenText->text, c.text) << c.kind;
    EXPECT_TRUE(panel->_rewardTakenObj->activeSelf());
    RunFor(0.9);
    EXPECT_TRUE(panel->_rewardTakenObj->activeSelf()) << "hidden 0.5 s after the 0.5 s grow";
    // Brings the total to 1.1 s, past the 1.0 s at which the banner hides, so the next case starts
    // from a hidden banner.
    RunFor(0.2);
    EXPECT_FALSE(panel->_rewardTakenObj->activeSelf());
  }
}

TEST_F(HudTest, StrengthHintIgnoresReentryUntilBothFadesEnd) {
  InGamePanel* panel = Panel();
  platform::ui::Text& hint = *panel->_strUpgradeText;
  // The hint fades in for about 0.5 s and out for about as long. At the second call it is at its
  // brightest.
  panel->PlayStrUpgradeAnimation();
  EXPECT_TRUE(panel->StrSeqPlaying());
  RunFor(0.5);
  EXPECT_NEAR(hint.color.a, 1.0f, 0.05f);
  panel->PlayStrUpgradeAnimation();  // ignored: the alpha keeps falling
  RunFor(0.3);
  EXPECT_LT(hint.color.a, 0.7f);
  RunFor(0.3);
  // Now 1.1 s after the first call. Had the second call restarted the sequence at 0.5 s, it would
  // still be playing here.
  EXPECT_FALSE(panel->StrSeqPlaying());
  // The hint ends invisible through its alpha alone; its object stays active, and a new call is
  // accepted again.
  EXPECT_TRUE(hint.gameObject().activeSelf());
  EXPECT_NEAR(hint.color.a, 0.0f, 1e-4f);
  panel->PlayStrUpgradeAnimation();
  EXPECT_TRUE(panel->StrSeqPlaying());
}

class ProgressTest : public HudTest {
 protected:
  // Builds a bar 500 wide, which puts its ends at -250 and 250 around the centre. The unlocked
  // banner starts hidden, so a test can tell when the level pass shows it.
  ProgressbarElement* Bar() {
    platform::GameObject& o = platform::Scene::CreateObject("Progress");
    auto* bar = o.AddComponent<ProgressbarElement>();
    bar->_progressWidth = 500;
    bar->_flag = Child<platform::ui::Image>(o, "Flag");
    bar->_border = Child<platform::ui::Image>(o, "Border");
    bar->_fillImage = Child<platform::ui::Image>(o, "Fill");
    bar->_levelUnlockedObject = &Child<platform::ui::Image>(o, "Unlocked")->gameObject();
    bar->_levelUnlockedObject->SetActive(false);
    return bar;
  }
  static float X(const platform::Ref<platform::ui::Image>& image) {
    return image->gameObject().GetComponent<platform::ui::RectTransform>()->anchoredPosition.x;
  }
};

TEST_F(ProgressTest, FlagAndBorderSitAtTheLevelPassFraction) {
  ProgressbarElement* bar = Bar();
  // A height other than 0 shows that placing the flag changes x and leaves y alone.
  bar->_flag->gameObject().GetComponent<platform::ui::RectTransform>()->anchoredPosition.y = 12;
  // The position is (p - 0.5) * width: 0.7 gives 0.2 * 500 = 100.
  for (auto [p, x] : std::initializer_list<std::pair<float, float>>{{0.0f, -250.0f}, {0.7f, 100.0f}, {1.0f, 250.0f}}) {
    bar->SetLevelPassPercent(p);
    EXPECT_FLOAT_EQ(X(bar->_flag), x) << p;
    EXPECT_FLOAT_EQ(X(bar->_border), x) << p;
  }
  EXPECT_FLOAT_EQ(bar->_flag->gameObject().GetComponent<platform::ui::RectTransform>()->anchoredPosition.y, 12);
}

TEST_F(ProgressTest, FillTweensAndATravelEmptiesTheBar) {
  ProgressbarElement* bar = Bar();
  RunFrames(1);
  bar->_fillImage->fillAmount = 0;
  bar->Fill(0.5f);
  // The fill is caught between its ends at 0.1 s, which shows a tween instead of a jump, and is
  // complete by 0.3 s.
  RunFor(0.1);
  EXPECT_GT(bar->_fillImage->fillAmount, 0.0f);
  EXPECT_LT(bar->_fillImage->fillAmount, 0.5f);
  RunFor(0.2);
  EXPECT_FLOAT_EQ(bar->_fillImage->fillAmount, 0.5f);
  // No frame runs between the travel event and the check, so the bar must be emptied at once and
  // not by another tween.
  CpiTemplate::Game::Scripts::Controllers::MapController::OnTravel.Raise();
  EXPECT_FLOAT_EQ(bar->_fillImage->fillAmount, 0.0f);
}

TEST_F(ProgressTest, LevelPassUnlocksTheNextMapUpToTheLastLevel) {
  ProgressbarElement* bar = Bar();
  RunFrames(1);
  auto& config = Game::Scripts::Models::GameConfig::Instance();
  // Passing map 3 opens map 4. On the last level there is no next map; -1 marks that nothing may
  // be added.
  for (auto [current, unlocked] : std::initializer_list<std::pair<int32_t, int32_t>>{{3, 4}, {config.LastLevelId, -1}}) {
    PlayerData::SetCurrentMapId(current);
    // `opened` refers to the live collection, so the count is copied before the event changes it.
    auto& opened = PlayerData::OpenedMapIds();
    const int32_t before = opened.Count();
    CpiTemplate::Game::Scripts::Controllers::GridController::OnLevelPassPercentReached.Raise();
    EXPECT_EQ(opened.Count(), before + (unlocked > 0 ? 1 : 0)) << current;
    if (unlocked > 0) EXPECT_TRUE(opened.Contains(unlocked));
  }
  (void)bar;
}

// Builds the capacity bar and records in `box` each value the bar sends through the static
// CapacityFullBox event, in order.
class CapacityTest : public HudTest {
 protected:
  CapacityBarElement* Bar() {
    platform::GameObject& o = platform::Scene::CreateObject("Capacity");
    auto* bar = o.AddComponent<CapacityBarElement>();
    bar->_greenBar = Child<platform::ui::Image>(o, "Green");
    bar->_yellowBar = Child<platform::ui::Image>(o, "Yellow");
    bar->_redBar = Child<platform::ui::Image>(o, "Red");
    bar->_percentageText = Child<platform::ui::Text>(o, "Load");
    bar->_capacityFullText = Child<platform::ui::Text>(o, "Full");
    bar->_infinityText = Child<platform::ui::Text>(o, "Infinity");
    // Subscribed before the bar's first frame, so anything sent during that frame would be
    // recorded as well.
    boxes.Add(CapacityBarElement::CapacityFullBox, [this](bool full) { box.push_back(full); });
    RunFrames(1);
    return bar;
  }
  std::vector<bool> box;
  platform::Subscriptions boxes;
};

TEST_F(CapacityTest, BandsFollowTheLoadFraction) {
  struct Case {
    float p, green, yellow, red;
  };
  // The limits 0.6 and 0.8 belong to the lower band: exactly 0.6 is still all green, and yellow
  // starts above it. Each fill is measured from zero, not from the end of the band below, so at
  // 0.61 yellow is 0.61 and not 0.01.
  for (const Case& c : {Case{0.6f, 0.6f, 0, 0}, Case{0.61f, 0.6f, 0.61f, 0}, Case{0.8f, 0.6f, 0.8f, 0},
                        Case{0.81f, 0.6f, 0.8f, 0.81f}, Case{1.0f, 0.6f, 0.8f, 1.0f}}) {
    const auto b = CapacityBarElement::BandsFor(c.p, 0.6f, 0.8f);
    EXPECT_FLOAT_EQ(b.green, c.green) << c.p;
    EXPECT_FLOAT_EQ(b.yellow, c.yellow) << c.p;
    EXPECT_FLOAT_EQ(b.red, c.red) << c.p;
  }
  CapacityBarElement* bar = Bar();
  // 405 of 500 is 0.81, just above the red limit, so the tweened bars must end at the same values
  // as the last but one case above.
  bar->OnCapacityChanged(405, 500);
  RunFor(0.3);
  EXPECT_EQ(bar->_percentageText->text, "405/500");
  EXPECT_FLOAT_EQ(bar->_redBar->fillAmount, 0.81f);
  EXPECT_FLOAT_EQ(bar->_yellowBar->fillAmount, 0.8f);
}

TEST_F(CapacityTest, FullTextPlaysOncePerReachingFull) {
  CapacityBarElement* bar = Bar();
  bar->OnCapacityChanged(500, 500);
  EXPECT_TRUE(bar->_capacityFullText->gameObject().activeSelf());
  EXPECT_FALSE(bar->CanAnimateCapacityFullText());
  RunFor(0.2);
  // Kept from the middle of the growth. No frame runs before the comparison below, so the scale
  // can differ only if the repeated full report restarts the text.
  const float grown = bar->_capacityFullText->transform().localScale().x;
  EXPECT_GT(grown, 0.1f);
  bar->OnCapacityChanged(500, 500);  // no replay: the scale is not reset to 0.1
  EXPECT_FLOAT_EQ(bar->_capacityFullText->transform().localScale().x, grown);
  // Dropping below full hides the text and arms it again, so the next full report starts it from
  // scale 0.1.
  bar->OnCapacityChanged(499, 500);
  EXPECT_FALSE(bar->_capacityFullText->gameObject().activeSelf());
  EXPECT_TRUE(bar->CanAnimateCapacityFullText());
  bar->OnCapacityChanged(500, 500);
  EXPECT_FLOAT_EQ(bar->_capacityFullText->transform().localScale().x, 0.1f);
  // The event goes out for each of the four reports, the repeated full one included; only the text
  // is held back from repeating.
  EXPECT_EQ(box, (std::vector<bool>{true, true, false, true}));
}

TEST_F(CapacityTest, InfiniteModeFillsOneFixedStepLaterPulsesAndStops) {
  CapacityBarElement* bar = Bar();
  int32_t recalcs = 0;
  platform::Subscriptions subs;
  subs.Add(CapacityBarElement::QueenCalculateCapacity, [&] { ++recalcs; });
  bar->OnCapacityChanged(100, 500);
  RunFor(0.3);
  bar->OnInfiniteCapacityTriggered(true);
  // The count covers everything since the subscription: 2 after one load report and the switch to
  // infinite mode, and 4 at the end, after one more report and the switch back.
  EXPECT_EQ(recalcs, 2);
  EXPECT_TRUE(bar->_infinityText->gameObject().activeSelf());
  EXPECT_FALSE(bar->_percentageText->gameObject().activeSelf());
  // Straight after the call the bar still shows its earlier load of 100/500, which has no red. The
  // full fills appear in the frames that follow.
  EXPECT_FLOAT_EQ(bar->_redBar->fillAmount, 0.0f);
  RunFrames(2);
  EXPECT_FLOAT_EQ(bar->_greenBar->fillAmount, 1.0f);
  EXPECT_FLOAT_EQ(bar->_yellowBar->fillAmount, 0.8f);
  EXPECT_FLOAT_EQ(bar->_redBar->fillAmount, 1.0f);
  // Loads reported meanwhile leave the fills alone; the pulse goes on past many loops.
  bar->OnCapacityChanged(200, 500);
  // If the load of 200/500 were accepted, 3.1 s would be ample for green to leave 1.0.
  RunFor(3.1);
  EXPECT_FLOAT_EQ(bar->_greenBar->fillAmount, 1.0f);
  EXPECT_GT(bar->transform().localScale().x, 1.0f);
  bar->OnInfiniteCapacityTriggered(false);
  EXPECT_FALSE(bar->FullCapacityEnabled());
  // Checked without running a frame: switching off must restore the scale at once, at whatever
  // point the pulse has reached.
  EXPECT_FLOAT_EQ(bar->transform().localScale().x, 1.0f);
  EXPECT_EQ(recalcs, 4);
}

class CounterTest : public HudTest {
 protected:
  // Builds the coin counter on an object that is also its own coin container, and runs one frame
  // so that it is ready before a test changes the balance.
  CurrencyElement* Counter() {
    platform::GameObject& o = platform::Scene::CreateObject("Coins");
    auto* coins = o.AddComponent<CurrencyElement>();
    coins->_currencyTMP = Child<platform::ui::Text>(o, "Amount");
    coins->_coinContainer = &o;
    RunFrames(1);
    return coins;
  }
};

TEST_F(CounterTest, CountsUpInKiloTextAndEndsOnTheLaterOfTwoChanges) {
  PlayerData::SetCurrencyAmount(0);
  CurrencyElement* coins = Counter();
  EXPECT_EQ(coins->_currencyTMP->text, "0");
  PlayerData::SetCurrencyAmount(12345);
  RunFor(0.5);
  // The second change arrives 0.5 s after the first, and the display must settle on the later
  // amount whatever is left of the earlier count.
  PlayerData::SetCurrencyAmount(20000);
  RunFor(1.2);
  EXPECT_EQ(coins->_currencyTMP->text, "20K");
  // The extra second gives a leftover of the first count the time to overwrite the value, which
  // must not happen.
  RunFor(1.0);
  EXPECT_EQ(coins->CurrentCoin(), 20000);
  PlayerData::SetCurrencyAmount(12345);
  RunFor(1.1);
  // Thousands are shown with one decimal at most: 12345 reads "12.3K", while 20000 reads "20K"
  // without one.
  EXPECT_EQ(coins->_currencyTMP->text, "12.3K");
}

TEST_F(CounterTest, PauseMoneyIsPaidOnceLoggedAndSaturates) {
  // The money icon is an object of its own, not part of the counter. The test watches it to see
  // whether the payout sets off its punch.
  platform::GameObject& icon = platform::Scene::CreateObject("Money");
  auto* money = icon.AddComponent<MoneyElement>();
  CurrencyElement* coins = Counter();
  struct Case {
    int32_t balance, pending, expected;
    bool punched;
  };
  // The last case adds 500 to a balance 5 below the int32 maximum, so the sum does not fit and the
  // balance must stop at the maximum.
  const Case cases[] = {{10, 0, 10, false},
                        {10, 500, 510, true},
                        {std::numeric_limits<int32_t>::max() - 5, 500, std::numeric_limits<int32_t>::max(), true}};
  for (const Case& c : cases) {
    RunFor(1.5);  // any punch has ended
    PlayerData::SetCurrencyAmount(c.balance);
    PlayerData::SetOnPauseCollectedMoney(c.pending);
    // A new capture for each case, so that a line logged for an earlier one cannot satisfy the
    // checks.
    platform::LogCapture log;
    coins->CheckPauseMoney();
    EXPECT_EQ(PlayerData::CurrencyAmount(), c.expected) << c.pending;
    // The pending amount is cleared with the payout, so a further check has nothing left to pay.
    EXPECT_EQ(PlayerData::OnPauseCollectedMoney(), 0);
    EXPECT_TRUE(log.Contains("PLAYERDATA INSTANCE ON PAUSE MONEY: " + std::to_string(c.pending)));
    EXPECT_EQ(log.Contains("INSIDE CHECK MONEY IF"), c.punched);
    EXPECT_EQ(money->IsAnimating(), c.punched);
  }
}

}  // namespace

namespace {

// Adds a popup manager and a panel manager on one canvas, with bare views registered under the
// type names that the level pass deals with. `opened` lists the popup types in the order in which
// they start to open.
class LevelPassTest : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    auto& canvas = platform::ui::UiSystem::CreateCanvas("Screens", 10);
    popups = canvas.gameObject().AddComponent<ZorbitNavigation::PopupManager>();
    panels = canvas.gameObject().AddComponent<ZorbitNavigation::PanelManager>();
    for (const char* type : {"UpgradePopup", "NextLevelPopup"}) {
      auto& view = platform::ui::UiSystem::CreateElement(type, &canvas.transform(), {500, 500});
      popups->AddDefinition(type, view.gameObject().AddComponent<ZorbitNavigation::PopupView>());
      // Views start inactive, so Active() names a popup only after it has been opened.
      view.gameObject().SetActive(false);
    }
    auto& over = platform::ui::UiSystem::CreateElement("GameOverPanel", &canvas.transform(), {720, 1280});
    panels->AddDefinition("GameOverPanel", over.gameObject().AddComponent<ZorbitNavigation::PanelView>());
    over.gameObject().SetActive(false);
    popups->Opening.Subscribe([this](const std::string& type) { opened.push_back(type); });
  }
  // The type of the popup on screen, or an empty string when there is none or its view is hidden.
  std::string Active() const {
    auto* view = popups->ActivePopupView();
    return view && view->gameObject().activeInHierarchy() ? view->ContentType : "";
  }
  ZorbitNavigation::PopupManager* popups = nullptr;
  ZorbitNavigation::PanelManager* panels = nullptr;
  std::vector<std::string> opened;
};

// Banner 0.5 s (game time), hidden 2 s later, the popups closed 1 s after that, then the
// next-level popup.
TEST_F(LevelPassTest, BannerThenClosesThenTheNextLevelPopup) {
  ProgressbarElement* bar = Bar();
  RunFrames(1);
  // A popup is opened first so that the closing step has something to close; otherwise its effect
  // could not be told from no effect.
  popups->Open("UpgradePopup");
  RunFrames(2);
  ASSERT_EQ(Active(), "UpgradePopup");
  CpiTemplate::Game::Scripts::Controllers::GridController::OnLevelPassPercentReached.Raise();
  EXPECT_TRUE(bar->_levelUnlockedObject->activeSelf());
  // The checks stand on both sides of each deadline: the banner is up at 2.4 s and gone at 2.6 s
  // (due 0.5 + 2 = 2.5 s), and the old popup is up at 3.4 s and replaced by 3.8 s (due at 3.5 s).
  RunFor(2.4);
  EXPECT_TRUE(bar->_levelUnlockedObject->activeSelf());
  RunFor(0.2);
  EXPECT_FALSE(bar->_levelUnlockedObject->activeSelf());
  RunFor(0.8);
  EXPECT_EQ(Active(), "UpgradePopup");
  EXPECT_EQ(opened, (std::vector<std::string>{"UpgradePopup"}));
  RunFor(0.4);
  EXPECT_EQ(Active(), "NextLevelPopup");
  EXPECT_EQ(opened, (std::vector<std::string>{"UpgradePopup", "NextLevelPopup"}));
}

TEST_F(LevelPassTest, NoNextLevelPopupUnderTheLevelCompletePanel) {
  Bar();
  panels->Open("GameOverPanel");
  RunFrames(2);
  CpiTemplate::Game::Scripts::Controllers::GridController::OnLevelPassPercentReached.Raise();
  // Six seconds are well past the 3.5 s at which the next-level popup would be due, so an empty
  // list means that it was held back and not merely late.
  RunFor(6);
  EXPECT_TRUE(opened.empty());
}

}  // namespace

namespace {

using CpiTemplate::Game::Scripts::Views::Elements::BackgroundBlackenElement;
using Game::Scripts::Views::Elements::SuccessWordsElement;

// Builds the praise element around one text. Praise() runs a frame before returning, after which
// the word is expected to be hidden.
class PraiseTest : public HudTest {
 protected:
  SuccessWordsElement* Praise() {
    platform::GameObject& o = platform::Scene::CreateObject("Praise");
    auto* praise = o.AddComponent<SuccessWordsElement>();
    praise->_successWord = Child<platform::ui::Text>(o, "Word");
    RunFrames(1);
    return praise;
  }
  static float Scale(SuccessWordsElement* p) { return p->_successWord->transform().localScale().x; }
};

TEST_F(PraiseTest, AWordGrowsStaysShrinksAndHidesWithItsActionsOnce) {
  SuccessWordsElement* praise = Praise();
  EXPECT_FALSE(praise->_successWord->gameObject().activeSelf());
  int started = 0, completed = 0;
  // A word takes about 2 s: 0.5 s to grow, 1 s at full size and 0.5 s to shrink. The checks fall
  // at 0.52, 1.42 and 2.04 s, just past the growth, near the end of the stay and just past the
  // end.
  praise->ShootRandomWord([&] { ++started; }, [&] { ++completed; });
  EXPECT_TRUE(praise->_successWord->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(Scale(praise), 0.0f);
  RunFor(0.52);
  EXPECT_EQ(started, 1);
  EXPECT_FLOAT_EQ(Scale(praise), 1.0f);
  RunFor(0.9);  // within the 1 s stay
  EXPECT_FLOAT_EQ(Scale(praise), 1.0f);
  EXPECT_TRUE(praise->_successWord->gameObject().activeSelf());
  EXPECT_EQ(completed, 0);
  RunFor(0.62);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(Scale(praise), 0.0f);
  EXPECT_FALSE(praise->_successWord->gameObject().activeSelf());
  // Two idle seconds would reveal an action that runs a second time.
  RunFor(2.0);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(completed, 1);
}

TEST_F(PraiseTest, ANewWordStopsTheEarlierOneAndEveryWordComesUp) {
  SuccessWordsElement* praise = Praise();
  int firstDone = 0, secondDone = 0;
  praise->ShootRandomWord({}, [&] { ++firstDone; });
  RunFor(1.7);  // the first is shrinking
  praise->ShootRandomWord({}, [&] { ++secondDone; });
  // Long enough for the whole second word. The completion of the first must stay at 0, since a
  // word that is cut short does not report its end.
  RunFor(2.2);
  EXPECT_EQ(firstDone, 0);
  EXPECT_EQ(secondDone, 1);

  const std::vector<std::string> words{"Great", "Excellent", "Perfect", "Amazing", "VeryGood"};
  EXPECT_EQ(praise->SuccessWords(), words);
  std::set<std::string> seen;
  // The text is set within the call, so no frames are needed. With five equally likely words, a
  // given one is missing from 200 draws with a chance of 0.8 to the power 200, about 4e-20.
  for (int i = 0; i < 200; ++i) {
    praise->ShootRandomWord({}, {});
    seen.insert(praise->_successWord->text);
  }
  EXPECT_EQ(seen, std::set<std::string>(words.begin(), words.end()));
}

TEST_F(HudTest, TheDimmerKeepsItsColourAndTakesTheAlpha) {
  auto& image = platform::ui::UiSystem::Create<platform::ui::RawImage>("Dimmer", nullptr, {720, 1280});
  // Three different colour values, none of them 0 or 1, would show a channel that was swapped or
  // reset when the alpha is set.
  image.color = platform::Color{0.2f, 0.3f, 0.4f, 1};
  image.gameObject().AddComponent<BackgroundBlackenElement>();
  ASSERT_EQ(BackgroundBlackenElement::Instance()->Image(), &image);
  BackgroundBlackenElement::Instance()->SetRawImageAlpha(0.5f);
  EXPECT_FLOAT_EQ(image.color.r, 0.2f);
  EXPECT_FLOAT_EQ(image.color.g, 0.3f);
  EXPECT_FLOAT_EQ(image.color.b, 0.4f);
  EXPECT_FLOAT_EQ(BackgroundBlackenElement::Instance()->Alpha(), 0.5f);
}

}  // namespace
