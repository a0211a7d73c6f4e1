// The queen's weapons by strength level, her body and blade boxes, the blades' spin, the
// wide-blades power-up and the tint by cutting pace.

#include <gtest/gtest.h>

#include <algorithm>

#include "ants/queen/WeaponFixture.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ShaderProperties.h"
#include "platform/scene/Scene.h"
#include "screens/elements/RewardedPowerUpButtonElement.h"

namespace {

using platform::Vector3;
using SizeType = CpiTemplate::Game::Scripts::Behaviours::QueenAntWeaponController::ChangeColliderSizeType;

// Builds a queen at a chosen strength level and checks what that level and the wide-blades
// power-up do to her weapon, boxes, blade spin and tint. Strength selects the weapon, while the
// separate blade-enlarge level sets the truck's size. StartToRotateKnives stands for leaving the
// base and has to come before the power-up, whose time runs only out there. Tests that loop over
// cases rebuild the world after each one, because signals, shader values and the game's started
// state are shared and objects are looked up by name.
class BladesTest : public testing_support::WeaponFixture {
 protected:
  void TearDown() override {
    // The signal is static and one test subscribes a lambda holding references to its own locals;
    // these are gone by now, so the subscription must go before the world is taken down.
    Knives::KnivesTimeChanged.Clear();
    WeaponFixture::TearDown();
  }
  // Counts lines in the fixture's long-lived log, so a caller that wants one case's lines must
  // clear the log first.
  int UsingTruckLines() const {
    const auto texts = log.Texts(platform::LogChannel::Info);
    return static_cast<int>(std::count(texts.begin(), texts.end(), "Using HarvesterTruck"));
  }
  // Takes the capture as an argument so that a test can count only from the moment it opened its
  // own; the text must match the whole line.
  static float Count(const std::string& text, const platform::LogCapture& capture) {
    const auto texts = capture.Texts(platform::LogChannel::Info);
    return static_cast<float>(std::count(texts.begin(), texts.end(), text));
  }
  platform::LogCapture log;
};

TEST_F(BladesTest, TheStrengthLevelChoosesTheWeaponAndItsExtraBlades) {
  struct Case {
    int32_t level;
    bool oneRope, twoRope, truck;
    int oneExtra, twoExtra;
  };
  // Extra blades start over with each rope weapon: level 4 shows four on the one-rope weapon,
  // level 5 none on the two-rope one, and level 9 shows 9 - 5 = 4. The truck has none.
  const Case cases[] = {{0, true, false, false, 0, 0},  {4, true, false, false, 4, 0},  {5, false, true, false, 0, 0},
                        {9, false, true, false, 0, 4},  {10, false, false, true, 0, 0}, {40, false, false, true, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Cleared before the queen is made, since making her is what writes the truck line.
    log.Clear();
    MakeQueen(c.level);
    EXPECT_EQ(Shown("oneRope"), c.oneRope);
    EXPECT_EQ(Shown("twoRope"), c.twoRope);
    EXPECT_EQ(Shown("Truck"), c.truck);
    EXPECT_EQ(weapon->IsHarvester(), c.truck);
    EXPECT_EQ(ShownCount("oneRopeo", 5), c.oneExtra);
    EXPECT_EQ(ShownCount("twoRopeo", 5), c.twoExtra);
    EXPECT_EQ(UsingTruckLines(), c.truck ? 1 : 0);
    // The blades spin the shown rope weapon's (the truck keeps the one-rope weapon's from the scene).
    const std::string spinning = c.twoRope ? "twoRopek0" : "oneRopek0";
    // An assertion that stops the test, because the next line reads the first element.
    ASSERT_FALSE(knives->_knives.empty());
    EXPECT_EQ(knives->_knives.front().Get(), &Object(spinning));
    ResetWorld();
  }
}

TEST_F(BladesTest, AStrengthChangeHeardWhileEnabledSwitchesTheWeaponAndTheTruckModeStaysOn) {
  MakeQueen(10);
  // Opened after the queen exists, so only lines caused by later changes are counted.
  platform::LogCapture changes;
  PlayerData::SetQueenStrengthUpgrade(5);
  EXPECT_EQ(Count("Value Changed", changes), 1);
  EXPECT_TRUE(Shown("twoRope"));
  EXPECT_FALSE(Shown("Truck"));
  EXPECT_TRUE(weapon->IsHarvester()) << "harvester mode, once on, stays on";
  weapon->SetEnabled(false);
  PlayerData::SetQueenStrengthUpgrade(2);
  // Still the one line from the first change: a disabled weapon neither logs nor switches.
  EXPECT_EQ(Count("Value Changed", changes), 1);
  EXPECT_TRUE(Shown("twoRope")) << "not heard while disabled";
}

TEST_F(BladesTest, DeveloperKeysActOnlyInDeveloperMode) {
  MakeQueen(3);
  platform::Input::InjectKey(platform::KeyCode::H, true);
  RunFrames(1);
  // Each key is released again, since a key still held would not count as a new press later.
  platform::Input::InjectKey(platform::KeyCode::H, false);
  RunFrames(1);
  EXPECT_FALSE(Shown("Truck"));
  platform::Input::SetDeveloperMode(true);
  platform::Input::InjectKey(platform::KeyCode::K, true);  // applies 3, then the test level is 4
  RunFrames(1);
  platform::Input::InjectKey(platform::KeyCode::K, false);
  platform::Input::InjectKey(platform::KeyCode::K, true);  // applies 4
  RunFrames(1);
  platform::Input::InjectKey(platform::KeyCode::K, false);
  RunFrames(1);
  // The second press applied level 4, which shows four extra blades; the queen's starting level of
  // 3 would show three.
  EXPECT_EQ(ShownCount("oneRopeo", 5), 4);
  platform::Input::InjectKey(platform::KeyCode::H, true);
  RunFrames(1);
  platform::Input::InjectKey(platform::KeyCode::H, false);
  RunFrames(1);
  EXPECT_TRUE(Shown("Truck"));
  // Developer mode is shared by the whole program, so it is switched off for the tests that
  // follow.
  platform::Input::SetDeveloperMode(false);
}

TEST_F(BladesTest, TheBodyBoxFollowsTheWeaponKindAndTheTruckSizeIsUnclamped) {
  MakeQueen(0);
  struct Case {
    SizeType type;
    float level, x;
  };
  // The rope widths ignore the level. The truck's grows by 0.00375 a level from 0.4: level 40
  // gives 0.4 + 0.15 = 0.55, and level 50 goes on to 0.5875 instead of stopping at 40.
  const Case cases[] = {{SizeType::Default, 0, 0.132f},       {SizeType::Default, 40, 0.132f},
                        {SizeType::DoubleKnife, 0, 0.4f},     {SizeType::DoubleKnife, 50, 0.4f},
                        {SizeType::HarvesterTruck, 0, 0.4f},  {SizeType::HarvesterTruck, 40, 0.55f},
                        {SizeType::HarvesterTruck, 50, 0.5875f}};
  for (const Case& c : cases) {
    weapon->ChangeColliderSize(c.type, c.level);
    const Vector3 size = body->size;
    EXPECT_NEAR(size.x, c.x, 1e-5f) << static_cast<int>(c.type) << " " << c.level;
    EXPECT_FLOAT_EQ(size.y, 0.3f);
    EXPECT_FLOAT_EQ(size.z, 0.5f);
  }
}

TEST_F(BladesTest, LeavingTheBaseSizesTheBodyBoxByLevelTheTruckSizeOnlyAtExactlyTen) {
  const struct {
    int32_t level;
    // With a blade-enlarge level of 20 the truck width is 0.4 + 20 × 0.00375 = 0.475, and only
    // strength 10 gets it. Strength 11 has the same 0.4 as the two-rope weapon at 5.
    float x;
  } cases[] = {{4, 0.132f}, {5, 0.4f}, {10, 0.475f}, {11, 0.4f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    PlayerData::SetBladeEnlarge(20);
    MakeQueen(c.level);
    knives->StartToRotateKnives();
    EXPECT_NEAR(Vector3(body->size).x, c.x, 1e-5f);
    // The particles are checked for the one-rope case alone; above level 4 the condition holds by
    // itself.
    EXPECT_TRUE(Shown("oneRopep") || c.level > 4) << "blade particles shown";
    ResetWorld();
  }
}

TEST_F(BladesTest, TheBladesSpinEachPhysicsStepFasterOutsideTheBaseAndOnlyOnceTheGameStarted) {
  // Ten steps turn the blade by 2 degrees in the base and 20 in the field, so 0.2 and 2 degrees a
  // step; strength 40 doubles the field rate. The minus sign is the direction about the up axis.
  const struct {
    const char* name;
    int32_t level;
    float multiplier;
    bool out, started;
    float degrees;  // over ten physics steps
  } cases[] = {
      {"base", 0, 2, false, true, -2},   {"field", 0, 2, true, true, -20}, {"field level 40", 40, 2, true, true, -40},
      {"not started", 0, 2, true, false, 0}, {"no speed", 0, 0, true, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The started state outlives a case, so it is cleared before the flag is set and the queen
    // made; otherwise "not started" would inherit it from the case before.
    Game::Scripts::Controllers::GameController::ResetStatics();
    startGame = c.started;
    MakeQueen(c.level);
    knives->_multiplierSpeed = c.multiplier;
    if (c.out) knives->StartToRotateKnives();
    // Picks the blade that really spins: the two-rope one for levels 5 to 9, otherwise the
    // one-rope one, which also turns in truck mode.
    platform::Transform& blade = Object(c.level > 4 && c.level < 10 ? "twoRopek0" : "oneRopek0").transform();
    const Vector3 before = blade.forward();
    RunFrames(10, 0.02);
    // A signed angle tells turns apart only within half a circle; the largest here is 40 degrees,
    // so ten steps cannot wrap round.
    EXPECT_NEAR(Vector3::SignedAngle(before, blade.forward(), Vector3::up()), c.degrees, 0.05f);
    ResetWorld();
  }
}

TEST_F(BladesTest, TheWidePowerUpCountsDownOnlyOutsideTheBaseAndEndsWhereItBegan) {
  MakeQueen(0);
  std::vector<float> times;
  Knives::KnivesTimeChanged.Subscribe([&](float t) { times.push_back(t); });
  int firstTimes = 0, awards = 0;
  PlayerData::WiderKnivesTakenFirstTime.Subscribe([&] { ++firstTimes; });
  // Counts award 2 only. The first take raises the first-time signal, the second raises this award
  // instead.
  PlayerData::AwardTaken.Subscribe([&](int32_t i) { awards += i == 2 ? 1 : 0; });
  knives->StartToRotateKnives();
  knives->MakeWiderKnives();
  EXPECT_EQ(firstTimes, 1);
  // The box widens at once, 0.4 × 2.5 = 1.0, whereas the blades' scale is checked after a second
  // has passed.
  EXPECT_NEAR(Vector3(bladeBox->size).x, 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(platform::Shader::GetGlobalFloat("_InteractorRadius"), 1.2f);
  EXPECT_FLOAT_EQ(platform::Shader::GetGlobalFloat("_InteractorStrength"), 0.8f);
  RunFor(1);
  EXPECT_NEAR(Object("oneRopek0").transform().localScale().x, 1.3f, 1e-4f);
  EXPECT_NEAR(knives->RemainingDuration(), 29, 0.05f);
  ASSERT_FALSE(times.empty());
  EXPECT_FLOAT_EQ(times.back(), knives->RemainingDuration());
  // In the base the time stands still and nothing is announced.
  queen->IsOutOfBase = true;
  times.clear();
  RunFor(2);
  EXPECT_TRUE(times.empty());
  EXPECT_NEAR(knives->RemainingDuration(), 29, 0.05f);
  // A second take restarts the full time.
  queen->IsOutOfBase = false;
  knives->MakeWiderKnives();
  EXPECT_EQ(awards, 1);
  EXPECT_EQ(firstTimes, 1);
  EXPECT_FLOAT_EQ(knives->RemainingDuration(), 30);
  // Half a second beyond the full 30, so the end has surely been handled; box, blade scale and
  // shader radius must then be back at their starting values.
  RunFor(30.5);
  EXPECT_FALSE(knives->IsWiderKnivesActivated());
  EXPECT_NEAR(Vector3(bladeBox->size).x, 0.4f, 1e-5f);
  EXPECT_NEAR(Object("oneRopek0").transform().localScale().x, 1, 1e-4f);
  EXPECT_FLOAT_EQ(platform::Shader::GetGlobalFloat("_InteractorRadius"), 0.6f);
}

TEST_F(BladesTest, TheWidePowerUpInHarvesterModeLengthensTheTruckBladeByTenLevels) {
  PlayerData::SetBladeEnlarge(40);
  MakeQueen(10);
  knives->StartToRotateKnives();
  knives->MakeWiderKnives();
  // The power-up counts as ten more enlarge levels: 40 + 10 = 50, so the width is 0.4 + 50 ×
  // 0.00375 = 0.5875. The blade part grows alike, from 1.8 to 1.9625.
  EXPECT_NEAR(Vector3(body->size).x, 0.5875f, 1e-5f);
  EXPECT_NEAR(Object("BladePart").transform().localScale().z, 1.9625f, 1e-5f);
  // The truck's blade box gets the usual 0.4 × 2.5 and a further 0.25, which makes 1.25.
  EXPECT_NEAR(Vector3(bladeBox->size).x, 0.4f * 2.5f + 0.25f, 1e-5f);
  EXPECT_NEAR(Object("oneRopek0").transform().localScale().x, 1, 1e-5f) << "rope blades are not scaled";
  knives->StopWiderKnives();
  EXPECT_NEAR(Vector3(body->size).x, 0.55f, 1e-5f);
  EXPECT_NEAR(Object("BladePart").transform().localScale().z, 1.8f, 1e-5f);
  EXPECT_NEAR(Vector3(bladeBox->size).x, 0.4f, 1e-5f);
}

// Leaving the base again while the power-up runs keeps the widened box as it was.
TEST_F(BladesTest, LeavingTheBaseTwiceDuringThePowerUpDoesNotGrowTheBladeBox) {
  MakeQueen(0);
  knives->StartToRotateKnives();
  knives->MakeWiderKnives();
  knives->StartToRotateKnives();
  knives->StartToRotateKnives();
  // Widening must start from the base width and not from the current one: a second 2.5 on top of
  // 1.0 would give 2.5.
  EXPECT_NEAR(Vector3(bladeBox->size).x, 1.0f, 1e-5f);
  knives->StopWiderKnives();
  EXPECT_NEAR(Vector3(bladeBox->size).x, 0.4f, 1e-5f);
  // Stopping the blades after the power-up has ended must not narrow the box a second time.
  knives->StopKnives();
  EXPECT_NEAR(Vector3(bladeBox->size).x, 0.4f, 1e-5f);
}

TEST_F(BladesTest, KnifePositionFollowsTheBladesOrTheQueen) {
  MakeQueen(0);
  // Two blades: their holder raised by 0.5.
  EXPECT_NEAR((knives->KnifePosition() - Vector3(0, 0.6f, 0.3f)).magnitude(), 0, 1e-5f);
  PlayerData::SetQueenStrengthUpgrade(5);  // one blade: its own position
  EXPECT_NEAR((knives->KnifePosition() - Object("twoRopek0").transform().position()).magnitude(), 0, 1e-5f);
  knives->_knives.clear();
  queenObject->transform().SetPosition({3, 0, 4});
  EXPECT_NEAR((knives->KnifePosition() - Vector3(3, 0, 4)).magnitude(), 0, 1e-5f);
}

TEST_F(BladesTest, TheTintFollowsTheCuttingPace) {
  const platform::Color blue{0x20 / 255.0f, 0x80 / 255.0f, 1};
  const platform::Color yellow = platform::Color::yellow();
  const platform::Color red = platform::Color::red();
  const struct {
    float step;
    platform::Color target;
  } cases[] = {{0, blue}, {0.005f, red}, {0.01f, red}, {0.011f, yellow}, {0.012f, red}, {0.05f, blue}};
  MakeQueen(0);
  auto* renderer = Object("oneRopek0").GetComponent<platform::MeshRenderer>();
  auto* particle = Object("oneRopep").GetComponent<platform::ParticleSystem>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    // Each call covers only a part of the remaining way to the target colour, so many calls are
    // needed before the colour can be compared with the target itself.
    for (int i = 0; i < 300; ++i) durability->UpdateDurability(c.step);
    const platform::Color now = renderer->material()->color();
    EXPECT_NEAR(now.r, c.target.r, 1e-3f);
    EXPECT_NEAR(now.g, c.target.g, 1e-3f);
    EXPECT_NEAR(now.b, c.target.b, 1e-3f);
    // Green alone tells the three targets apart: none in red, about half in blue, and close to
    // full in yellow.
    EXPECT_NEAR(particle->main.startColor.g, c.target.g, 1e-3f);
  }
  // One step moves by frame time × 4 of the way.
  const platform::Color from = durability->CurrentColor();
  durability->UpdateDurability(0.001f);
  const float t = platform::Time::deltaTime() * 4;
  EXPECT_NEAR(durability->CurrentColor().b, from.b + (red.b - from.b) * t, 1e-5f);
}

}  // namespace

namespace {

// The knives power-up button reaches the scene's blades through its link once they have started:
// a press widens them and their seconds left reach the button; destroyed, they leave no link.
TEST_F(BladesTest, TheKnivesButtonDrivesTheStartedBlades) {
  using CpiTemplate::Game::Scripts::Views::Elements::WideKnivesLink;
  MakeQueen(0);
  knives->StartToRotateKnives();
  // Stops the test if the link is empty, because it is called two lines further on.
  ASSERT_TRUE(WideKnivesLink::MakeWiderKnives);
  // Compares addresses: the button has to listen to the blades' own signal and not to a copy.
  ASSERT_EQ(WideKnivesLink::KnivesTimeChanged, &Knives::KnivesTimeChanged);
  WideKnivesLink::MakeWiderKnives();
  EXPECT_TRUE(knives->IsWiderKnivesActivated());
  // Destroyed at once and not at the end of a frame, so the link can be checked without running
  // one.
  platform::Scene::DestroyImmediate(&knives->gameObject());
  EXPECT_FALSE(WideKnivesLink::MakeWiderKnives);
  EXPECT_EQ(WideKnivesLink::KnivesTimeChanged, nullptr);
}

}  // namespace
