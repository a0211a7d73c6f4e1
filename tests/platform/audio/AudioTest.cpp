// Sound: clip synthesis, audio sources on the silent output (headless), and the SDL2_mixer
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
#include "support/AudioSourceScene.h"
#include "support/SceneFixture.h"

namespace {

using namespace platform;

// Clips of the lengths the tests need, registered by name as the game registers its own.
AudioClipPtr Tone(const char* name, double seconds) {
  return SoundSynth::Clip(name, seconds, [](double t) {
    return 0.5f * static_cast<float>(std::sin(SoundSynth::kTau * 440.0 * t));
  });
}

void RegisterTestClips() {
  static const bool registered = [] {
    AudioClips::Register(Tone("Beep", 0.12));
    AudioClips::Register(Tone("Knock", 0.25));
    AudioClips::Register(Tone("Tick", 0.04));
    AudioClips::Register(SoundSynth::Buzz("Hum", 0.5, 110, 16, 0.45f));
    return true;
  }();
  (void)registered;
}

// The largest step between neighbouring samples.
float LargestStep(const std::vector<float>& d) {
  float step = 0;
  for (size_t i = 1; i < d.size(); ++i) step = std::max(step, std::fabs(d[i] - d[i - 1]));
  return step;
}

TEST(SoundSynthTest, ClipsHaveTheirLengthAndTheSameSamplesEveryTime) {
  AudioClipPtr tone = Tone("Beep", 0.12);
  EXPECT_EQ(tone->samples(), 5292);  // 0.12 s at 44,100 Hz
  EXPECT_EQ(tone->frequency(), SoundSynth::kRate);
  EXPECT_EQ(tone->name(), "Beep");
  EXPECT_EQ(SoundSynth::Buzz("Hum", 0.5, 110, 16, 0.45f)->data(), SoundSynth::Buzz("Hum", 0.5, 110, 16, 0.45f)->data());
  SoundSynth::Noise a, b;
  for (int i = 0; i < 100; ++i) {
    float x = a.Next();
    EXPECT_EQ(x, b.Next());
    EXPECT_GE(x, -1.0f);
    EXPECT_LE(x, 1.0f);
  }
}

TEST(SoundSynthTest, ABuzzLoopsWithoutAJumpAndStaysUnclipped) {
  for (double seconds : {0.5, 1.0}) {
    AudioClipPtr loop = SoundSynth::Buzz("Hum", seconds, 90, 14, 0.5f);
    const auto& d = loop->data();
    EXPECT_NEAR(loop->length(), seconds, 0.001) << seconds;
    float peak = 0;
    for (float s : d) peak = std::max(peak, std::fabs(s));
    EXPECT_LE(peak, 1.0f) << seconds;
    EXPECT_GT(peak, 0.1f) << seconds;
    // Its last sample runs on into its first like any two neighbours.
    EXPECT_LE(std::fabs(d.front() - d.back()), LargestStep(d)) << seconds;
  }
}

TEST(SoundSynthTest, MakeSeamlessBlendsTheTailIntoTheHead) {
  std::vector<float> s = {0, 0, 0, 0, 1, 1};
  SoundSynth::MakeSeamless(s, 2);
  // The head fades in over the tail (weights 0 and 0.5), and the tail is dropped.
  EXPECT_EQ(s, (std::vector<float>{1, 0.5f, 0, 0}));
  std::vector<float> tooShort = {1, 2, 3};
  SoundSynth::MakeSeamless(tooShort, 2);
  EXPECT_EQ(tooShort, (std::vector<float>{1, 2, 3}));
}

class AudioSourceTest : public testing_support::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    RegisterTestClips();
  }
  AudioSource* Source(const char* clip, bool loop = false) {
    auto* s = Scene::CreateObject("Sound").AddComponent<AudioSource>();
    s->clip = AudioClips::Get(clip);
    s->loop = loop;
    return s;
  }
};

TEST_F(AudioSourceTest, TheSilentOutputPlaysForTheClipsLengthAndJournals) {
  ASSERT_TRUE(AudioDevice::isSilent());
  AudioSource* beep = Source("Beep");
  beep->SetVolume(1.7f);  // clamped to 1
  beep->pitch = 2;        // twice as fast: 0.06 s
  beep->Play();
  EXPECT_TRUE(beep->isPlaying());
  RunFrames(2);  // 0.04 s of real time
  EXPECT_TRUE(beep->isPlaying());
  RunFrames(2);
  EXPECT_FALSE(beep->isPlaying());
  ASSERT_EQ(AudioDevice::journal().size(), 1u);
  const AudioJournalEntry& e = AudioDevice::journal()[0];
  EXPECT_EQ(e.action, "Play");
  EXPECT_EQ(e.clip, "Beep");
  EXPECT_EQ(e.volume, 1.0f);
  EXPECT_EQ(e.pitch, 2.0f);

  AudioSource* cut = Source("Hum", true);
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
  AudioSource* fence = Source("Knock");  // 0.25 s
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
  AudioSource* s = testing_support::LoadLoopingSource("Hum", 0.1f);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->clip->name(), "Hum");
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
  RegisterTestClips();
  AudioClipPtr click = AudioClips::Get("Tick");
  uint64_t voice = AudioDevice::Play(*click, 0.5f, 1, false);
  ASSERT_NE(voice, 0u);
  EXPECT_TRUE(AudioDevice::IsPlaying(voice));
  uint64_t loop = AudioDevice::Play(*AudioClips::Get("Hum"), 0.5f, 1, true);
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
