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
#include "platform/audio/AudioSource.h"
#include "platform/core/Assets.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneFile.h"
#include "platform/ui/Sprites.h"

namespace {

using namespace CpiTemplate::Game::Scripts::Controllers;
using platform::Scene;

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

  for (int tier = 1; tier <= 4; ++tier) {
    auto sprite = AssetController::Instance()->GetFrameSprite(tier);
    ASSERT_TRUE(sprite) << tier;
    EXPECT_TRUE(platform::ui::Sprites::Exists(*sprite)) << *sprite;
  }
  EXPECT_FALSE(AssetController::Instance()->GetFrameSprite(5));
}

TEST_F(MainSceneContentTest, AnUpgradePressBurstsAtTheWorkerModelAndCleansUp) {
  RunFrames(1);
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
