// The base's trigger zones: the edge checkers with better selling paused and resumed, the map
// entrance's lock, the market's sale, and colliders off the "Ant" layer.

#include <gtest/gtest.h>

#include "ants/queen/QueenAntCameraController.h"
#include "ants/queen/QueenAntKnivesBehaviour.h"
#include "framework/navigation/PopupManager.h"
#include "framework/navigation/PopupView.h"
#include "game/economy/CooldownController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"
#include "screens/panels/InGamePanel.h"
#include "support/HelperAntFixture.h"
#include "world/buildings/BaseBuildings.h"
#include "world/buildings/BaseCheckerBehaviour.h"

namespace {

using CpiTemplate::Game::Scripts::Behaviours::BaseCheckerBehaviour;
using CpiTemplate::Game::Scripts::Controllers::QueenAntCameraController;
using CpiTemplate::Game::Scripts::Behaviours::QueenAntKnivesBehaviour;
using CpiTemplate::Game::Scripts::Behaviours::MapBuilding::MapBuildingEnterTriggerBehaviour;
using CpiTemplate::Game::Scripts::Controllers::CooldownController;
using CpiTemplate::Game::Scripts::Controllers::EffectType;
using helper_test::PlayerData;
using platform::Vector3;

// Zones along the x axis, each 2 units wide: outer checker at x 10, inner at x 20, map entrance
// at x 30, market entrance at x 40 (its path from x 40 to the stand).
const char* kZones = R"(,
  {"name":"CooldownController","components":[{"type":"CooldownController"}]},
  {"name":"Panel","active":false,"components":[{"type":"InGamePanel"}]},
  {"name":"Outer","layer":"BaseTrigger","position":[10,0,0],"components":[
    {"type":"BaseCheckerBehaviour","fields":{"_isOutOfBase":true}},{"type":"BoxCollider","fields":{"isTrigger":true,"size":[2,2,2]}}]},
  {"name":"Inner","layer":"BaseTrigger","position":[20,0,0],"components":[
    {"type":"BaseCheckerBehaviour","fields":{"_isOutOfBase":false}},{"type":"BoxCollider","fields":{"isTrigger":true,"size":[2,2,2]}}]},
  {"id":"map","name":"Map","position":[30,0,0],"components":[{"type":"MapBuildingBehaviour"}],"children":[
    {"name":"MapEnter","layer":"BaseTrigger","components":[
      {"type":"MapBuildingEnterTriggerBehaviour","fields":{"_mapBuildingBehaviour":{"ref":"map"}}},
      {"type":"BoxCollider","fields":{"isTrigger":true,"size":[2,2,2]}}]}]},
  {"id":"market","name":"Market","position":[40,0,0],"components":[
    {"type":"MarketBuildingBehaviour","fields":{"_sellObjectPath":[{"ref":"sell"},{"ref":"stand"}]}}],"children":[
    {"name":"MarketEnter","layer":"BaseTrigger","components":[
      {"type":"MarketBuildingEnterTriggerBehaviour","fields":{"_marketBuildingBehaviour":{"ref":"market"}}},
      {"type":"BoxCollider","fields":{"isTrigger":true,"size":[2,2,2]}}]}]},
  {"id":"upgrade","name":"Upgrade","position":[50,0,0],"components":[{"type":"UpgradeBaseBehaviour"}],"children":[
    {"name":"UpgradeEnter","layer":"BaseTrigger","components":[
      {"type":"UpgradeBaseEnterTriggerBehaviour","fields":{"_upgradeBaseBehaviour":{"ref":"upgrade"}}},
      {"type":"BoxCollider","fields":{"isTrigger":true,"size":[2,2,2]}}]}]})";

// Places the queen directly on or off the zones of kZones and records what they raise. Each zone
// is 2 wide and 10 from the next, so the outer checker covers x 9 to 11 and x 0 is clear of them
// all.
class BuildingsTest : public helper_test::HelperAntTest {
 protected:
  void SetUp() override {
    HelperAntTest::SetUp();
    // These events are static, so subscribers from an earlier test could still be attached.
    // TearDown clears them again because the lambdas below capture this fixture.
    BaseCheckerBehaviour::SellQualityIncreased.Clear();
    MapBuildingEnterTriggerBehaviour::QueenAntEnteredMap.Clear();
    // kZones begins with a comma because it is added to the end of the object list of the scene
    // that Load builds.
    Load(0, kZones);
    queen_ = platform::Scene::Find("QueenAnt");
    // The buildings ignore colliders on other layers; one test moves her off this layer to show
    // it.
    queen_->SetLayer(platform::LayerMask::NameToLayer("Ant"));
    followCam_ = queen_->AddComponent<platform::VirtualCamera>();
    camera_ = queen_->AddComponent<QueenAntCameraController>();
    camera_->_queenFollowCam = followCam_;
    knives_ = queen_->AddComponent<QueenAntKnivesBehaviour>();
    queen_->GetComponent<helper_test::QueenAntBehaviour>()->KnivesBehaviour = knives_;
    queen_->AddComponent<platform::BoxCollider>()->isTrigger = true;
    // Starts her outside the zones, before the subscriptions, so raised_ and mapOpenings_ begin
    // empty.
    MoveQueen({0, 0, 0});
    BaseCheckerBehaviour::SellQualityIncreased.Subscribe([this](float v) { raised_.push_back(v); });
    MapBuildingEnterTriggerBehaviour::QueenAntEnteredMap.Subscribe([this](auto) { ++mapOpenings_; });
  }
  void TearDown() override {
    BaseCheckerBehaviour::SellQualityIncreased.Clear();
    MapBuildingEnterTriggerBehaviour::QueenAntEnteredMap.Clear();
    HelperAntTest::TearDown();
  }
  // A jump, not a walk: zones between the two places are not touched, so going from 0 to 20 does
  // not trigger the outer checker at 10. The frame afterwards lets the enter and exit contacts be
  // reported.
  void MoveQueen(Vector3 to) {
    queen_->transform().SetPosition(to);
    RunFrames(1);
  }
  helper_test::QueenAntBehaviour& Queen() { return *queen_->GetComponent<helper_test::QueenAntBehaviour>(); }

  platform::GameObject* queen_ = nullptr;
  QueenAntCameraController* camera_ = nullptr;
  platform::VirtualCamera* followCam_ = nullptr;
  QueenAntKnivesBehaviour* knives_ = nullptr;
  // The multipliers raised so far, in order; 1 marks the end of better selling.
  std::vector<float> raised_;
  int mapOpenings_ = 0;
};

TEST_F(BuildingsTest, LeavingResumesStoredBetterSellingAndComingHomeStoresWhatIsLeft) {
  // On the queen this flag is true at home and false outside, as the checks after each crossing
  // show.
  Queen().IsOutOfBase = true;  // she is home
  PlayerData::SetSellQualityRemainingDuration(12);
  MoveQueen({10, 0, 0});
  EXPECT_EQ(raised_, std::vector<float>{2});
  EXPECT_FLOAT_EQ(helper_->SellQuality(), 2);
  EXPECT_FALSE(Queen().IsOutOfBase);
  EXPECT_FALSE(knives_->IsRotatingSlow());
  // One frame has already passed, hence the small tolerance around 12.
  EXPECT_NEAR(CooldownController::GetRemainingTime(*queen_, EffectType::SellQuality), 12, 0.05f);
  // 7 of the 12 s are used up, which leaves the 5 s that coming home must store. It also gives the
  // camera time to reach its new view.
  RunFor(7);
  EXPECT_FLOAT_EQ(followCam_->FieldOfView, 55) << "the out-of-base view";
  // Home with about 5 s left: stored, the cooldown ends without announcing its end.
  MoveQueen({20, 0, 0});
  EXPECT_NEAR(PlayerData::SellQualityRemainingDuration(), 5, 0.1f);
  EXPECT_EQ(CooldownController::GetRemainingTime(*queen_, EffectType::SellQuality), 0);
  EXPECT_TRUE(Queen().IsOutOfBase);
  EXPECT_TRUE(knives_->IsRotatingSlow());
  // Longer than the 5 s that were left. A cooldown still running would have ended by now and
  // raised 1.
  RunFor(6);
  EXPECT_FLOAT_EQ(followCam_->FieldOfView, 60) << "the base view";
  EXPECT_EQ(raised_, std::vector<float>{2}) << "no end announced";
  EXPECT_FLOAT_EQ(helper_->SellQuality(), 2);

  // Out again with the stored seconds: they run out and selling goes back to 1.
  MoveQueen({10, 0, 0});
  // Just over the stored 5 s. The second 2 in the list comes from resuming and the 1 from the end.
  RunFor(5.2);
  EXPECT_EQ(raised_, (std::vector<float>{2, 2, 1}));
  EXPECT_FLOAT_EQ(helper_->SellQuality(), 1);
}

TEST_F(BuildingsTest, CrossingTheMapEntranceTwiceWithinHalfASecondOpensTheMapOnce) {
  MoveQueen({30, 0, 0});
  MoveQueen({0, 0, 0});
  // Only two frames after the first entry, so the entrance is still locked and the count stays at
  // 1.
  MoveQueen({30, 0, 0});
  EXPECT_EQ(mapOpenings_, 1);
  MoveQueen({0, 0, 0});
  // Waits out the half second while she is off the zone, since opening needs a new entry.
  RunFor(0.5);
  MoveQueen({30, 0, 0});
  EXPECT_EQ(mapOpenings_, 2);
}

TEST_F(BuildingsTest, TheMarketSellsTheBasketAlongItsPath) {
  Feed(30);
  MoveQueen({40, 0, 0});
  // Time for the objects to travel the market's path; the basket must be empty and the money paid
  // by then.
  RunFor(1.2);
  EXPECT_EQ(helper_->CollectedObjectsCount(), 0);
  EXPECT_EQ(PlayerData::CurrencyAmount(), 5 * 24);
}

// The upgrade base opens the upgrade popup once per visit: refused while a popup shows and for
// 1 s of real time after it closed.
TEST_F(BuildingsTest, TheUpgradeBaseIsLockedWhileAPopupShowsAndForASecondAfter) {
  auto& canvas = platform::ui::UiSystem::CreateCanvas("Popups", 10);
  auto* popups = canvas.gameObject().AddComponent<ZorbitNavigation::PopupManager>();
  auto& view = platform::ui::UiSystem::CreateElement("UpgradePopup", &canvas.transform(), {500, 500});
  popups->AddDefinition("UpgradePopup", view.gameObject().AddComponent<ZorbitNavigation::PopupView>());
  // Hidden at first, so the popup counts as showing only after the upgrade base opens it.
  view.gameObject().SetActive(false);
  int openings = 0;
  // Counts openings of this popup alone, so another popup would not change the result.
  popups->Opening.Subscribe([&](const std::string& type) { openings += type == "UpgradePopup" ? 1 : 0; });
  RunFrames(1);

  MoveQueen({50, 0, 0});
  RunFor(0.5);
  ASSERT_EQ(openings, 1);
  ASSERT_NE(popups->ActivePopupView(), nullptr);
  // Out and in again while it shows: refused.
  MoveQueen({0, 0, 0});
  MoveQueen({50, 0, 0});
  EXPECT_EQ(openings, 1);
  // Closed, then in again within the second: refused; after it: opens.
  MoveQueen({0, 0, 0});
  popups->Close();
  RunFor(0.5);
  // Confirms that the popup is really gone, so the refusal below comes from the 1 s wait and not
  // from a popup still showing.
  ASSERT_EQ(popups->ActivePopupView(), nullptr);
  MoveQueen({50, 0, 0});
  EXPECT_EQ(openings, 1);
  MoveQueen({0, 0, 0});
  // With the 0.5 s before it, this makes more than 1.5 s since closing, so the next entry opens
  // the popup.
  RunFor(1.0);
  MoveQueen({50, 0, 0});
  EXPECT_EQ(openings, 2);
}

TEST_F(BuildingsTest, CollidersOffTheAntLayerAreIgnoredByTheBuildings) {
  // The queen is otherwise unchanged, so her layer alone makes the difference to the tests above.
  queen_->SetLayer(0);
  Feed(30);
  MoveQueen({30, 0, 0});
  MoveQueen({40, 0, 0});
  // The same time in which the market test empties the basket; here the 30 objects must still be
  // there.
  RunFor(1.2);
  EXPECT_EQ(mapOpenings_, 0);
  EXPECT_EQ(helper_->CollectedObjectsCount(), 30);
}

TEST_F(BuildingsTest, AnyContactWithTheCheckersTogglesThePowerUpButtons) {
  // A plain collider that is not the queen: the checkers still act on its contact.
  auto& other = platform::Scene::CreateObject("Worker");
  other.SetLayer(platform::LayerMask::NameToLayer("Ant"));
  other.AddComponent<platform::BoxCollider>()->isTrigger = true;
  // The panel is inactive in the scene, so the search has to include inactive objects.
  auto* panel = platform::Scene::FindObjectOfType<Game::Scripts::Views::Panels::InGamePanel>(true);
  other.transform().SetPosition({10, 0, 0});
  RunFrames(1);
  EXPECT_TRUE(panel->RewardPowerUpContainerShown());
  RunFor(1);
  // 60 is the base view. The outer checker would have moved the queen's camera to 55.
  EXPECT_FLOAT_EQ(followCam_->FieldOfView, 60) << "only the queen switches views";
  // Touching the inner checker hides the buttons again, also without the queen.
  other.transform().SetPosition({20, 0, 0});
  RunFrames(1);
  EXPECT_FALSE(panel->RewardPowerUpContainerShown());
}

}  // namespace
