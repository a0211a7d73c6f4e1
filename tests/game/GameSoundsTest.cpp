// The game's synthesised sounds: each is audible and unclipped, the cut loops wrap without a jump,
// and once registered a scene file's audio source plays them by name.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/GameContent.h"
#include "game/GameSounds.h"
#include "platform/audio/AudioDevice.h"
#include "support/AudioSourceScene.h"
#include "support/SceneFixture.h"

namespace {

using namespace platform;
using Game::GameSounds;

TEST(GameSoundsTest, EveryClipIsAudibleUnclippedAndTheLoopsAreSeamless) {
  struct Case {
    AudioClipPtr clip;
    const char* name;
    float seconds;
    bool loop;
  };
  const Case cases[] = {
      {GameSounds::CutLoop(), "CutLoop", 0.5f, true},   {GameSounds::VehicleCutLoop(), "VehicleCutLoop", 1.0f, true},
      {GameSounds::FenceHit(), "FenceHit", 0.25f, false}, {GameSounds::Pop(), "Pop", 0.12f, false},
      {GameSounds::Coin(), "Coin", 0.35f, false},         {GameSounds::Click(), "Click", 0.04f, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.clip->name(), c.name);
    EXPECT_NEAR(c.clip->length(), c.seconds, 0.01f) << c.name;
    const auto& d = c.clip->data();
    double energy = 0;
    float peak = 0, largestStep = 0;
    for (size_t i = 0; i < d.size(); ++i) {
      energy += static_cast<double>(d[i]) * d[i];
      peak = std::max(peak, std::fabs(d[i]));
      if (i > 0) largestStep = std::max(largestStep, std::fabs(d[i] - d[i - 1]));
    }
    EXPECT_LE(peak, 1.0f) << c.name;
    EXPECT_GT(std::sqrt(energy / static_cast<double>(d.size())), 0.02) << c.name;
    // A loop's last sample runs on into its first without a jump.
    if (c.loop) {
      EXPECT_LE(std::fabs(d.front() - d.back()), largestStep) << c.name;
    }
  }
  // The same sound every time it is made.
  EXPECT_EQ(GameSounds::Coin()->data(), GameSounds::Coin()->data());
  EXPECT_EQ(GameSounds::FenceHit()->data(), GameSounds::FenceHit()->data());
}

class GameSoundsSceneTest : public testing_support::SceneTest {};

TEST_F(GameSoundsSceneTest, ASceneFileSourcePlaysARegisteredClipByName) {
  Game::RegisterContent();
  for (const char* name : {"CutLoop", "VehicleCutLoop", "FenceHit", "Pop", "Coin", "Click"})
    EXPECT_TRUE(AudioClips::Has(name)) << name;
  AudioClipPtr registered = AudioClips::Get("CutLoop");
  GameSounds::Register();  // a second call keeps the clips sources already hold
  EXPECT_EQ(AudioClips::Get("CutLoop"), registered);
  AudioSource* source = testing_support::LoadLoopingSource("CutLoop", 0.4f);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->clip, registered);
  EXPECT_TRUE(source->isPlaying());
  ASSERT_FALSE(AudioDevice::journal().empty());
  EXPECT_EQ(AudioDevice::journal().back().clip, "CutLoop");
  RunFor(2);
  EXPECT_TRUE(source->isPlaying());
}

}  // namespace
