// The award spawner on the queen and the award popup: the countdown in harvesting windows, the
// order of kinds, the landing search, pulses, touches, expiry, the level end and every claim.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "ants/battle/PlayerBattleBehaviour.h"
#include "ants/queen/QueenAntBehaviour.h"
#include "framework/connectivity/InternetConnectionController.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/OverlayManager.h"
#include "framework/navigation/PopupManager.h"
#include "game/config/GameConfig.h"
#include "game/economy/CooldownController.h"
#include "game/economy/InfiniteCapacityController.h"
#include "game/flow/GameController.h"
#include "game/flow/GameLayers.h"
#include "game/flow/LevelBehaviour.h"
#include "game/state/PlayerData.h"
#include "game/state/PlayerStats.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "screens/elements/RewardedButtonBehaviour.h"
#include "screens/elements/RewardedPowerUpButtonElement.h"
#include "screens/popups/AwardPopup.h"
#include "support/AdsFixture.h"
#include "world/awards/AwardNumbering.h"
#include "world/awards/AwardObjectBehaviour.h"
#include "world/awards/AwardObjectManager.h"

namespace {

using CpiTemplate::Game::Scripts::Behaviours::PlayerBattleBehaviour;
using CpiTemplate::Game::Scripts::Behaviours::QueenAntBehaviour;
using CpiTemplate::Game::Scripts::Behaviours::AwardObject::AwardNumbering;
using CpiTemplate::Game::Scripts::Behaviours::AwardObject::AwardObjectBehaviour;
using CpiTemplate::Game::Scripts::Controllers::AwardObjectManager;
using CpiTemplate::Game::Scripts::Controllers::CooldownController;
using CpiTemplate::Game::Scripts::Controllers::InfiniteCapacityController;
using CpiTemplate::Game::Scripts::Views::Elements::RewardTypes;
using CpiTemplate::Game::Scripts::Views::Elements::WideKnivesLink;
using CpiTemplate::Game::Scripts::Views::Popups::AwardPopup;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Views::Elements::RewardedButtonBehaviour;
using platform::Vector3;
using TypeObject = AwardObjectManager::TypeObject;

// KindOrderTest subtracts the collected kinds from this list, and the faces test walks it in this
// order.
constexpr TypeObject kAllKinds[] = {TypeObject::InfiniteCapacity, TypeObject::WideKnives, TypeObject::SellQuality};

// Tests build only the parts they need: Build makes the queen and spawner, BuildPopup the popup.
// Anything read at start, such as remote settings or kinds collected beforehand, has to be set
// before Build.
class AwardsTest : public testsupport::AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    // The resets come before the set-up below, so that IsInitialized, set after GameController's
    // statics are reset, keeps its value for the test.
    Clean();
    Game::Scripts::Controllers::GameLayers::Load();
    Plugins::TolvStats::PlayerStats::Initialize(PlayerData::Stats());
    Game::Scripts::Controllers::GameController::SetIsInitialized(true);
    // MakeWiderKnives is a static hook, so this lambda stands in for the knives and only counts
    // the grants.
    WideKnivesLink::MakeWiderKnives = [this] { ++widerKnives; };
    // Values are kept in the order they were raised, so a test can compare a whole sequence, such
    // as 2 followed by 1.
    recorders.Add(AwardPopup::SellQuality, [this](float m) { sell.push_back(m); });
    recorders.Add(PlayerData::AwardTaken, [this](int32_t i) { awardTaken.push_back(i); });
  }
  void TearDown() override {
    // The hook holds a lambda that captured this fixture. Left in place, it would point at a
    // destroyed object in the next test.
    WideKnivesLink::MakeWiderKnives = nullptr;
    // Two tests set the time scale to 0. If that leaked out, the next timed run would wait for
    // game time that never passes.
    platform::Time::SetTimeScale(1);
    platform::Input::SetDeveloperMode(false);
    AdsTest::TearDown();
    // Cleaning again after the base teardown also clears whatever that teardown still writes to
    // these statics.
    Clean();
  }
  static void Clean() {
    PlayerData::ResetForTests();
    Game::Scripts::Models::GameConfig::Reset();
    Game::Scripts::Controllers::GameController::ResetStatics();
  }
  // Marks a kind as claimed earlier. The spawner then no longer drops it ahead of the others, and
  // the popup asks for an ad instead of offering the free claim.
  static void Collect(TypeObject kind) { PlayerData::CollectedAwards().Add(kind); }

  // Makes the template that drops of one kind are copied from. Its fields carry over to each drop,
  // so a test that wants different behaviour changes the template before dropping. The collider is
  // a trigger because a touch is reported as a trigger contact.
  static AwardObjectBehaviour* Template(TypeObject kind) {
    platform::GameObject& t = platform::Scene::CreateTemplate("Award");
    auto* award = t.AddComponent<AwardObjectBehaviour>();
    award->_objectType = kind;
    award->_rotateVector = Vector3(0, 90, 0);
    auto* box = t.AddComponent<platform::BoxCollider>();
    box->isTrigger = true;
    box->size = Vector3(0.3f, 0.3f, 0.3f);
    return award;
  }

  // The queen with the spawner, her combatant, head and basket, on ground whose top is y = 0.
  void Build(bool withGround = true) {
    if (withGround) {
      platform::GameObject& ground = platform::Scene::CreateObject("Ground");
      ground.SetLayer(platform::LayerMask::NameToLayer("Ground"));
      auto* box = ground.AddComponent<platform::BoxCollider>();
      // The box is 1 high and centred at -0.5, so its top lies at -0.5 + 0.5 = 0, the height the
      // landing checks expect.
      box->center = Vector3(0, -0.5f, 0);
      box->size = Vector3(100, 1, 100);
    }
    platform::Scene::CreateObject("Cooldowns").AddComponent<CooldownController>();
    platform::Scene::CreateObject("InfiniteCapacityController").AddComponent<InfiniteCapacityController>();
    // The basket's rest scale is deliberately not 1, so a pulse that returned to a scale of one
    // instead of the basket's own would show up.
    platform::Scene::CreateObject("basket").transform().SetLocalScale(Vector3(2, 2, 2));
    queen = &platform::Scene::CreateObject("QueenAnt");
    // At 0.5 above the ground the first landing ray, 2 units long, reaches it. The landing test
    // raises her to 5 to make the same ray miss.
    queen->transform().SetPosition(Vector3(3, 0.5f, 4));
    head = &platform::Scene::CreateObject("Head");
    head->transform().SetParent(&queen->transform());
    battle = queen->AddComponent<PlayerBattleBehaviour>();
    manager = queen->AddComponent<AwardObjectManager>();
    // The fields are filled before the frame at the end of Build, so the components get their
    // first update with everything wired.
    manager->_infiniteCapacity = Template(TypeObject::InfiniteCapacity);
    manager->_wideKnives = Template(TypeObject::WideKnives);
    manager->_sellQuality = Template(TypeObject::SellQuality);
    manager->_playerBattleBehaviour = battle;
    manager->_head = head;
    manager->_layerMask = platform::LayerMask::GetMask({"Ground"});
    manager->_groundLayer = platform::LayerMask::GetMask({"Ground"});
    // A fixed seed makes the random landing points and the choice of kinds the same on every run.
    manager->SeedRandom(7);
    RunFrames(1);
  }

  // The popup as the main scene holds it: its faces, images and rewarded starter, under the
  // popup manager, with the overlay layer beside it.
  void BuildPopup() {
    platform::GameObject& layer = platform::Scene::CreateObject("Screens");
    popups = layer.AddComponent<ZorbitNavigation::PopupManager>();
    overlays = layer.AddComponent<ZorbitNavigation::OverlayManager>();
    platform::GameObject& noInternet = platform::Scene::CreateObject("NoInternetOverlay");
    // Inactive from the start, so the overlay can count as shown only after something opens it.
    noInternet.SetActive(false);
    overlays->AddDefinition(ZorbitNavigation::CommonContentTypes::NoInternetOverlay,
                            noInternet.AddComponent<ZorbitNavigation::OverlayView>());
    platform::GameObject& object = platform::Scene::CreateObject("AwardPopup");
    object.AddComponent<platform::ui::RectTransform>()->anchoredPosition = platform::Vector2(0, -1280);
    // Creates a named object under the popup and hands back a reference in the form the popup's
    // image fields take.
    auto child = [&](const char* name) {
      platform::GameObject& c = platform::Scene::CreateObject(name);
      c.transform().SetParent(&object.transform());
      return platform::Ref<platform::GameObject>(&c);
    };
    auto* rewarded = object.AddComponent<RewardedButtonBehaviour>();
    rewarded->_rewardedButton = child("ClaimButton")->AddComponent<platform::ui::Button>();
    // The sell quality test claims twice through this one button, so it has to work again after
    // the first use.
    rewarded->_isReusable = true;
    // Switched off before AwardPopup is added, so the popup's images and buttons are wired before
    // it is first shown.
    object.SetActive(false);
    popup = object.AddComponent<AwardPopup>();
    popup->_infiniteCapacityImage = child("InfiniteCapacityImage");
    popup->_wideKnivesImage = child("WideKnivesImage");
    popup->_sellQualityImage = child("SellQualityImage");
    // The list holds the same three objects as the single fields above, so a new kind's image has
    // to be added in both places.
    popup->_awardImages = {popup->_infiniteCapacityImage, popup->_wideKnivesImage, popup->_sellQualityImage};
    popup->_claimWithAdImage = child("ClaimWithAd");
    popup->_claimWithoutAdImage = child("ClaimFree");
    popup->_handImage = child("Hand");
    popup->CloseButton = child("CloseButton")->AddComponent<platform::ui::Button>();
    // The key must match the one passed to Open and to CompareActiveContentType, or PopupOpen
    // never reports the popup.
    popups->AddDefinition("AwardPopup", popup);
    RunFrames(1);
  }

  // A drop at once, landed; returns the award object.
  AwardObjectBehaviour* Drop() {
    // Calls the spawner directly, so neither the countdown nor IsOutBase matters. The award's
    // collider stays off at first, which is why tests run 1.1 s before touching it. _awardObject
    // is the latest drop, so a test with several drops must keep the earlier pointers itself.
    manager->CreateAwardObject();
    RunFrames(1);
    return manager->_awardObject.Get();
  }
  // The queen touches the award (her blades' trigger meets it).
  void Touch(AwardObjectBehaviour& award) { manager->OnTriggerEnter(*award.gameObject().GetComponent<platform::Collider>()); }
  // Harvests for `seconds`: a cell counted every half second.
  void Harvest(double seconds) {
    // The gap of 0.5 s is shorter than the 1 s window each cell opens, so the windows overlap and
    // the whole time counts: Harvest(29) raises 58 cells and gives 29 s of countdown.
    for (double t = 0; t < seconds; t += 0.5) {
      QueenAntBehaviour::CellCountForAward.Raise();
      RunFor(0.5);
    }
  }
  // Needs BuildPopup first, since popups is null until then.
  bool PopupOpen() const { return popups->CompareActiveContentType("AwardPopup"); }
  // Reads the spawner's static list, so it counts awards on the field and not the templates.
  static int32_t Alive() { return static_cast<int32_t>(AwardObjectManager::SpawnedObjects.size()); }

  platform::GameObject* queen = nullptr;
  platform::GameObject* head = nullptr;
  PlayerBattleBehaviour* battle = nullptr;
  AwardObjectManager* manager = nullptr;
  ZorbitNavigation::PopupManager* popups = nullptr;
  ZorbitNavigation::OverlayManager* overlays = nullptr;
  AwardPopup* popup = nullptr;
  int widerKnives = 0;
  std::vector<float> sell;
  std::vector<int32_t> awardTaken;
};

// Checks the mapping in both directions, because the index order differs from the order of the
// kinds: sell quality is 0 although it is listed last.
TEST(AwardNumberingTable, EveryKindMapsToItsAwardTakenIndexAndButton) {
  const struct {
    TypeObject kind;
    int32_t index;
    RewardTypes button;
  } cases[] = {{TypeObject::InfiniteCapacity, 1, RewardTypes::Capacity},
               {TypeObject::WideKnives, 2, RewardTypes::Knives},
               {TypeObject::SellQuality, 0, RewardTypes::Sell}};
  for (const auto& c : cases) {
    EXPECT_EQ(AwardNumbering::AwardTakenIndex(c.kind), c.index);
    EXPECT_EQ(AwardNumbering::Of(c.kind).button, c.button);
    // An assertion rather than an expectation, because the next line dereferences the result.
    ASSERT_TRUE(AwardNumbering::OfAwardTakenIndex(c.index));
    EXPECT_EQ(AwardNumbering::OfAwardTakenIndex(c.index)->award, c.kind);
  }
  // The highest index in use is 2, so 3 must give an empty result rather than some kind.
  EXPECT_FALSE(AwardNumbering::OfAwardTakenIndex(3));
}

// The countdown runs only in the second after each counted cell, outside the base and out of
// battle; a drop due in the base is skipped and the full countdown starts again.
TEST_F(AwardsTest, CountdownRunsOnlyInHarvestingWindowsOutsideTheBase) {
  Build();
  // Set on the templates before the first drop, so the drops inherit it. The test runs about 173 s
  // in all, so no award expires and Alive counts the drops made so far.
  for (auto* award : {manager->_infiniteCapacity.Get(), manager->_wideKnives.Get(), manager->_sellQuality.Get()})
    award->_destroySecond = 1000;  // drops stay to be counted
  manager->IsOutBase = true;
  // 40 s is well over the 30 s countdown, so a timer that ran without harvesting would have
  // dropped by now.
  RunFor(40);
  EXPECT_EQ(Alive(), 0) << "standing still, nothing counts down";

  battle->IsInBattle = true;
  Harvest(40);
  EXPECT_EQ(Alive(), 0) << "a battle pauses the countdown";
  battle->IsInBattle = false;

  // 29 s stays just short of the countdown and the next 2 s pass it. This also shows that the 40 s
  // spent in battle were not counted.
  Harvest(29);
  EXPECT_EQ(Alive(), 0);
  Harvest(2);
  EXPECT_EQ(Alive(), 1) << "about 30 s of counted windows drop the first award";

  manager->IsOutBase = false;
  Harvest(31);
  EXPECT_EQ(Alive(), 1) << "the drop due in the base is skipped";
  manager->IsOutBase = true;
  // Had the due drop merely been held back, it would appear as soon as she was outside. The count
  // stays at 1 through these 28 s and reaches 2 only within the 3 s after.
  Harvest(28);
  EXPECT_EQ(Alive(), 1) << "the countdown started again in full";
  Harvest(3);
  EXPECT_EQ(Alive(), 2);
}

// The exit handler is called directly with two colliders. The wall is never put on the "Ground"
// layer that _groundLayer names, so its exit must leave the flag alone.
TEST_F(AwardsTest, LeavingTheGroundMarksTheQueenInsideAndAnyOtherColliderDoesNot) {
  Build();
  manager->IsOutBase = true;
  platform::GameObject& wall = platform::Scene::CreateObject("Wall");
  manager->OnTriggerExit(*wall.AddComponent<platform::BoxCollider>());
  EXPECT_TRUE(manager->IsOutBase);
  manager->OnTriggerExit(*platform::Scene::Find("Ground")->GetComponent<platform::Collider>());
  EXPECT_FALSE(manager->IsOutBase);
}

// Kinds not collected at the start come first, each once; then never the previous kind, which
// starts as infinite capacity.
struct KindOrderCase {
  // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores and
  // must be unique in the table.
  const char* name;
  // Kinds put into the collected list before the spawner is built.
  std::vector<TypeObject> collected;
};

class KindOrderTest : public AwardsTest, public testing::WithParamInterface<KindOrderCase> {};

TEST_P(KindOrderTest, UncollectedFirstThenNeverThePreviousKind) {
  for (TypeObject kind : GetParam().collected) Collect(kind);
  Build();
  std::set<TypeObject> expectedFirst(std::begin(kAllKinds), std::end(kAllKinds));
  // What is left are the kinds due first. With only wide knives collected these are infinite
  // capacity and sell quality, so the first 2 drops must be those two in either order.
  for (TypeObject kind : GetParam().collected) expectedFirst.erase(kind);
  std::vector<TypeObject> drops;
  for (int i = 0; i < 30; ++i) drops.push_back(Drop()->GetObjectType());
  // Compared as a set, so the order is free, but a kind dropped twice makes the set too small and
  // fails the check.
  std::set<TypeObject> first(drops.begin(), drops.begin() + static_cast<long>(expectedFirst.size()));
  EXPECT_EQ(first, expectedFirst);
  // With everything collected, the first drop already falls under the no-repeat rule, with
  // infinite capacity taken as the kind before it.
  if (expectedFirst.empty()) EXPECT_NE(drops.front(), TypeObject::InfiniteCapacity);
  // Starting here also checks the hand-over: with nothing collected, drop 3 is compared with drop
  // 2, the last of the first round. The guard matters only when the first round is empty and i
  // starts at 0.
  for (size_t i = expectedFirst.size(); i < drops.size(); ++i)
    if (i > 0) EXPECT_NE(drops[i], drops[i - 1]) << "drop " << i;
}

// The three rows make the first round 3, 2 and 0 drops long, which covers a full, a partial and an
// empty one.
INSTANTIATE_TEST_SUITE_P(
    Table, KindOrderTest,
    testing::Values(KindOrderCase{"NoneCollected", {}}, KindOrderCase{"OneCollected", {TypeObject::WideKnives}},
                    KindOrderCase{"AllCollected",
                                  {TypeObject::InfiniteCapacity, TypeObject::WideKnives, TypeObject::SellQuality}}),
    [](const testing::TestParamInfo<KindOrderCase>& info) { return std::string(info.param.name); });

// The landing search: near the queen on ground; with no ground within reach of the first ray it
// gives up after a bounded number of attempts whatever the frame time, and lands below the
// manager, never at the world origin.
TEST_F(AwardsTest, LandingIsNearTheQueenOrBelowHerAfterBoundedAttempts) {
  Build();
  const Vector3 landed = manager->FindLandingPoint();
  EXPECT_NEAR(landed.y, 0.0f, 1e-3f);
  // She stands at x 3 and z 4, and the landing point may lie up to 0.6 from her on each axis, here
  // x from 2.4 to 3.6.
  EXPECT_LE(std::abs(landed.x - 3.0f), 0.6f + 1e-3f);
  EXPECT_LE(std::abs(landed.z - 4.0f), 0.6f + 1e-3f);
  EXPECT_EQ(manager->LastLandingAttempts(), 1);

  // From height 5 the ray ends at 3, still above the ground.
  queen->transform().SetPosition(Vector3(3, 5, 4));  // the first ray (2 units) reaches no ground
  // At normal speed the search gives up after about 75 attempts. At time scale 0 no frame time
  // adds up, so only the fixed maximum can end the loop.
  const struct {
    float timeScale;
    int32_t attempts;
  } cases[] = {{1.0f, 75}, {0.0f, AwardObjectManager::MaxLandingAttempts}};
  for (const auto& c : cases) {
    platform::Time::SetTimeScale(c.timeScale);
    // A frame has to pass before the new time scale shows in the frame time the search uses.
    RunFrames(1);
    const Vector3 below = manager->FindLandingPoint();
    // One attempt either way is allowed, since summed frame times may round across the limit.
    EXPECT_NEAR(manager->LastLandingAttempts(), c.attempts, 1) << "time scale " << c.timeScale;
    // The fallback has no random offset: exactly her x and z, at the height of the ground beneath
    // her.
    EXPECT_NEAR(below.x, 3.0f, 1e-3f);
    EXPECT_NEAR(below.y, 0.0f, 1e-3f);
    EXPECT_NEAR(below.z, 4.0f, 1e-3f);
  }
}

TEST_F(AwardsTest, DropJumpsToTheLandingPointAndSpins) {
  Build();
  AwardObjectBehaviour* award = Drop();
  ASSERT_NE(award, nullptr);
  // Long enough for the jump to finish, so the award rests on the ground at 0.
  RunFor(1.1);
  EXPECT_NEAR(award->transform().position().y, 0.0f, 1e-3f);
  // The turn comes from the template's _rotateVector, which is not zero.
  EXPECT_NE(award->transform().localEulerAngles(), Vector3::zero());
}

// Overlapping pulses restart from the rest scale: the head and the basket never grow.
TEST_F(AwardsTest, OverlappingPulsesNeverGrowTheHeadOrTheBasket) {
  Build();
  platform::GameObject* basket = platform::Scene::Find("basket");
  // Pulses are started every 0.3 s, before the last one has ended. The peak is 1.3 times the rest
  // scale: 1.3 for the head and 2 x 1.3 = 2.6 for the basket. A pulse that started from an already
  // enlarged scale would go past these limits.
  for (int i = 0; i < 4; ++i) {
    AwardPopup::SellQuality.Raise(2.0f);
    AwardPopup::InfinityAward.Raise();
    RunFor(0.3);
    EXPECT_LE(head->transform().localScale().x, 1.3f + 1e-4f);
    EXPECT_LE(basket->transform().localScale().x, 2.6f + 1e-4f);
  }
  // Once the pulses run out, both must be back at exactly their rest scale.
  RunFor(1.0);
  EXPECT_EQ(head->transform().localScale(), Vector3::one());
  EXPECT_EQ(basket->transform().localScale(), Vector3(2, 2, 2));
}

// The developer key drops an award only in developer mode.
TEST_F(AwardsTest, KeyBDropsOnlyInDeveloperMode) {
  Build();
  // The key is pressed once in each mode, so a total of 1 means that one of the two presses was
  // ignored. The frame after the release makes the second press count as a new one.
  for (bool dev : {false, true}) {
    platform::Input::SetDeveloperMode(dev);
    platform::Input::InjectKey(platform::KeyCode::B, true);
    RunFrames(1);
    platform::Input::InjectKey(platform::KeyCode::B, false);
    RunFrames(1);
  }
  EXPECT_EQ(Alive(), 1);
}

TEST_F(AwardsTest, UntouchedAwardExpiresClosingItsPopupAndLevelEndClearsTheRest) {
  Build();
  BuildPopup();
  // This pointer is not to be used once the award has expired, since its object is then destroyed.
  AwardObjectBehaviour* shown = Drop();
  RunFor(1.1);
  Touch(*shown);
  RunFrames(1);
  ASSERT_TRUE(PopupOpen());
  // Spaces out the ages: at the check after the next wait the first award is about 20.6 s old and
  // the other two about 14.5 s, so only the first has outlived its time.
  RunFor(5);
  Drop();
  Drop();
  EXPECT_EQ(Alive(), 3);
  RunFor(14.5);
  EXPECT_EQ(Alive(), 2);
  EXPECT_FALSE(PopupOpen()) << "the expired award closed its popup";
  // The popup must also let go of the award, or it would keep referring to a removed object.
  EXPECT_EQ(AwardPopup::CurrentAwardObject.Get(), nullptr);

  Game::Scripts::Behaviours::LevelBehaviour::Completed.Raise(true, 2);
  RunFrames(1);
  // Both are checked: the list must be empty and the objects must be gone from the scene. Emptying
  // the list alone would leave awards lying on the field.
  EXPECT_EQ(Alive(), 0);
  EXPECT_TRUE(platform::Scene::FindObjectsOfType<AwardObjectBehaviour>().empty());
}

TEST_F(AwardsTest, TimeScaleZeroStopsLifeAndCountdown) {
  Build();
  // She is outside and cells keep being counted below, so stopped game time is the one thing
  // holding the countdown back.
  manager->IsOutBase = true;
  AwardObjectBehaviour* award = Drop();
  platform::Time::SetTimeScale(0);
  // A minute of frames while game time stands still (run by frames: a timed run would wait for
  // game time that never comes).
  for (int i = 0; i < 120; ++i) {
    QueenAntBehaviour::CellCountForAward.Raise();
    RunFrames(25);
  }
  // Still exactly one: the award has not expired and no second one has dropped.
  EXPECT_EQ(Alive(), 1);
  EXPECT_FALSE(award->gameObject().GetComponent<platform::Collider>()->enabled()) << "still untouchable";
  platform::Time::SetTimeScale(1);
  // With time running again the landing finishes and the award can be touched.
  RunFor(1.1);
  EXPECT_TRUE(award->gameObject().GetComponent<platform::Collider>()->enabled());
}

// The popup's faces follow whether the kind was collected before.
TEST_F(AwardsTest, FacesShowTheKindAndTheClaimNeeded) {
  BuildPopup();
  // Collected after the popup is built, which works because the faces are chosen in SetObjectType.
  Collect(TypeObject::WideKnives);
  // The popup is reused for each kind, so this also checks that the previous kind's image and
  // claim face are switched off again.
  for (TypeObject kind : kAllKinds) {
    popup->SetObjectType(kind);
    EXPECT_EQ(popup->_infiniteCapacityImage->activeSelf(), kind == TypeObject::InfiniteCapacity);
    EXPECT_EQ(popup->_wideKnivesImage->activeSelf(), kind == TypeObject::WideKnives);
    EXPECT_EQ(popup->_sellQualityImage->activeSelf(), kind == TypeObject::SellQuality);
    EXPECT_EQ(popup->_claimWithAdImage->activeSelf(), kind == TypeObject::WideKnives);
    EXPECT_EQ(popup->_claimWithoutAdImage->activeSelf(), kind != TypeObject::WideKnives);
  }
}

// The first claim of a kind is free: the award leaves the field, the popup closes, the kind is
// collected and granted at once.
TEST_F(AwardsTest, FirstClaimIsFreeAndGrantsAtOnce) {
  Build();
  BuildPopup();
  // With a single entry in the list, the random choice has to give this kind.
  manager->awardObjects = {manager->_infiniteCapacity};
  AwardObjectBehaviour* award = Drop();
  RunFor(1.1);
  Touch(*award);
  RunFor(0.5);
  ASSERT_TRUE(PopupOpen());
  // Not collected yet, so the claim is free. The test never calls CreateAds, so the grant cannot
  // depend on a video.
  EXPECT_FALSE(popup->IsCollectedBefore());
  int32_t basketPulses = 0;
  recorders.Add(AwardPopup::InfinityAward, [&] { ++basketPulses; });
  popup->PressRewardedButton();
  // Two frames are enough because a free claim waits for nothing.
  RunFrames(2);
  EXPECT_EQ(Alive(), 0);
  EXPECT_FALSE(PopupOpen());
  EXPECT_TRUE(PlayerData::CollectedAwards().Contains(TypeObject::InfiniteCapacity));
  EXPECT_TRUE(InfiniteCapacityController::Instance()->IsInfiniteCapacityActive);
  EXPECT_EQ(basketPulses, 1);
}

// A repeat claim offline loses the award: removed, popup closed, "NoInternetOverlay", nothing granted.
TEST_F(AwardsTest, RepeatClaimOfflineLosesTheAward) {
  Collect(TypeObject::InfiniteCapacity);
  // The ads start while there is still a connection, which is cut only later. The wait after the
  // cut gives the game time to notice it.
  CreateAds();
  RunFor(1.5);
  Build();
  BuildPopup();
  reachability->Set(platform::NetworkReachability::NotReachable);
  RunFor(1.5);
  manager->awardObjects = {manager->_infiniteCapacity};
  AwardObjectBehaviour* award = Drop();
  RunFor(1.1);
  Touch(*award);
  RunFor(0.5);
  ASSERT_TRUE(popup->IsCollectedBefore());
  popup->PressRewardedButton();
  // Leaves time for a late video or grant, so the checks below show that neither came.
  RunFor(6);
  EXPECT_EQ(Alive(), 0);
  EXPECT_FALSE(PopupOpen());
  EXPECT_TRUE(overlays->CompareActiveContentType(ZorbitNavigation::CommonContentTypes::NoInternetOverlay));
  EXPECT_FALSE(InfiniteCapacityController::Instance()->IsInfiniteCapacityActive);
  // No video was even requested from the ad SDK.
  EXPECT_TRUE(Sdk::JournalOf("showRewardedVideo").empty());
}

// Watched videos for sell quality: the remote multiplier, 1 after 30 s, and AwardTaken(0) from
// the second grant on.
TEST_F(AwardsTest, WatchedSellQualityRaisesTheMultiplierAndLaterOne) {
  Collect(TypeObject::SellQuality);
  CreateAds();
  RunFor(1.5);
  Build();
  BuildPopup();
  for (int grant = 0; grant < 2; ++grant) {
    popup->SetObjectType(TypeObject::SellQuality);
    // Opened directly with no award on the field, so only the claim and its effect are tested.
    popups->Open("AwardPopup");
    RunFor(0.5);
    popup->PressRewardedButton();
    RunFor(6);
    EXPECT_EQ(sell, std::vector<float>{2.0f}) << "grant " << grant;
    // The first 6 s cover the video and the start of the effect. With these 30 s its 30 s are
    // surely over, and the multiplier is back at 1.
    RunFor(30);
    EXPECT_EQ(sell, (std::vector<float>{2.0f, 1.0f})) << "grant " << grant;
    // 0 is the index of sell quality in the numbering table. awardTaken is not cleared between
    // rounds, so a single 0 after the second one shows that the first raised nothing.
    EXPECT_EQ(awardTaken, grant == 0 ? std::vector<int32_t>{} : std::vector<int32_t>{0});
    EXPECT_TRUE(PlayerData::IsSpecialSellTaken());
    sell.clear();
  }
}

TEST_F(AwardsTest, CloseButtonGrantsNothingAndLeavesTheAward) {
  Build();
  BuildPopup();
  AwardObjectBehaviour* award = Drop();
  RunFor(1.1);
  Touch(*award);
  RunFor(0.5);
  ASSERT_TRUE(PopupOpen());
  // Set to false by hand, so that true after closing proves that closing the popup switches
  // spawning back on.
  AwardObjectManager::IsSpawnAbility = false;
  popup->CloseButtonClicked();
  RunFor(0.5);
  EXPECT_FALSE(PopupOpen());
  EXPECT_TRUE(AwardObjectManager::IsSpawnAbility);
  // The award stays on the field and can be touched again.
  EXPECT_EQ(Alive(), 1);
  EXPECT_TRUE(PlayerData::CollectedAwards().Items().empty());
  EXPECT_TRUE(sell.empty());
  EXPECT_EQ(widerKnives, 0);
}

// With the free first claim switched off, a never-collected kind is granted at once without the
// popup; the next touch of that kind opens the popup.
TEST_F(AwardsTest, FreeSwitchGrantsANewKindWithoutThePopupOnce) {
  // Has to come before Build, so the setting is in place when the spawner starts.
  RemoteSettings({{"freeButtonForOneTimeDisabled", true}});
  Build();
  BuildPopup();
  // Touch 0 grants at once and removes the award, so Alive is 0. By touch 1 the kind is collected:
  // the popup opens, the award stays and widerKnives is still 1.
  for (int touch = 0; touch < 2; ++touch) {
    manager->awardObjects = {manager->_wideKnives};
    AwardObjectBehaviour* award = Drop();
    RunFor(1.1);
    Touch(*award);
    RunFor(0.5);
    EXPECT_EQ(PopupOpen(), touch == 1) << "touch " << touch;
    // The extra second would let a delayed second grant show in the count.
    RunFor(1.0);
    EXPECT_EQ(widerKnives, 1) << "touch " << touch;
    EXPECT_EQ(Alive(), touch == 0 ? 0 : 1);
  }
  EXPECT_TRUE(PlayerData::CollectedAwards().Contains(TypeObject::WideKnives));
}

}  // namespace
