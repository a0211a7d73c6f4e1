// Travels between levels in the real main and world scenes: a map card's travel and the
// next-level popup's, each covering the screen, ending the level, doing the arrival once the
// new level started and uncovering; a travel's stars cleared on a level travelled to before; a
// rewarded travel offline; the popup's target and its stay button; the map in the sequential
// mode.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ants/queen/QueenAntBehaviour.h"
#include "ants/queen/QueenAntMovementBehaviour.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/OverlayManager.h"
#include "framework/navigation/PopupManager.h"
#include "game/GameContent.h"
#include "game/config/GameConfig.h"
#include "game/flow/GameLayers.h"
#include "game/flow/InGameController.h"
#include "game/flow/MapController.h"
#include "game/state/PlayerData.h"
#include "game/state/PlayerStats.h"
#include "platform/net/Reachability.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFile.h"
#include "platform/sdk/AdsMediation.h"
#include "platform/ui/Button.h"
#include "screens/popups/CrossfadeBehaviour.h"
#include "screens/popups/MapLevelElement.h"
#include "screens/popups/MapPopup.h"
#include "screens/popups/NextLevelPopup.h"
#include "support/SceneFixture.h"

namespace {

using CpiTemplate::Game::Scripts::Views::Popups::MapPopup;
using CpiTemplate::Game::Scripts::Views::Popups::NextLevelPopup;
using Game::Scripts::Behaviours::Transitions::CrossfadeBehaviour;
using Game::Scripts::Controllers::InGameController;
using Game::Scripts::Models::GameConfig;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Views::Elements::MapLevelElement;

// Runs the real scenes, so nearly everything a test touches is global: prefs, player data, config,
// clock and reachability. Start is left to the tests instead of SetUp, because some must install a
// fake network or change the config before the scenes load.
class MapTravelTest : public testing_support::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // Clean wipes the resources, so registering the content and loading the layers have to follow
    // it. NextLevelTarget repeats this order for each of its cases.
    Clean();
    Game::RegisterContent();
    ASSERT_TRUE(Game::Scripts::Controllers::GameLayers::Load());
  }
  void TearDown() override {
    SceneTest::TearDown();
    Clean();
  }
  static void Clean() {
    platform::Resources::Clear();
    platform::Prefs::Reset();
    PlayerData::ResetForTests();
    GameConfig::Reset();
    platform::Clock::Reset();
    // Removes the fake network of the offline test, which would otherwise stay in place for the
    // tests after it.
    platform::Reachability::Install(nullptr);
    Plugins::TolvStats::PlayerStats::Initialize(PlayerData::Stats());
  }
  // The main and world scenes, run until the first level is up and uncovered.
  void Start() {
    for (const char* scene : {"/scenes/main.json", "/scenes/world.json"}) {
      auto result = platform::SceneFile::LoadScene(platform::AssetsDir() + scene);
      ASSERT_TRUE(result.ok) << result.error;
    }
    // Time for the first level to start and the fade to finish. The two checks below are what the
    // tests build on: a level is running and no fade is under way that could mix its log lines
    // into those Follow collects.
    RunFor(2.0);
    ASSERT_NE(Level(), 0);
    ASSERT_FALSE(CrossfadeBehaviour::Instance()->gameObject().activeSelf());
  }
  // 0 stands for no controller or no current level, so an expected id also proves that a level is
  // up.
  static int32_t Level() {
    auto* game = InGameController::Instance();
    auto* level = game ? game->CurrentLevel.Get() : nullptr;
    return level ? level->LevelId : 0;
  }
  static ZorbitNavigation::PopupManager& Popups() { return *ZorbitNavigation::Nav::Popup(); }
  // The search includes inactive objects, which lets a test use the map's cards without opening
  // the popup.
  static MapPopup& Map() { return *platform::Scene::FindObjectOfType<MapPopup>(true); }
  // Starts a travel and follows it: the fade's log lines and the level start, with the player's
  // level at that moment.
  std::vector<std::string> Follow(const std::function<void()>& travel, double seconds = 3.0) {
    std::vector<std::string> steps;
    platform::LogCapture log;
    // Records PlayerLevel at the moment of the start, which tells whether the arrival has stored
    // the new level yet.
    auto token = InGameController::GameStarted.Subscribe(
        [&](bool) { steps.push_back("started with PlayerLevel " + std::to_string(PlayerData::PlayerLevel())); });
    size_t seen = 0;
    travel();
    // The first pass runs no frame, so lines logged directly by the travel call are collected
    // before anything else happens. After that the log is read once per frame, while a start is
    // noted during the frame and so comes ahead of the fade lines of that same frame.
    for (double t = 0; t < seconds; t += 0.02) {
      if (t > 0) RunFrames(1);
      const auto lines = log.Lines();
      for (; seen < lines.size(); ++seen)
        if (lines[seen].text.find("TRANSITION") != std::string::npos) steps.push_back(lines[seen].text);
    }
    // The handler holds a reference to the local list of steps and must be gone before this
    // function returns.
    InGameController::GameStarted.Unsubscribe(token);
    return steps;
  }
};

// PlayerLevel is still 1 when the new level starts: the arrival, which stores the new level, comes
// only after the start. Valid only for travels that begin with PlayerLevel at 1.
const std::vector<std::string> kTravelOrder = {"Begin TRANSITION", "started with PlayerLevel 1", "End TRANSITION"};

TEST_F(MapTravelTest, CardTravelCoversEndsArrivesAndUncovers) {
  Start();
  ASSERT_EQ(Level(), 1);
  // Unlocks the card before the popup opens, so that its travel button is active and can be
  // pressed like a player would.
  PlayerData::OpenedMapIds().Add(3);
  Popups().Open("MapPopup");
  RunFrames(2);
  MapLevelElement* card = Map().GetMapElementById(3);
  ASSERT_NE(card, nullptr);
  auto* travel = card->_travelButtonContainer->GetComponent<platform::ui::Button>();
  ASSERT_TRUE(travel && travel->gameObject().activeInHierarchy());
  const std::string now = platform::Clock::FormatIsoUtc(platform::Clock::UnixSeconds());
  EXPECT_EQ(Follow([travel] { travel->Press(); }), kTravelOrder)
      << "the arrival after the start, the uncovering after it";
  // The stamp belongs to the level being left, not the one travelled to, since the wait counts
  // from the departure.
  EXPECT_EQ(platform::Prefs::Instance().GetString("MapElement:1"), now) << "the level left, in the invariant form";
  EXPECT_EQ(Level(), 3);
  EXPECT_EQ(PlayerData::PlayerLevel(), 3);
  EXPECT_EQ(PlayerData::CurrentMapId(), 3);
  // Travelled levels are kept as id minus one, so level 3 is stored as 2, while the opened ids and
  // the current map id hold the id itself.
  EXPECT_TRUE(PlayerData::TraveledMapIds().Contains(2));
  EXPECT_TRUE(PlayerData::IsMapHandTutorialShown());
  EXPECT_FALSE(Popups().CompareActiveContentType("MapPopup")) << "closed once covered";
  EXPECT_FALSE(CrossfadeBehaviour::Instance()->gameObject().activeSelf());
}

TEST_F(MapTravelTest, TravelToALevelTravelledToBeforeClearsItsStars) {
  Start();
  // Index 1 is level 2, in this list as in the star indexes. It marks the level as travelled to
  // before, the condition for clearing its stars.
  PlayerData::TraveledMapIds().Add(1);
  PlayerData::OpenedMapOpenedStarIndexes().Set(1, "0,1");
  // Traces of a level end that is still pending. A card's travel must wipe both, or the end of the
  // old level could carry on in the new one.
  PlayerData::SetStartWithNextLevel(true);
  PlayerData::SetCheckGameOverPanelCoin(700);
  // Calls the card's handler directly on the closed map, since only the arrival matters here.
  Follow([] { Map().GetMapElementById(2)->OnTravelButtonClicked(); });
  ASSERT_EQ(Level(), 2);
  EXPECT_EQ(PlayerData::OpenedMapOpenedStarIndexes()[1], "");
  EXPECT_FALSE(PlayerData::StartWithNextLevel()) << "a card's arrival ends the pending level end";
  EXPECT_EQ(PlayerData::CheckGameOverPanelCoin(), 0);
}

TEST_F(MapTravelTest, RewardedTravelOfflineOpensTheNoInternetOverlayOnly) {
  // Installed before the scenes load, so the whole run is offline.
  platform::Reachability::Install(std::make_shared<platform::FakeReachability>(platform::NetworkReachability::NotReachable));
  Start();
  PlayerData::SetCurrentMapId(1);
  // Left a minute ago, which is inside the wait, so card 2 offers the rewarded travel instead of
  // the free one. Stamp and unlock are both in place before the map opens and the card reads them.
  CpiTemplate::Game::Scripts::Controllers::MapController::StampDeparture(2, platform::Clock::UnixSeconds() - 60);
  PlayerData::OpenedMapIds().Add(2);
  Popups().Open("MapPopup");
  RunFrames(2);
  MapLevelElement* card = Map().GetMapElementById(2);
  ASSERT_TRUE(card->_rewardedTravelButtonContainer->activeSelf());
  card->_rewardedTravelButtonContainer->GetComponent<platform::ui::Button>()->Press();
  RunFor(2.0);
  EXPECT_TRUE(ZorbitNavigation::Nav::Overlay()->CompareActiveContentType("NoInternetOverlay"));
  // The connection is checked before the ad: no video may even have been requested, and the level
  // stays as it was.
  EXPECT_TRUE(platform::sdk::AdsMediation::JournalOf("showRewardedVideo").empty());
  EXPECT_EQ(Level(), 1);
}

TEST_F(MapTravelTest, NextLevelPopupGoesOnToTheNextMapThroughTheFade) {
  Start();
  Popups().Open("NextLevelPopup");
  auto& popup = *platform::Scene::FindObjectOfType<NextLevelPopup>(true);
  // Opening the popup works out its target, here level 2 after level 1.
  EXPECT_EQ(popup._id, 2);
  auto* queen = platform::Scene::FindObjectOfType<CpiTemplate::Game::Scripts::Behaviours::QueenAntMovementBehaviour>();
  // The queen is held while the popup is open. The arrival has to release her, which the last line
  // of the test checks.
  EXPECT_FALSE(queen->CanMove());
  // Set so that the arrival can be seen to keep it, unlike a card's arrival, which clears it.
  PlayerData::SetStartWithNextLevel(true);
  EXPECT_EQ(Follow([&] { popup.PressNextLevelButton(); }), kTravelOrder);
  EXPECT_TRUE(platform::Prefs::Instance().HasKey("MapElement:1"));
  EXPECT_EQ(Level(), 2);
  EXPECT_EQ(PlayerData::PlayerLevel(), 2);
  EXPECT_TRUE(PlayerData::TraveledMapIds().Contains(1));
  EXPECT_TRUE(PlayerData::StartWithNextLevel()) << "the popup's arrival leaves the level-end flags alone";
  EXPECT_TRUE(queen->CanMove());
}

// A level that cannot be loaded makes the game flow start level 1 instead: the arrival stores
// the level that started.
TEST_F(MapTravelTest, ArrivalStoresTheLevelThatStarted) {
  Start();
  // Any value other than 1 would do: it makes the arrival's write of level 1 visible, which would
  // not show if the stored level were 1 already.
  PlayerData::SetPlayerLevel(5);
  PlayerData::SetCurrentMapId(5);
  Popups().Open("NextLevelPopup");
  auto& popup = *platform::Scene::FindObjectOfType<NextLevelPopup>(true);
  // Replaces the target after opening, because opening sets it. Level 12 is the last, so 13 cannot
  // be loaded.
  popup._id = 13;
  Follow([&] { popup.PressNextLevelButton(); });
  ASSERT_EQ(Level(), 1);
  EXPECT_EQ(PlayerData::PlayerLevel(), 1);
  EXPECT_EQ(PlayerData::CurrentMapId(), 1);
  // The travelled list too follows the level that really started: 0 for level 1, and not 12 for
  // the requested 13.
  EXPECT_TRUE(PlayerData::TraveledMapIds().Contains(0));
  EXPECT_FALSE(PlayerData::TraveledMapIds().Contains(12));
}

TEST_F(MapTravelTest, StayButtonShowsAfterTwoSecondsAndGivesTheQueenBack) {
  Start();
  auto* queen = platform::Scene::FindObjectOfType<CpiTemplate::Game::Scripts::Behaviours::QueenAntBehaviour>();
  // Set by hand, as the popup is opened directly here. The stay button must clear it again.
  queen->IsNextLevelPopupActive = true;
  Popups().Open("NextLevelPopup");
  auto& popup = *platform::Scene::FindObjectOfType<NextLevelPopup>(true);
  // 1.9 s and then 2.1 s after opening bracket the two-second delay without depending on the exact
  // frame.
  RunFor(1.9);
  EXPECT_FALSE(popup._stayButton->gameObject().activeSelf());
  RunFor(0.2);
  EXPECT_TRUE(popup._stayButton->gameObject().activeSelf());
  popup._stayButton->Press();
  RunFor(1.0);
  EXPECT_FALSE(queen->IsNextLevelPopupActive);
  EXPECT_FALSE(Popups().CompareActiveContentType("NextLevelPopup"));
  EXPECT_EQ(Level(), 1);
}

// Without the sequential mode the target is the next id, going from 12 back to 1. With the order
// "3,1" it is the next entry of the list, so 3 leads to 1, and 1, being last, leads back to 3.
TEST_F(MapTravelTest, NextLevelTarget) {
  struct Case {
    const char* name;
    bool sequential;
    int32_t level;
    int32_t target;
  };
  for (const Case& c : {Case{"plain", false, 4, 5}, Case{"last level", false, 12, 1}, Case{"sequential", true, 3, 1},
                        Case{"sequential last", true, 1, 3}}) {
    SCOPED_TRACE(c.name);
    // Start loads both scenes anew for every case, so the world of the case before has to go
    // first, followed by the same preparation as in SetUp.
    ResetWorld();
    Clean();
    Game::RegisterContent();
    ASSERT_TRUE(Game::Scripts::Controllers::GameLayers::Load());
    // The mode and its order are set before Start, so that they are in force while the scenes come
    // up.
    GameConfig::Instance().SequentialGameEnabled.Value = c.sequential;
    GameConfig::Instance().SequentialGameOrder.Value = "3,1";
    Start();
    // The target is worked out from the stored level when asked for, so setting it is enough and
    // no travel is needed.
    PlayerData::SetPlayerLevel(c.level);
    PlayerData::SetCurrentMapId(c.level);
    EXPECT_EQ(NextLevelPopup::TargetLevelId(), c.target);
    if (!c.sequential) continue;
    // The map keeps the listed cards in the list's order after its three leading siblings.
    MapPopup& map = Map();
    ASSERT_EQ(map._mapLevelElements.size(), 2u);
    EXPECT_EQ(map._mapLevelElements[0]->Id(), 3);
    EXPECT_EQ(map._mapLevelElements[1]->Id(), 1);
    EXPECT_EQ(map._mapLevelElements[0]->transform().GetSiblingIndex(), 3);
    EXPECT_EQ(map._mapLevelElements[1]->transform().GetSiblingIndex(), 4);
    EXPECT_EQ(map._comingSoon->transform().GetSiblingIndex(), 5);
    // Card 2 is not in the order. It may be missing from the lookup or merely inactive; either way
    // the player must not see it.
    EXPECT_FALSE(map.GetMapElementById(2) && map.GetMapElementById(2)->gameObject().activeSelf());
  }
}

}  // namespace
