// Sound: the synthesised clips, audio sources on the silent output (headless), and the SDL2_mixer
// output on SDL's dummy audio driver.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundSynth.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneFile.h"
#include "support/SceneFixture.h"

namespace {

using namespace platform;

TEST(SoundSynthTest, EveryClipIsAudibleUnclippedAndTheLoopsAreSeamless) {
  for (const char* name : {"CutLoop", "VehicleCutLoop", "FenceHit", "Pop", "Coin", "Click"}) {
    ASSERT_TRUE(AudioClips::Has(name)) << name;
    AudioClipPtr clip = AudioClips::Get(name);
    ASSERT_GT(clip->samples(), 0) << name;
    double energy = 0;
    float peak = 0;
    for (float s : clip->data()) {
      energy += static_cast<double>(s) * s;
      peak = std::max(peak, std::fabs(s));
    }
    EXPECT_LE(peak, 1.0f) << name;
    EXPECT_GT(std::sqrt(energy / clip->samples()), 0.02) << name;
  }
  // A loop's last sample runs on into its first without a jump.
  for (const char* name : {"CutLoop", "VehicleCutLoop"}) {
    const auto& d = AudioClips::Get(name)->data();
    float typicalStep = 0;
    for (size_t i = 1; i < d.size(); ++i) typicalStep = std::max(typicalStep, std::fabs(d[i] - d[i - 1]));
    EXPECT_LE(std::fabs(d.front() - d.back()), typicalStep) << name;
  }
  EXPECT_NEAR(AudioClips::Get("CutLoop")->length(), 0.5f, 0.01f);
  // The same sound every time it is made.
  EXPECT_EQ(SoundSynth::Coin()->data(), SoundSynth::Coin()->data());
}

class AudioSourceTest : public testing_support::SceneTest {
 protected:
  AudioSource* Source(const char* clip, bool loop = false) {
    auto* s = Scene::CreateObject("Sound").AddComponent<AudioSource>();
    s->clip = AudioClips::Get(clip);
    s->loop = loop;
    return s;
  }
};

TEST_F(AudioSourceTest, TheSilentOutputPlaysForTheClipsLengthAndJournals) {
  ASSERT_TRUE(AudioDevice::isSilent());
  AudioSource* pop = Source("Pop");
  pop->SetVolume(1.7f);  // clamped to 1
  pop->pitch = 2;        // twice as fast: 0.06 s
  pop->Play();
  EXPECT_TRUE(pop->isPlaying());
  RunFrames(2);  // 0.04 s of real time
  EXPECT_TRUE(pop->isPlaying());
  RunFrames(2);
  EXPECT_FALSE(pop->isPlaying());
  ASSERT_EQ(AudioDevice::journal().size(), 1u);
  const AudioJournalEntry& e = AudioDevice::journal()[0];
  EXPECT_EQ(e.action, "Play");
  EXPECT_EQ(e.clip, "Pop");
  EXPECT_EQ(e.volume, 1.0f);
  EXPECT_EQ(e.pitch, 2.0f);

  AudioSource* cut = Source("CutLoop", true);
  cut->SetVolume(0.4f);
  cut->Play();
  RunFor(3);
  EXPECT_TRUE(cut->isPlaying());  // a loop plays until stopped
  cut->Stop();
  EXPECT_FALSE(cut->isPlaying());

  // Disabling the source (or its object) stops it; playing a source again restarts it.
  cut->Play();
  cut->gameObject().SetActive(false);
  EXPECT_FALSE(cut->isPlaying());
  EXPECT_EQ(AudioDevice::journal().back().volume, 0.4f);
}

TEST_F(AudioSourceTest, APausedApplicationHoldsTheSilentVoices) {
  AudioSource* fence = Source("FenceHit");  // 0.25 s
  fence->Play();
  RunFrames(5);  // 0.1 s
  Application::SetPaused(true);
  RunFrames(50);  // 1 s paused
  EXPECT_TRUE(fence->isPlaying());
  Application::SetPaused(false);
  RunFrames(10);
  EXPECT_FALSE(fence->isPlaying());
}

TEST_F(AudioSourceTest, SourcesComeFromSceneFilesWithClipsByName) {
  SceneLoadResult r = SceneFile::LoadSceneText(
      R"({ "objects": [ { "name": "Cut", "components": [ { "type": "AudioSource",
           "fields": { "Clip": "CutLoop", "Loop": true, "Volume": 0.1, "PlayOnAwake": true } } ] } ] })",
      "sound.json");
  ASSERT_TRUE(r.ok) << r.error;
  auto* s = r.roots[0]->GetComponent<AudioSource>();
  EXPECT_EQ(s->clip->name(), "CutLoop");
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->volume(), 0.1f);
  EXPECT_FALSE(SceneFile::LoadSceneText(
                   R"({ "objects": [ { "components": [ { "type": "AudioSource", "fields": { "Clip": "Moo" } } ] } ] })",
                   "bad.json")
                   .ok);
}

TEST(AudioDeviceTest, TheMixerPlaysOnSdlsDummyDriver) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  bool opened = AudioDevice::Open();
  unsetenv("SDL_AUDIODRIVER");
  if (!opened) GTEST_SKIP() << "SDL's dummy audio driver is not available";
  AudioClipPtr click = AudioClips::Get("Click");
  uint64_t voice = AudioDevice::Play(*click, 0.5f, 1, false);
  ASSERT_NE(voice, 0u);
  EXPECT_TRUE(AudioDevice::IsPlaying(voice));
  uint64_t loop = AudioDevice::Play(*AudioClips::Get("CutLoop"), 0.5f, 1, true);
  // The click (0.04 s) ends on its own; the loop does not.
  bool ended = false;
  for (int i = 0; i < 200 && !ended; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ended = !AudioDevice::IsPlaying(voice);
  }
  EXPECT_TRUE(ended);
  EXPECT_TRUE(AudioDevice::IsPlaying(loop));
  AudioDevice::Stop(loop);
  EXPECT_FALSE(AudioDevice::IsPlaying(loop));
  AudioDevice::Close();
  EXPECT_TRUE(AudioDevice::isSilent());
}

}  // namespace
