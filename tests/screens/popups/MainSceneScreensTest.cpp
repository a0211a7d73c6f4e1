// The main scene's upgrade popup and buy-worker panel: the queen walking into the upgrade base
// opens the popup on the Queen tab with the fresh prices and its close button closes it; walking into
// the spawn base shows the buy-worker panel, whose buttons follow the balance and buy a worker. While
// the popup is open the workers are hidden; a queen back in the entry when its 2 s ignore ends opens
// it again; a pointer click lands only on the face a row shows. An award the queen touches opens the
// award popup with its kind's face; its claim button grants it. The scene's tutorials: the map's
// hand over the second card's travel button, and the upgrade tutorial, which leaves the
// controller free for the map's hand once the popup closed.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "framework/navigation/Nav.h"
#include "ants/workers/WorkerAntBehaviour.h"
#include "framework/navigation/PopupManager.h"
#include "game/economy/UpgradeController.h"
#include "ants/queen/QueenAntKnivesBehaviour.h"
#include "game/economy/CooldownController.h"
#include "game/economy/InfiniteCapacityController.h"
#include "platform/core/Assets.h"
#include "platform/core/Time.h"
#include "platform/input/PointerStream.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "screens/elements/RewardedButtonBehaviour.h"
#include "screens/elements/SpawnBaseElement.h"
#include "screens/elements/UpgradeItemElement.h"
#include "screens/popups/AwardDrop.h"
#include "screens/popups/AwardPopup.h"
#include "screens/popups/MapLevelElement.h"
#include "screens/popups/MapPopup.h"
#include "screens/popups/UpgradePopup.h"
#include "screens/tutorials/MapHandTutorial.h"
#include "screens/tutorials/TutorialController.h"
#include "support/HelperAntFixture.h"

namespace {

using helper_test::PlayerData;
using helper_test::QueenAntBehaviour;
using platform::Scene;
using platform::Vector3;
using UpgradeRow = CpiTemplate::Game::Scripts::Views::Elements::UpgradePopup::UpgradeItemElement;
using UpgradePopup = CpiTemplate::Game::Scripts::Views::Popups::UpgradePopup;
using CpiTemplate::Game::Scripts::Behaviours::WorkerAntBehaviour;
using CpiTemplate::Game::Scripts::Controllers::UpgradeAntType;
using CpiTemplate::Game::Scripts::Controllers::UpgradeController;
using CpiTemplate::Game::Scripts::Controllers::UpgradeType;
using CpiTemplate::Game::Scripts::Behaviours::QueenAntKnivesBehaviour;
using award_test::AwardObjectBehaviour;
using award_test::AwardObjectManager;
using CpiTemplate::Game::Scripts::Controllers::CooldownController;
using CpiTemplate::Game::Scripts::Controllers::EffectType;
using CpiTemplate::Game::Scripts::Controllers::InfiniteCapacityController;
using CpiTemplate::Game::Scripts::Views::Popups::AwardPopup;
using TypeObject = AwardObjectManager::TypeObject;
using CpiTemplate::Game::Scripts::Utility::Tutorials::MapHandTutorial;
using CpiTemplate::Game::Scripts::Views::Popups::MapPopup;
using Game::Scripts::Models::TutorialType;
using Game::Scripts::Utility::Tutorials::TutorialBase;
using Game::Scripts::Utility::Tutorials::TutorialController;

const Vector3 kHome{0, 0, -6};
const Vector3 kUpgradeEntry{-1.2f, 0, -13.7f};
const Vector3 kSpawnEntry{8, 0, -9.3f};
const Vector3 kMapEntry{-4, 0, -12.3f};

class MainSceneScreensTest : public helper_test::HelperAntTest {
 protected:
  void StartGame() {
    auto r = platform::SceneFile::LoadScene(platform::AssetsDir() + "/scenes/main.json");
    ASSERT_TRUE(r.ok) << r.error;
    auto world = platform::SceneFile::LoadScene(platform::AssetsDir() + "/scenes/world.json");
    ASSERT_TRUE(world.ok) << world.error;
    RunFor(2.0);
    platform::GameObject* queen = Scene::Find("QueenAnt");
    ASSERT_NE(queen, nullptr);
    queen_ = queen->GetComponent<QueenAntBehaviour>();
    MoveQueen(kHome);
  }
  void MoveQueen(Vector3 to) {
    queen_->transform().SetPosition(to);
    RunFrames(2);
  }
  static bool Shown(const char* path) {
    platform::GameObject* o = Scene::Find(path);
    return o && o->activeInHierarchy();
  }
  static std::string ActivePopup() { return ZorbitNavigation::Nav::Popup()->ActiveContentType(); }
  // Whether every worker of the level shows its body and hat.
  static std::vector<bool> WorkersShown() {
    std::vector<bool> shown;
    for (auto* worker : Scene::FindObjectsOfType<WorkerAntBehaviour>())
      shown.push_back(worker->_workerAntMesh->enabled() && worker->_workerAntHat->activeSelf());
    return shown;
  }
  // A mouse press and release at the centre of `target` on screen, one frame each.
  void ClickAt(platform::GameObject& target) {
    auto* rect = target.GetComponent<platform::ui::RectTransform>();
    auto* canvas = platform::ui::CanvasOf(target.transform());
    ASSERT_TRUE(rect && canvas);
    const platform::Rect r = rect->WorldRect();
    const platform::Vector2 at = canvas->CanvasToScreen({r.x + r.width / 2, r.y + r.height / 2});
    platform::PointerStream::Press(at);
    RunFrames(1);
    platform::PointerStream::Release(at);
    RunFrames(1);
  }
  static bool Shown(const platform::Ref<platform::GameObject>& o) { return o && o->activeInHierarchy(); }
  // One award of the kind the spawner's `templateField` holds, once landed and touchable.
  AwardObjectBehaviour* DropAward(award_test::TemplateField templateField) {
    AwardObjectBehaviour* award = award_test::Drop(queen_->gameObject(), templateField);
    RunFor(1.2);
    return award;
  }
  void TouchAward(const AwardObjectBehaviour& award) { MoveQueen(award_test::TouchingPosition(queen_->gameObject(), award)); }
  // The tutorial the scene plays for `type`.
  static TutorialBase* SceneTutorial(TutorialType type) {
    for (const auto& e : TutorialController::Instance()->_tutorialDictionary)
      if (e.Key == type) return e.Value.Get();
    return nullptr;
  }
  static TutorialBase* ActiveTutorial() { return TutorialController::Instance()->GetActiveTutorial(); }
  QueenAntBehaviour* queen_ = nullptr;
};

TEST_F(MainSceneScreensTest, TheUpgradeBaseOpensThePopupOnTheQueenTabWithFreshPrices) {
  StartGame();
  auto* popups = ZorbitNavigation::Nav::Popup();
  ASSERT_NE(popups, nullptr);
  MoveQueen(kUpgradeEntry);
  ASSERT_EQ(popups->ActiveContentType(), "UpgradePopup");
  auto* popup = Scene::FindObjectOfType<CpiTemplate::Game::Scripts::Views::Popups::UpgradePopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_LT(popup->HiddenRectPosY(), -700.0f);  // authored below the screen
  RunFor(0.5);
  EXPECT_FLOAT_EQ(popup->GetComponent<platform::ui::RectTransform>()->anchoredPosition.y, 0.0f);

  EXPECT_TRUE(Shown("QueenPage"));
  EXPECT_FALSE(Shown("BladePage"));
  EXPECT_FALSE(Shown("WorkerPage"));
  std::vector<std::string> prices;
  std::vector<bool> videos;
  for (auto* row : Scene::FindObjectsOfType<UpgradeRow>()) {
    prices.push_back(row->_priceText->text);
    videos.push_back(row->_adsContainer->activeSelf() && !row->_activeBg->activeSelf());
  }
  EXPECT_EQ(prices, (std::vector<std::string>{"180", "180", "100", "400", "400"}));
  EXPECT_EQ(videos, std::vector<bool>(5, true));  // nothing is affordable with no money

  // The Worker tab shows its page; the close button closes the popup.
  Scene::Find("WorkerTab")->GetComponent<platform::ui::Button>()->onClick.Invoke();
  RunFrames(1);
  EXPECT_TRUE(Shown("WorkerPage"));
  EXPECT_FALSE(Shown("QueenPage"));
  EXPECT_EQ(Scene::FindObjectsOfType<UpgradeRow>().size(), 4u);
  popup->CloseButton->onClick.Invoke();
  RunFrames(1);
  EXPECT_EQ(popups->ActiveContentType(), "");
  EXPECT_FALSE(popup->gameObject().activeSelf());
}

TEST_F(MainSceneScreensTest, TheSpawnBaseShowsTheBuyWorkerPanelWhichBuysAWorker) {
  StartGame();
  auto* level = helper_test::HelperAntTest::FindLevel();
  ASSERT_NE(level, nullptr);
  auto* element = Scene::FindObjectOfType<CpiTemplate::Game::Scripts::Views::Elements::SpawnBaseElement>(true);
  ASSERT_NE(element, nullptr);
  const int32_t workers = level->GetWorkerCount();
  ASSERT_EQ(workers, 1);
  MoveQueen(kSpawnEntry);
  ASSERT_TRUE(element->gameObject().activeInHierarchy());
  EXPECT_EQ(element->_workerAmountText->text, "1");
  EXPECT_EQ(element->_workerPriceText->text, "30");
  EXPECT_TRUE(element->_rewardedButton->gameObject().activeSelf());
  EXPECT_FALSE(element->_normalButton->activeSelf());

  PlayerData::SetCurrencyAmount(30);
  RunFrames(1);
  ASSERT_TRUE(element->_normalButton->activeSelf());
  EXPECT_FALSE(element->_rewardedButton->gameObject().activeSelf());
  element->_normalButton->GetComponent<platform::ui::Button>()->onClick.Invoke();
  RunFrames(1);
  EXPECT_EQ(level->GetWorkerCount(), 2);
  EXPECT_EQ(PlayerData::CurrencyAmount(), 0);
  EXPECT_EQ(element->_workerAmountText->text, "2");

  MoveQueen({8, 0, -6.5f});
  EXPECT_FALSE(element->gameObject().activeSelf());
}

TEST_F(MainSceneScreensTest, TheOpenPopupHidesTheWorkersAndTheCloseShowsThemAgain) {
  StartGame();
  ASSERT_FALSE(WorkersShown().empty());
  EXPECT_EQ(WorkersShown(), std::vector<bool>(WorkersShown().size(), true));
  MoveQueen(kUpgradeEntry);
  ASSERT_EQ(ActivePopup(), "UpgradePopup");
  EXPECT_EQ(WorkersShown(), std::vector<bool>(WorkersShown().size(), false));
  Scene::FindObjectOfType<UpgradePopup>()->CloseButton->onClick.Invoke();
  RunFrames(1);
  EXPECT_EQ(ActivePopup(), "");
  EXPECT_EQ(WorkersShown(), std::vector<bool>(WorkersShown().size(), true));
}

// Back in the entry while it ignores her, the queen opens nothing; when the ignore ends she enters
// at the next step and the popup opens again as on any entry, once.
TEST_F(MainSceneScreensTest, AQueenStillInTheEntryWhenTheIgnoreEndsOpensThePopupAgainOnce) {
  StartGame();
  MoveQueen(kUpgradeEntry);
  ASSERT_EQ(ActivePopup(), "UpgradePopup");
  RunFor(0.5);
  auto* popup = Scene::FindObjectOfType<UpgradePopup>();
  popup->_upgradePopupTabElements[2]->OnClicked();
  popup->CloseButton->onClick.Invoke();
  RunFrames(1);
  ASSERT_EQ(ActivePopup(), "");
  MoveQueen(kUpgradeEntry);
  RunFor(1.8);
  EXPECT_EQ(ActivePopup(), "") << "ignored for 2 s";
  EXPECT_TRUE(platform::Physics::GetIgnoreCollision(popup->_colliderEnter.Get(), popup->_colliderQueen.Get()));
  RunFor(0.3);
  ASSERT_EQ(ActivePopup(), "UpgradePopup");
  EXPECT_TRUE(Shown("QueenPage"));
  EXPECT_FALSE(Shown("WorkerPage"));
  EXPECT_EQ(WorkersShown(), std::vector<bool>(WorkersShown().size(), false));
  // Standing on, she stays entered: nothing opens or closes it again.
  RunFor(3);
  EXPECT_EQ(ActivePopup(), "UpgradePopup");
  popup->CloseButton->onClick.Invoke();
  RunFrames(1);
  EXPECT_EQ(ActivePopup(), "");
  EXPECT_EQ(WorkersShown(), std::vector<bool>(WorkersShown().size(), true));
}

// The click goes to the face the row shows: the buy face buys when shown; hidden (a video face in
// its place, or the maximum notice) a click on its spot buys nothing.
TEST_F(MainSceneScreensTest, AClickOnAHiddenBuyFaceBuysNothing) {
  struct Case {
    const char* row;
    UpgradeType type;
    int32_t level;
    int32_t balanceOverPrice;  // B - P
    bool buys;
  };
  for (const Case& c : {Case{"RowSpeed", UpgradeType::Speed, 0, 0, true},
                        Case{"RowSpeed", UpgradeType::Speed, 0, -1, false},
                        Case{"RowStrength", UpgradeType::Strength, 10, 1000, false}}) {
    SCOPED_TRACE(c.row + std::string(" at ") + std::to_string(c.level) + ", B - P " + std::to_string(c.balanceOverPrice));
    StartGame();
    PlayerData::SetQueenSpeedUpgrade(c.type == UpgradeType::Speed ? c.level : 0);
    PlayerData::SetQueenStrengthUpgrade(c.type == UpgradeType::Strength ? c.level : 0);
    const int32_t price = UpgradeController::Instance()->GetRequiredPriceForUpgrade(UpgradeAntType::Queen, c.type);
    PlayerData::SetCurrencyAmount(price + c.balanceOverPrice);
    MoveQueen(kUpgradeEntry);
    ASSERT_EQ(ActivePopup(), "UpgradePopup");
    RunFor(0.5);  // slid in
    UpgradeRow* row = Scene::Find(c.row)->GetComponent<UpgradeRow>();
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->_activeBg->activeSelf(), c.buys);
    const int32_t before = PlayerData::CurrencyAmount();
    // The buy button fills the buy face, whose spot every face of the row shares.
    ClickAt(row->_activeBg->transform().GetChild(0)->gameObject());
    RunFor(1);
    const int32_t level = c.type == UpgradeType::Speed ? PlayerData::QueenSpeedUpgrade() : PlayerData::QueenStrengthUpgrade();
    EXPECT_EQ(level, c.level + (c.buys ? 1 : 0));
    EXPECT_EQ(PlayerData::CurrencyAmount(), c.buys ? before - price : before);
    TearDown();
    SetUp();
  }
}

struct AwardCase {
  const char* name;
  TypeObject kind;
  platform::Ref<AwardObjectBehaviour> AwardObjectManager::*award;
  platform::Ref<platform::GameObject> AwardPopup::*image;
  bool (*granted)();
};

void PrintTo(const AwardCase& c, std::ostream* os) { *os << c.name; }

bool WiderKnives() { return Scene::Find("QueenAnt")->GetComponent<QueenAntKnivesBehaviour>()->IsWiderKnivesActivated(); }

const AwardCase kAwardCases[] = {
    {"InfiniteCapacity", TypeObject::InfiniteCapacity, &AwardObjectManager::_infiniteCapacity,
     &AwardPopup::_infiniteCapacityImage, [] { return InfiniteCapacityController::Instance()->IsInfiniteCapacityActive; }},
    {"WideKnives", TypeObject::WideKnives, &AwardObjectManager::_wideKnives, &AwardPopup::_wideKnivesImage, WiderKnives},
    {"SellQuality", TypeObject::SellQuality, &AwardObjectManager::_sellQuality, &AwardPopup::_sellQualityImage, [] {
       const auto* cooldown = CooldownController::Find(*Scene::Find("QueenAnt"), EffectType::SellQuality);
       return cooldown && !cooldown->IsEnded;
     }},
};

class MainSceneAwardTest : public MainSceneScreensTest, public testing::WithParamInterface<AwardCase> {};

// A never-collected kind: the popup slides in showing that kind alone with the free claim face;
// the claim button removes the award, closes the popup and grants the kind at once.
TEST_P(MainSceneAwardTest, TouchedAwardOpensThePopupWithItsFaceAndTheFreeClaimGrantsIt) {
  const AwardCase& c = GetParam();
  StartGame();
  AwardObjectBehaviour* award = DropAward(c.award);
  ASSERT_NE(award, nullptr);
  ASSERT_FALSE(c.granted());
  TouchAward(*award);
  auto* popups = ZorbitNavigation::Nav::Popup();
  ASSERT_EQ(popups->ActiveContentType(), "AwardPopup");
  auto* popup = Scene::FindObjectOfType<AwardPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->ObjectType(), c.kind);
  for (const auto& kind : kAwardCases) EXPECT_EQ(Shown(popup->*kind.image), kind.kind == c.kind) << kind.name;
  EXPECT_TRUE(Shown(popup->_claimWithoutAdImage));
  EXPECT_FALSE(Shown(popup->_claimWithAdImage));
  EXPECT_TRUE(Shown(popup->_handImage));
  EXPECT_LE(popup->HiddenRectPosY(), -1280.0f);  // authored below the screen
  RunFor(0.5);
  EXPECT_FLOAT_EQ(popup->GetComponent<platform::ui::RectTransform>()->anchoredPosition.y, 0.0f);

  auto* claim = popup->GetComponent<Game::Scripts::Views::Elements::RewardedButtonBehaviour>()->RewardedButton();
  ASSERT_NE(claim, nullptr);
  claim->onClick.Invoke();
  RunFrames(2);
  EXPECT_EQ(popups->ActiveContentType(), "");
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_TRUE(AwardObjectManager::SpawnedObjects.empty());
  EXPECT_TRUE(PlayerData::CollectedAwards().Contains(c.kind));
  EXPECT_TRUE(c.granted());
}

INSTANTIATE_TEST_SUITE_P(Kinds, MainSceneAwardTest, testing::ValuesIn(kAwardCases),
                         [](const testing::TestParamInfo<AwardCase>& info) { return std::string(info.param.name); });

// A kind collected before shows the video face; the close button closes the popup, grants
// nothing and leaves the award in the field.
TEST_F(MainSceneScreensTest, ACollectedAwardShowsTheVideoFaceAndClosingLeavesIt) {
  StartGame();
  PlayerData::CollectedAwards().Add(TypeObject::WideKnives);
  AwardObjectBehaviour* award = DropAward(&AwardObjectManager::_wideKnives);
  ASSERT_NE(award, nullptr);
  TouchAward(*award);
  auto* popups = ZorbitNavigation::Nav::Popup();
  ASSERT_EQ(popups->ActiveContentType(), "AwardPopup");
  auto* popup = Scene::FindObjectOfType<AwardPopup>();
  EXPECT_TRUE(Shown(popup->_wideKnivesImage));
  EXPECT_TRUE(Shown(popup->_claimWithAdImage));
  EXPECT_FALSE(Shown(popup->_claimWithoutAdImage));
  RunFor(0.5);
  popup->CloseButton->onClick.Invoke();
  RunFrames(2);
  EXPECT_EQ(popups->ActiveContentType(), "");
  EXPECT_EQ(AwardObjectManager::SpawnedObjects.size(), 1u);
  EXPECT_FALSE(WiderKnives());
}

// The first opening in which the second card can be travelled to for free plays the map's hand:
// each frame 40 units below that card's travel button, shown while the content sits below 335.
// Closing stops it; with no travel made it plays again at the next opening.
TEST_F(MainSceneScreensTest, TheMapsHandPointsAtTheSecondCardsTravelButtonWhileTheMapIsOpen) {
  StartGame();
  PlayerData::OpenedMapIds().Add(2);
  MoveQueen(kMapEntry);
  ASSERT_EQ(ActivePopup(), "MapPopup");
  auto* map = Scene::FindObjectOfType<MapPopup>();
  ASSERT_NE(map, nullptr);
  auto* hand = dynamic_cast<MapHandTutorial*>(SceneTutorial(TutorialType::MapHandTutorial));
  ASSERT_NE(hand, nullptr);
  ASSERT_EQ(ActiveTutorial(), hand);
  EXPECT_TRUE(map->MapHandTutorialActivated());
  EXPECT_TRUE(hand->gameObject().activeInHierarchy());
  RunFor(1);  // opened
  auto* button = map->_mapLevelElements[1]->_travelButtonContainer->GetComponent<platform::ui::RectTransform>();
  const platform::Vector2 at = button->position();
  const platform::Vector2 placed = hand->HandImage->position();
  EXPECT_NEAR(placed.x, at.x, 1e-3f);
  EXPECT_NEAR(placed.y, at.y - 40, 1e-3f);
  EXPECT_TRUE(hand->HandImage->gameObject().activeInHierarchy());

  auto* content = map->_scrollContent->GetComponent<platform::ui::RectTransform>();
  for (const auto& [y, shown] : {std::pair{335.0f, false}, {334.0f, true}, {900.0f, false}, {20.0f, true}}) {
    content->anchoredPosition.y = y;
    RunFrames(2);
    EXPECT_EQ(hand->HandImage->gameObject().activeInHierarchy(), shown) << "content at " << y;
  }
  content->anchoredPosition.y = 900;
  RunFrames(2);
  map->CloseButton->onClick.Invoke();
  RunFor(1);
  EXPECT_EQ(ActivePopup(), "");
  EXPECT_EQ(ActiveTutorial(), nullptr);
  EXPECT_FALSE(hand->gameObject().activeSelf());
  EXPECT_TRUE(hand->HandImage->gameObject().activeSelf()) << "the hand is left shown for its next play";
  EXPECT_FALSE(map->MapHandTutorialActivated());
  EXPECT_FALSE(PlayerData::IsMapHandTutorialShown()) << "only a travel marks it shown";

  MoveQueen(kHome);
  RunFor(2.5);  // past the building's re-entry lock
  MoveQueen(kMapEntry);
  ASSERT_EQ(ActivePopup(), "MapPopup");
  EXPECT_EQ(ActiveTutorial(), hand);
}

// A second card that is locked, or only travelled to through a video, gets no hand; neither
// does any opening once the hand was marked shown.
TEST_F(MainSceneScreensTest, TheMapsHandNeedsAFreeSecondCardAndAnUnshownTutorial) {
  struct Case {
    const char* name;
    bool unlocked, coolingDown, shownBefore;
  };
  for (const Case& c : {Case{"locked", false, false, false}, Case{"cooling down", true, true, false},
                        Case{"shown before", true, false, true}}) {
    SCOPED_TRACE(c.name);
    StartGame();
    if (c.unlocked) PlayerData::OpenedMapIds().Add(2);
    if (c.coolingDown)
      CpiTemplate::Game::Scripts::Controllers::MapController::StampDeparture(2, platform::Clock::UnixSeconds() - 60);
    PlayerData::SetIsMapHandTutorialShown(c.shownBefore);
    MoveQueen(kMapEntry);
    ASSERT_EQ(ActivePopup(), "MapPopup");
    EXPECT_EQ(ActiveTutorial(), nullptr);
    EXPECT_FALSE(Scene::FindObjectOfType<MapPopup>()->MapHandTutorialActivated());
    TearDown();
    SetUp();
  }
}

// The upgrade tutorial plays at the first opening the balance affords an upgrade in; closing the
// popup ends it and marks it shown, and the map's hand plays at the next map opening.
TEST_F(MainSceneScreensTest, TheUpgradeTutorialEndsWithThePopupAndLeavesTheMapsHandFree) {
  StartGame();
  PlayerData::OpenedMapIds().Add(2);
  PlayerData::SetCurrencyAmount(UpgradeController::Instance()->GetMinPriceForUpgrade());
  MoveQueen(kUpgradeEntry);
  ASSERT_EQ(ActivePopup(), "UpgradePopup");
  TutorialBase* upgrade = SceneTutorial(TutorialType::UpgradeTutorial);
  ASSERT_NE(upgrade, nullptr);
  EXPECT_EQ(ActiveTutorial(), upgrade);
  EXPECT_TRUE(upgrade->gameObject().activeInHierarchy());
  RunFor(0.5);
  Scene::FindObjectOfType<UpgradePopup>()->CloseButton->onClick.Invoke();
  RunFrames(2);
  EXPECT_EQ(ActivePopup(), "");
  EXPECT_EQ(ActiveTutorial(), nullptr);
  EXPECT_FALSE(upgrade->gameObject().activeSelf());
  EXPECT_TRUE(PlayerData::IsUpgradePopupTutorialShown());

  MoveQueen(kHome);
  MoveQueen(kMapEntry);
  ASSERT_EQ(ActivePopup(), "MapPopup");
  EXPECT_EQ(ActiveTutorial(), SceneTutorial(TutorialType::MapHandTutorial));
  EXPECT_TRUE(Scene::FindObjectOfType<MapPopup>()->MapHandTutorialActivated());
  RunFor(1);
  Scene::FindObjectOfType<MapPopup>()->CloseButton->onClick.Invoke();
  RunFor(1);
  EXPECT_EQ(ActiveTutorial(), nullptr);

  // Shown once, the upgrade tutorial does not come back.
  MoveQueen(kHome);
  RunFor(2.5);
  MoveQueen(kUpgradeEntry);
  ASSERT_EQ(ActivePopup(), "UpgradePopup");
  EXPECT_EQ(ActiveTutorial(), nullptr);
}

}  // namespace
