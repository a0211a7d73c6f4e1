// The upgrade popup and its rows: tier frames and fills by level, the buy and rewarded buttons
// by balance and price, purchases through the upgrade controller, the tabs and the tutorial, the
// hidden workers, and the entry trigger ignoring the queen for 2 s after a close.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/config/GameConfig.h"
#include "game/economy/AssetController.h"
#include "game/economy/EconomyController.h"
#include "game/economy/UpgradeController.h"
#include "game/flow/GameController.h"
#include "game/state/PlayerData.h"
#include "game/state/PlayerStats.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/elements/UpgradeItemElement.h"
#include "screens/popups/UpgradePopup.h"
#include "screens/tutorials/TapTutorial.h"
#include "screens/tutorials/TutorialController.h"
#include "support/AdsFixture.h"

namespace {

using CpiTemplate::Game::Scripts::Controllers::AssetController;
using CpiTemplate::Game::Scripts::Controllers::EconomyController;
using CpiTemplate::Game::Scripts::Controllers::TabTypes;
using CpiTemplate::Game::Scripts::Controllers::UpgradeAntType;
using CpiTemplate::Game::Scripts::Controllers::UpgradeController;
using CpiTemplate::Game::Scripts::Controllers::UpgradeType;
using CpiTemplate::Game::Scripts::Views::Elements::UpgradePopup::TabElement;
using CpiTemplate::Game::Scripts::Views::Elements::UpgradePopup::UpgradeItemElement;
using CpiTemplate::Game::Scripts::Views::Popups::UpgradePopup;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Views::Elements::RewardedButtonBehaviour;

using Game::Scripts::Models::TutorialType;
using Game::Scripts::Utility::Tutorials::TutorialController;

// The scene's upgrade tutorial, noting each start and finish.
class RecordingTutorial : public Game::Scripts::Utility::Tutorials::TapTutorial {
 public:
  // Points at the fixture's own vector. Animate and OnFinish use it without a null check, so SetUp
  // assigns it right after AddComponent, before any Play.
  std::vector<std::string>* record = nullptr;
  // The note is written before the base call, so a finish triggered from inside that call would
  // still be recorded after its "play".
  void Animate(std::function<void()> onComplete, const std::string& text, float speed) override {
    record->push_back("play");
    TapTutorial::Animate(std::move(onComplete), text, speed);
  }
  void OnFinish() override {
    record->push_back("stop");
    TapTutorial::OnFinish();
  }
};

// Puts the economy, upgrade, asset and tutorial controllers on one "Economy" object. Rows and
// popups reach them through Instance(), so a test can build a row without passing any controller
// to it.
class UpgradeTest : public testsupport::AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    Clean();
    // Has to follow Clean, which resets PlayerData, so that the stats are set up from the reset
    // data and not from what an earlier test left.
    Plugins::TolvStats::PlayerStats::Initialize(PlayerData::Stats());
    Game::Scripts::Controllers::GameController::SetIsInitialized(true);
    platform::GameObject& economy = platform::Scene::CreateObject("Economy");
    economy.AddComponent<EconomyController>();
    economy.AddComponent<UpgradeController>();
    auto* assets = economy.AddComponent<AssetController>();
    // Tiers 1 to 4 get the sprite names "Frame1" to "Frame4", so a test can tell which tier's
    // frame a row picked by comparing a string.
    for (int32_t tier = 1; tier <= 4; ++tier) assets->FrameIconsDictionary.push_back({tier, "Frame" + std::to_string(tier)});
    platform::GameObject& hand = platform::Scene::CreateObject("UpgradeTutorial");
    auto* recording = hand.AddComponent<RecordingTutorial>();
    recording->record = &tutorial;
    hand.SetActive(false);
    economy.AddComponent<TutorialController>()->_tutorialDictionary.push_back({TutorialType::UpgradeTutorial, recording});
  }
  // Clean runs after the base teardown here, so whatever the base still writes to the player data
  // or the statics while it ends is wiped as well.
  void TearDown() override {
    AdsTest::TearDown();
    Clean();
  }
  // Levels, balance, configuration and the two upgrade events are static and outlive a test.
  // Without this reset a later test would start with foreign levels, or raise an event into
  // handlers of rows that are gone.
  static void Clean() {
    PlayerData::ResetForTests();
    Game::Scripts::Models::GameConfig::Reset();
    Game::Scripts::Controllers::GameController::ResetStatics();
    UpgradeController::UpgradeAnt.Clear();
    UpgradeController::UpgradeDone.Clear();
  }
  static platform::GameObject& Child(platform::GameObject& parent, const char* name) {
    platform::GameObject& o = platform::Scene::CreateObject(name);
    o.transform().SetParent(&parent.transform());
    o.AddComponent<platform::ui::RectTransform>();
    return o;
  }
  // Builds a row by hand with the parts a scene would give it and returns it already refreshed:
  // the tests read its texts and fill straight after the call, with no frame run in between.
  // Levels that matter to the first look must therefore be set before calling it.
  UpgradeItemElement* Row(UpgradeAntType ant, UpgradeType type, platform::GameObject* parent = nullptr) {
    platform::GameObject& o = platform::Scene::CreateObject("Row");
    if (parent) o.transform().SetParent(&parent->transform());
    // The object stays inactive while its fields are filled and is switched on as the last step,
    // so the row does not come to life with unset widgets.
    o.SetActive(false);
    auto* row = o.AddComponent<UpgradeItemElement>();
    row->_antType = ant;
    row->_upgradeType = type;
    row->_iconParent = &Child(o, "Icon");
    row->_elementFrame = Child(o, "Frame").AddComponent<platform::ui::Image>();
    row->_levelText = Child(o, "Tier").AddComponent<platform::ui::Text>();
    row->_fillImage = Child(o, "Fill").AddComponent<platform::ui::Image>();
    row->_deActiveBg = &Child(o, "DeActive");
    row->_activeBg = &Child(o, "Buy");
    // The price and the caption hang under the buy face, so switching that one object shows or
    // hides all three together.
    row->_priceText = Child(*row->_activeBg, "Price").AddComponent<platform::ui::Text>();
    row->_upgradeText = &Child(*row->_activeBg, "Caption");
    row->_maxContainer = &Child(o, "Max");
    row->_maxContainer->SetActive(false);
    row->_adsContainer = &Child(o, "Ads");
    platform::GameObject& video = Child(*row->_adsContainer, "Video");
    auto* rewarded = video.AddComponent<RewardedButtonBehaviour>();
    rewarded->_rewardedButton = video.AddComponent<platform::ui::Button>();
    rewarded->_isReusable = true;
    row->_rewardedButton = rewarded;
    row->_activeRewardedBg = &video;
    row->_upgradeRewardedText = &Child(video, "VideoCaption");
    o.SetActive(true);
    return row;
  }
  // Reads the object's own active flag, so the tests ask about the containers the row switches and
  // not about the captions inside them.
  static bool Shown(const platform::Ref<platform::GameObject>& o) { return o->activeSelf(); }
  // The order of "play" and "stop" notes written by RecordingTutorial. It is a member, so it
  // outlives the calls that write to it through the raw pointer.
  std::vector<std::string> tutorial;
};

// The cases sit on the edges of the tiers. The tier is level / 10 + 1 and the fill is the
// remainder over 10: level 9 gives tier 1 at 0.9, level 10 gives tier 2 at 0. Level 40 would give
// tier 5 at 0 by that rule, but as the maximum it stays on tier 4 with a full bar.
TEST_F(UpgradeTest, FrameTierAndFillFollowTheLevel) {
  struct Case {
    int32_t level;
    const char* tier;
    float fill;
    bool max;
  };
  for (const Case& c : {Case{0, "1", 0.0f, false}, Case{9, "1", 0.9f, false}, Case{10, "2", 0.0f, false},
                        Case{20, "3", 0.0f, false}, Case{30, "4", 0.0f, false}, Case{39, "4", 0.9f, false},
                        Case{40, "4", 1.0f, true}}) {
    PlayerData::SetQueenSpeedUpgrade(c.level);
    UpgradeItemElement* row = Row(UpgradeAntType::Queen, UpgradeType::Speed);
    EXPECT_EQ(row->_levelText->text, c.tier) << c.level;
    EXPECT_EQ(row->_elementFrame->sprite, std::string("Frame") + c.tier) << c.level;
    EXPECT_NEAR(row->_fillImage->fillAmount, c.fill, 1e-5f) << c.level;
    EXPECT_EQ(Shown(row->_maxContainer), c.max) << c.level;
    if (c.max) {
      EXPECT_FALSE(Shown(row->_activeBg));
      EXPECT_FALSE(Shown(row->_adsContainer));
    }
    // The old row is destroyed and a frame run before the next level is written, so two rows never
    // stand side by side in this loop.
    platform::Scene::Destroy(&row->gameObject());
    RunFrames(1);
  }
}

// Strength already ends at level 10, where speed goes on to 40. At its maximum the row takes the
// last frame and a full bar whatever the level, while the tier text still follows the level: 10 /
// 10 + 1 = 2.
TEST_F(UpgradeTest, StrengthAtTenShowsTheLastFrameFullAndTierTwo) {
  PlayerData::SetQueenStrengthUpgrade(10);
  UpgradeItemElement* row = Row(UpgradeAntType::Queen, UpgradeType::Strength);
  EXPECT_EQ(row->_elementFrame->sprite, "Frame4");
  EXPECT_FLOAT_EQ(row->_fillImage->fillAmount, 1.0f);
  EXPECT_EQ(row->_levelText->text, "2");
  EXPECT_TRUE(Shown(row->_maxContainer));
  // With this much money a lack of funds cannot be what stops the press, so an unchanged level and
  // balance come from the maximum.
  PlayerData::SetCurrencyAmount(1000000);
  row->OnUpgradeButtonClicked();
  EXPECT_EQ(PlayerData::QueenStrengthUpgrade(), 10);
  EXPECT_EQ(PlayerData::CurrencyAmount(), 1000000);
}

TEST_F(UpgradeTest, BuyFaceAtThePriceRewardedFaceOneBelow) {
  UpgradeItemElement* row = Row(UpgradeAntType::Queen, UpgradeType::Speed);
  const int32_t price = UpgradeController::Instance()->GetRequiredPriceForUpgrade(UpgradeAntType::Queen, UpgradeType::Speed);
  // A price of zero would make the first balance below -1 and leave no real border between the two
  // faces.
  ASSERT_GT(price, 0);
  // The comparison includes the price itself: one coin less shows the rewarded face, the exact
  // amount the buy face. The row follows the balance inside SetCurrencyAmount, as no frame runs
  // before the checks.
  PlayerData::SetCurrencyAmount(price - 1);
  EXPECT_TRUE(Shown(row->_adsContainer));
  EXPECT_FALSE(Shown(row->_activeBg));
  EXPECT_FALSE(Shown(row->_deActiveBg));
  PlayerData::SetCurrencyAmount(price);
  EXPECT_FALSE(Shown(row->_adsContainer));
  EXPECT_TRUE(Shown(row->_activeBg));
  EXPECT_EQ(row->_priceText->text, std::to_string(price));
}

TEST_F(UpgradeTest, BuyingChargesRaisesTheLevelAndMarksTheTutorialShown) {
  UpgradeItemElement* row = Row(UpgradeAntType::Queen, UpgradeType::Capacity);
  const int32_t price =
      UpgradeController::Instance()->GetRequiredPriceForUpgrade(UpgradeAntType::Queen, UpgradeType::Capacity);
  // The 5 on top shows that exactly the price is taken. It is also too little for the next level,
  // which is why the rewarded face is expected after the purchase.
  PlayerData::SetCurrencyAmount(price + 5);
  // The tutorial is started by hand because no popup exists here, so the purchase has something to
  // stop.
  TutorialController::Instance()->Play(TutorialType::UpgradeTutorial, nullptr, "", 1);
  row->OnUpgradeButtonClicked();
  EXPECT_EQ(PlayerData::QueenCapacityUpgrade(), 1);
  EXPECT_EQ(PlayerData::CurrencyAmount(), 5);
  EXPECT_TRUE(PlayerData::IsUpgradePopupTutorialShown());
  EXPECT_EQ(tutorial, (std::vector<std::string>{"play", "stop"}));
  EXPECT_TRUE(Shown(row->_adsContainer));
  EXPECT_NEAR(row->_fillImage->fillAmount, 0.1f, 1e-5f);
  // The price is asked for again after the purchase, so the label is compared with the cost of the
  // next level and not with the amount just paid.
  EXPECT_EQ(row->_priceText->text, std::to_string(UpgradeController::Instance()->GetRequiredPriceForUpgrade(
                                         UpgradeAntType::Queen, UpgradeType::Capacity)));
}

TEST_F(UpgradeTest, PressesAtTheMaximumChangeNothing) {
  PlayerData::SetQueenSpeedUpgrade(40);
  PlayerData::SetCurrencyAmount(1000000);
  UpgradeItemElement* row = Row(UpgradeAntType::Queen, UpgradeType::Speed);
  row->OnUpgradeButtonClicked();
  row->OnUpgradeRewardedButtonClick();
  // Time passes before the checks so that a level granted late, after a video, would be noticed
  // too.
  RunFor(6);
  EXPECT_EQ(PlayerData::QueenSpeedUpgrade(), 40);
  EXPECT_EQ(PlayerData::CurrencyAmount(), 1000000);
  EXPECT_TRUE(Sdk::JournalOf("showRewardedVideo").empty());
}

// A second press while the first video is unanswered starts nothing: one video, one level.
TEST_F(UpgradeTest, RewardedPressWhileAVideoIsPendingGrantsOnce) {
  CreateAds();
  RunFor(1.5);
  UpgradeItemElement* row = Row(UpgradeAntType::Queen, UpgradeType::Speed);
  row->OnUpgradeRewardedButtonClick();
  // Follows the first press with no frame in between, so the first video cannot have been answered
  // yet.
  row->OnUpgradeRewardedButtonClick();
  RunFor(6);
  EXPECT_EQ(PlayerData::QueenSpeedUpgrade(), 1);
  // The balance was zero throughout, so a level won by video costs nothing.
  EXPECT_EQ(PlayerData::CurrencyAmount(), 0);
  EXPECT_EQ(Sdk::JournalOf("showRewardedVideo").size(), 1u);
  // The block ends with the answer to the first video: a press after it counts again and brings
  // level 2.
  row->OnUpgradeRewardedButtonClick();
  RunFor(6);
  EXPECT_EQ(PlayerData::QueenSpeedUpgrade(), 2);
}

TEST_F(UpgradeTest, RewardedPressOfflineStartsNoVideo) {
  CreateAds();
  RunFor(1.5);
  // The connection drops after the ads have started, and the next 1.5 s give the code time to
  // notice it before the press.
  reachability->Set(platform::NetworkReachability::NotReachable);
  RunFor(1.5);
  UpgradeItemElement* row = Row(UpgradeAntType::Queen, UpgradeType::Speed);
  row->OnUpgradeRewardedButtonClick();
  RunFor(6);
  EXPECT_TRUE(Sdk::JournalOf("showRewardedVideo").empty());
  EXPECT_EQ(PlayerData::QueenSpeedUpgrade(), 0);
}

class PopupTest : public UpgradeTest {
 protected:
  // Tabs and pages are filled in the same loop, so an index means the same in both: 0 is Queen, 1
  // is Blade, 2 is Worker. The tests rely on these numbers.
  UpgradePopup* Popup() {
    platform::GameObject& o = platform::Scene::CreateObject("UpgradePopup");
    // The position is set before the popup component is added, because the popup takes it as its
    // hidden height, which HiddenRectPosY later returns.
    o.AddComponent<platform::ui::RectTransform>()->anchoredPosition = {0, -1280};
    auto* popup = o.AddComponent<UpgradePopup>();
    for (TabTypes type : {TabTypes::Queen, TabTypes::Blade, TabTypes::Worker}) {
      platform::GameObject& tab = Child(o, "Tab");
      tab.AddComponent<platform::ui::Image>();
      auto* element = tab.AddComponent<TabElement>();
      element->TabType = type;
      element->_text = Child(tab, "Caption").AddComponent<platform::ui::Text>();
      popup->_upgradePopupTabElements.push_back(element);
      popup->_pages.push_back(&Child(o, "Page"));
    }
    platform::GameObject& entry = platform::Scene::CreateObject("Entry");
    popup->_colliderEnter = entry.AddComponent<platform::BoxCollider>();
    platform::GameObject& queen = platform::Scene::CreateObject("Ant");
    popup->_colliderQueen = queen.AddComponent<platform::BoxCollider>();
    RunFrames(1);
    return popup;
  }
  static std::vector<bool> Pages(UpgradePopup* popup) {
    std::vector<bool> shown;
    for (auto& page : popup->_pages) shown.push_back(page->activeSelf());
    return shown;
  }
};

TEST_F(PopupTest, EveryOpeningStartsOnTheQueenTabAndSlidesIn) {
  UpgradePopup* popup = Popup();
  EXPECT_FLOAT_EQ(popup->HiddenRectPosY(), -1280);
  auto* rect = popup->gameObject().GetComponent<platform::ui::RectTransform>();
  // The first round leaves the popup on the worker tab, so the second one proves that an opening
  // goes back to the queen tab instead of keeping the last choice.
  for (int round = 0; round < 2; ++round) {
    popup->OpenPopup(std::make_shared<CpiTemplate::Game::Scripts::Views::Popups::UpgradePopupParams>());
    EXPECT_EQ(Pages(popup), (std::vector<bool>{true, false, false})) << round;
    EXPECT_FLOAT_EQ(popup->_upgradePopupTabElements[0]->gameObject().GetComponent<platform::ui::Image>()->color.a, 1);
    EXPECT_FLOAT_EQ(popup->_upgradePopupTabElements[2]->gameObject().GetComponent<platform::ui::Image>()->color.a, 0);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -1280);
    // The slide is caught halfway at 0.2 s and must have arrived by 0.5 s. The strict bounds on
    // both sides fail if the popup jumps.
    RunFor(0.2);
    EXPECT_GT(rect->anchoredPosition.y, -1280);
    EXPECT_LT(rect->anchoredPosition.y, 0);
    RunFor(0.3);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 0);
    popup->_upgradePopupTabElements[2]->OnClicked();
    EXPECT_EQ(Pages(popup), (std::vector<bool>{false, false, true}));
    popup->Close();
    EXPECT_FALSE(popup->gameObject().activeSelf()) << "closes at once";
    // Longer than the two seconds in which the entry ignores the queen, so the next round starts
    // with that hold over.
    RunFor(2.5);
  }
}

TEST_F(PopupTest, TutorialPlaysWhenAffordableStopsOffTheQueenTabAndEndsAtTheClose) {
  UpgradePopup* popup = Popup();
  // One coin below the cheapest upgrade keeps the tutorial silent; the exact price further down
  // starts it, so the limit is inclusive.
  PlayerData::SetCurrencyAmount(UpgradeController::Instance()->GetMinPriceForUpgrade() - 1);
  popup->OpenPopup(std::make_shared<CpiTemplate::Game::Scripts::Views::Popups::UpgradePopupParams>());
  EXPECT_TRUE(tutorial.empty());
  popup->Close();
  RunFor(2.5);
  PlayerData::SetCurrencyAmount(UpgradeController::Instance()->GetMinPriceForUpgrade());
  popup->OpenPopup(std::make_shared<CpiTemplate::Game::Scripts::Views::Popups::UpgradePopupParams>());
  EXPECT_TRUE(popup->UpgradeTutorialActive());
  popup->_upgradePopupTabElements[1]->OnClicked();
  RunFrames(1);  // the stopped hand clears in the next frame
  popup->_upgradePopupTabElements[0]->OnClicked();
  EXPECT_EQ(tutorial, (std::vector<std::string>{"play", "stop", "play"}));
  popup->Close();
  EXPECT_EQ(tutorial.back(), "stop");
  EXPECT_TRUE(PlayerData::IsUpgradePopupTutorialShown());
  RunFor(2.5);
  // Emptied so that a new "play" would stand out. The balance still covers the cheapest upgrade,
  // so the shown flag alone keeps the third opening quiet.
  tutorial.clear();
  popup->OpenPopup(std::make_shared<CpiTemplate::Game::Scripts::Views::Popups::UpgradePopupParams>());
  EXPECT_TRUE(tutorial.empty()) << "never again once shown";
}

TEST_F(PopupTest, AQueenSpeedUpgradeEndsTheTutorial) {
  UpgradePopup* popup = Popup();
  PlayerData::SetCurrencyAmount(100000);
  popup->OpenPopup(std::make_shared<CpiTemplate::Game::Scripts::Views::Popups::UpgradePopupParams>());
  // The event is raised directly, with no row involved. Capacity leaves the tutorial running and
  // Speed ends it. Buying Capacity through a row does stop it, as the purchase test above shows,
  // so that stop takes another path than this event.
  UpgradeController::UpgradeAnt.Raise(UpgradeAntType::Queen, UpgradeType::Capacity);
  EXPECT_EQ(tutorial, std::vector<std::string>{"play"});
  UpgradeController::UpgradeAnt.Raise(UpgradeAntType::Queen, UpgradeType::Speed);
  EXPECT_EQ(tutorial, (std::vector<std::string>{"play", "stop"}));
  EXPECT_TRUE(PlayerData::IsUpgradePopupTutorialShown());
}

TEST_F(PopupTest, TheEntryIgnoresTheQueenForTwoSecondsOfRealTimeAfterAClose) {
  UpgradePopup* popup = Popup();
  popup->OpenPopup(std::make_shared<CpiTemplate::Game::Scripts::Views::Popups::UpgradePopupParams>());
  RunFor(0.5);
  popup->Close();
  platform::Collider* entry = popup->_colliderEnter.Get();
  platform::Collider* queen = popup->_colliderQueen.Get();
  EXPECT_TRUE(platform::Physics::GetIgnoreCollision(entry, queen));
  // Stops the game clock, so a hold counted in game time would never end and the last check would
  // fail.
  platform::Time::SetTimeScale(0);
  RunFrames(95);  // 1.9 s of real time while the game clock stands
  EXPECT_TRUE(platform::Physics::GetIgnoreCollision(entry, queen));
  // Brings the total to 105 frames of 0.02 s, or 2.1 s, just past the two seconds; the check
  // before it stood at 1.9 s.
  RunFrames(10);
  EXPECT_FALSE(platform::Physics::GetIgnoreCollision(entry, queen));
  // The scale is static and would freeze later tests. The checks above are EXPECTs, which do not
  // leave the test, so this line is reached even when one fails.
  platform::Time::SetTimeScale(1);
}

}  // namespace
