// The main scene's seven economy controllers and their content: the three sound sources, the
// upgrade screen's models with the spark burst, and the tier frames.

#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "game/economy/AssetController.h"
#include "game/economy/CooldownController.h"
#include "game/economy/EconomyController.h"
#include "game/economy/InfiniteCapacityController.h"
#include "game/economy/SoundController.h"
#include "game/economy/UpgradeController.h"
#include "game/economy/UpgradeEffectController.h"
#include "game/flow/InGameController.h"
#include "platform/prefs/Prefs.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Assets.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneFile.h"
#include "platform/ui/Sprites.h"

namespace {

using namespace CpiTemplate::Game::Scripts::Controllers;
using platform::Scene;

// Loads the shipped main scene on top of the clean economy state. If loading fails, the ASSERT in
// SetUp makes gtest skip the test body.
class MainSceneContentTest : public economy_test::EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    platform::SceneLoadResult r = platform::SceneFile::LoadScene(platform::AssetsDir() + "/scenes/main.json");
    ASSERT_TRUE(r.ok) << r.error;
  }
};

TEST_F(MainSceneContentTest, HoldsTheSevenControllersWithTheirContent) {
  EXPECT_NE(EconomyController::Instance(), nullptr);
  EXPECT_NE(UpgradeController::Instance(), nullptr);
  EXPECT_NE(CooldownController::Instance(), nullptr);
  EXPECT_NE(InfiniteCapacityController::Instance(), nullptr);
  EXPECT_NE(Scene::FindObjectOfType<SoundController>(), nullptr);
  EXPECT_NE(Scene::FindObjectOfType<UpgradeEffectController>(), nullptr);
  ASSERT_NE(AssetController::Instance(), nullptr);

  // Objects are looked up by their names in the scene file, so renaming one there means changing
  // this table too.
  const struct {
    const char* object;
    const char* clip;
    bool loop;
    float volume;
  } sources[] = {{"AntCutSound", "CutLoop", true, 0.4f},
                 {"VehicleCutSound", "VehicleCutLoop", true, 0.4f},
                 {"FenceHitSound", "FenceHit", false, 1.0f}};
  for (const auto& s : sources) {
    auto* source = Scene::Find(s.object)->GetComponent<platform::AudioSource>();
    ASSERT_NE(source, nullptr) << s.object;
    ASSERT_TRUE(source->clip) << s.object;
    EXPECT_EQ(source->clip->name(), s.clip);
    EXPECT_EQ(source->loop, s.loop) << s.object;
    EXPECT_FLOAT_EQ(source->volume(), s.volume) << s.object;
  }

  // GetFrameSprite may return nothing, so the result is checked before the name in it is looked up
  // among the sprites. Tier 5 is the first without a frame.
  for (int tier = 1; tier <= 4; ++tier) {
    auto sprite = AssetController::Instance()->GetFrameSprite(tier);
    ASSERT_TRUE(sprite) << tier;
    EXPECT_TRUE(platform::ui::Sprites::Exists(*sprite)) << *sprite;
  }
  EXPECT_FALSE(AssetController::Instance()->GetFrameSprite(5));
}

TEST_F(MainSceneContentTest, AnUpgradePressBurstsAtTheWorkerModelAndCleansUp) {
  // Let the game start and its first level come up, so only the burst changes the count.
  RunFor(2.0);
  // The baseline for both counts below: one object more right after the press, which is the burst,
  // and the same number again about two seconds later, so repeated presses leave nothing behind.
  const size_t objects = Scene::ObjectCount();
  UpgradeController::Instance()->OnUpgradeButtonClicked(UpgradeAntType::Worker, UpgradeType::Speed, true);
  RunFrames(1);
  EXPECT_EQ(Scene::ObjectCount(), objects + 1);
  RunFor(0.6);
  EXPECT_FLOAT_EQ(Scene::Find("WorkerModel")->transform().localScale().x, 1.75f);
  RunFor(1.5);
  EXPECT_EQ(Scene::ObjectCount(), objects);
}

}  // namespace

namespace {

// The main scene with the player's and the stored remote sound switches on: the level being
// shown starts the cut sound that fits the queen's strength.
class MainSceneSoundTest : public economy_test::EconomyTest {};

// Strengths 9 and 10 sit on either side of the switch from the ant sound to the vehicle sound; 0
// covers a queen with no upgrades.
TEST_F(MainSceneSoundTest, TheShownLevelStartsTheCutSoundOfTheQueensStrength) {
  const struct {
    int32_t strength;
    const char* clip;
  } rows[] = {{0, "CutLoop"}, {9, "CutLoop"}, {10, "VehicleCutLoop"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.clip + std::string(" at strength ") + std::to_string(row.strength));
    // gtest calls SetUp and TearDown once per test, so each row restarts the fixture by hand. The
    // first TearDown closes gtest's own SetUp, and gtest's final TearDown closes the last row.
    TearDown();
    SetUp();
    auto& prefs = platform::Prefs::Instance();
    // Written after SetUp, which wipes Prefs, and before LoadScene, so the game already finds them
    // when it starts. That is why this fixture does not load the scene in SetUp.
    prefs.SetString("settings", R"({"soundEnabled":true})");
    prefs.SetInt("SoundEnabled", 1);
    prefs.SetInt("QueenStrengthUpgrade", row.strength);
    platform::SceneLoadResult r = platform::SceneFile::LoadScene(platform::AssetsDir() + "/scenes/main.json");
    ASSERT_TRUE(r.ok) << r.error;
    RunFor(3.0);

    ASSERT_TRUE(Game::Scripts::Controllers::InGameController::Instance()->CurrentLevel);
    std::vector<std::string> played;
    // The journal was reset with the fixture, so it covers this row only. Comparing the whole list
    // also fails if the other cut sound starts or the right one is started twice.
    for (const auto& e : platform::AudioDevice::journal())
      if (e.action == "Play") played.push_back(e.clip);
    EXPECT_EQ(played, std::vector<std::string>{row.clip});
    auto* sound = Scene::FindObjectOfType<SoundController>();
    // Repeats the threshold of 10 from the table, so both must change together.
    auto* source = Scene::Find(row.strength < 10 ? "AntCutSound" : "VehicleCutSound")->GetComponent<platform::AudioSource>();
    EXPECT_TRUE(source->isPlaying());
    ASSERT_NE(sound, nullptr);
  }
}

}  // namespace
