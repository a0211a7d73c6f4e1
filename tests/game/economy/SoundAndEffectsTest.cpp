// The cut sounds under the two switches, read from the mixer's journal; the base ducking; the
// upgrade punch and its spark burst.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "game/economy/SoundController.h"
#include "game/economy/UpgradeController.h"
#include "game/economy/UpgradeEffectController.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneFile.h"

namespace {

using namespace CpiTemplate::Game::Scripts::Controllers;
using economy_test::PlayerData;
using platform::AudioDevice;
using platform::AudioSource;
using platform::Scene;
using platform::Vector3;

// The sound controller as the main scene holds it.
constexpr const char* kSoundScene = R"({"objects": [{
  "name": "SoundController",
  "components": [{"type": "SoundController", "fields": {
    "_antCutSound": {"ref": "ant"}, "_vehicleCutSound": {"ref": "vehicle"}, "_fenceHitSound": {"ref": "fence"}}}],
  "children": [
    {"id": "ant", "name": "AntCutSound", "components": [
      {"type": "AudioSource", "fields": {"Clip": "CutLoop", "Loop": true, "Volume": 0.4}}]},
    {"id": "vehicle", "name": "VehicleCutSound", "components": [
      {"type": "AudioSource", "fields": {"Clip": "VehicleCutLoop", "Loop": true, "Volume": 0.4}}]},
    {"id": "fence", "name": "FenceHitSound", "components": [
      {"type": "AudioSource", "fields": {"Clip": "FenceHit", "Volume": 1.0}}]}
  ]}]})";

// Tests set the switches and strength, call Load, then read what the controller played from the
// audio journal. Config and PlayerData come from the base fixture, so a test can also change them
// after Load to see how a running controller reacts.
class SoundTest : public economy_test::EconomyTest {
 protected:
  // Loads the controller and runs its first frame.
  SoundController& Load() {
    // The controller finds its three sources through the refs in the scene text, so the ids there
    // and in the fields have to agree.
    platform::SceneLoadResult r = platform::SceneFile::LoadSceneText(kSoundScene, "sound scene");
    EXPECT_TRUE(r.ok) << r.error;
    sound = r.roots.at(0)->GetComponent<SoundController>();
    // The controller may start a cut loop in this frame with no call from the test. Switches and
    // strength that should count at the start therefore have to be set before Load.
    RunFrames(1);
    return *sound;
  }
  // "Play CutLoop", ... from the journal, cleared after reading.
  static std::vector<std::string> Journal() {
    // Stopping a source leaves no entry that these tests see: a swap from one loop to the other
    // reads as the single line Play VehicleCutLoop. Checks that a sound stopped have to ask the
    // source with isPlaying.
    std::vector<std::string> out;
    for (const auto& e : AudioDevice::journal()) out.push_back(e.action + " " + e.clip);
    // Without the clear, a later expectation would also hold the plays of earlier steps.
    AudioDevice::ClearJournal();
    return out;
  }
  // Needs a loaded scene and the name of one of the three child objects, as the lookup results are
  // used directly.
  AudioSource& Source(const char* name) {
    GameObject* o = Scene::Find(name);
    return *o->GetComponent<AudioSource>();
  }
  using GameObject = platform::GameObject;
  // Set by Load and owned by the scene. After Scene::ResetAll it must not be used until Load has
  // run again.
  SoundController* sound = nullptr;
};

TEST_F(SoundTest, TheCutSoundFollowsBothSwitchesAndTheStrength) {
  struct Case {
    bool player, remote;
    int32_t strength;
    std::vector<std::string> played;
  };
  // Both switches must be on for a loop to start. Strength then picks the clip, and the last two
  // rows fix the border: 9 still plays CutLoop, 10 plays VehicleCutLoop.
  const std::vector<Case> cases = {
      {false, false, 9, {}},
      {false, true, 9, {}},
      {true, false, 9, {}},
      {true, false, 10, {}},
      {true, true, 9, {"Play CutLoop"}},
      {true, true, 10, {"Play VehicleCutLoop"}},
  };
  for (const Case& c : cases) {
    // The scene goes first because a running controller reacts to SetSoundEnabled and to strength
    // changes. One left from the previous row could add plays to the journal that this row then
    // reads.
    Scene::ResetAll();
    AudioDevice::Reset();
    PlayerData::SetSoundEnabled(c.player);
    Config().SoundEnabled.Value = c.remote;
    PlayerData::SetQueenStrengthUpgrade(c.strength);
    Load();
    EXPECT_EQ(Journal(), c.played) << c.player << c.remote << c.strength;
    EXPECT_EQ(sound->IsCutSoundPlaying(), !c.played.empty());
  }
}

TEST_F(SoundTest, TheRemoteSwitchArrivingAfterStartLetsTheNextCallPlay) {
  PlayerData::SetSoundEnabled(true);
  Load();
  // A refused call is dropped, not remembered; the sound needs another PlayCutSound once the
  // switch is on.
  sound->PlayCutSound();  // the queen touches grass before the remote switch arrives
  EXPECT_TRUE(Journal().empty());
  EXPECT_FALSE(sound->IsCutSoundPlaying());
  Config().SoundEnabled.Value = true;
  sound->PlayCutSound();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Play CutLoop"}));
  sound->PlayCutSound();  // already playing: nothing more
  EXPECT_TRUE(Journal().empty());
}

TEST_F(SoundTest, SwitchesAndStrengthChangesRestartTheRightSound) {
  Config().SoundEnabled.Value = true;
  // 9 is the highest strength that still selects CutLoop, so the later step to 10 crosses the
  // border while the loop is running.
  PlayerData::SetQueenStrengthUpgrade(9);
  Load();
  EXPECT_TRUE(Journal().empty());
  PlayerData::SetSoundEnabled(true);  // the player switches sound on: it starts at once
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Play CutLoop"}));
  // The strength change alone swaps the loops, without a PlayCutSound call. The old loop has to
  // stop as the new one starts, or both would be heard together.
  PlayerData::SetQueenStrengthUpgrade(10);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Play VehicleCutLoop"}));
  EXPECT_FALSE(Source("AntCutSound").isPlaying());
  EXPECT_TRUE(Source("VehicleCutSound").isPlaying());
  PlayerData::SetSoundEnabled(false);
  EXPECT_FALSE(Source("VehicleCutSound").isPlaying());
  EXPECT_FALSE(sound->IsCutSoundPlaying());
  PlayerData::SetSpikeAmount(1);  // also a strength change; sound is off
  EXPECT_TRUE(Journal().empty());

  PlayerData::SetSoundEnabled(true);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Play VehicleCutLoop"}));
  // StopBothSounds leaves the switches as they are, so the next PlayCutSound starts the loop
  // again. Strength is still 10, which makes it the vehicle clip.
  sound->StopBothSounds();
  EXPECT_FALSE(Source("VehicleCutSound").isPlaying());
  sound->PlayCutSound();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Play VehicleCutLoop"}));
}

TEST_F(SoundTest, TheBaseDucksTheCutSoundsUnderEitherSwitch) {
  // Ducking asks for less than playing does: one switch is enough to change the volume, while a
  // loop needs both to start.
  Config().SoundEnabled.Value = true;  // only the remote switch
  Load();
  sound->DecreaseSoundsVolume();  // the queen enters the base
  // The volume drops from the scene's 0.4 to 0.1 on both sources although neither is playing, so
  // whichever loop starts later is already quiet.
  EXPECT_FLOAT_EQ(Source("AntCutSound").volume(), 0.1f);
  EXPECT_FLOAT_EQ(Source("VehicleCutSound").volume(), 0.1f);
  PlayerData::SetSoundEnabled(true);
  // The journal is read directly here because Journal() keeps just the action and clip, and would
  // drop the volume and loop flag checked below.
  ASSERT_EQ(AudioDevice::journal().size(), 1u);
  EXPECT_FLOAT_EQ(AudioDevice::journal()[0].volume, 0.1f);  // starts ducked
  EXPECT_TRUE(AudioDevice::journal()[0].loop);
  sound->IncreaseSoundsVolume();
  EXPECT_FLOAT_EQ(Source("AntCutSound").volume(), 0.4f);

  PlayerData::SetSoundEnabled(false);
  Config().SoundEnabled.Value = false;
  // The sources stand at 0.4 after the increase. With both switches off the call must leave them
  // there instead of setting 0.1.
  sound->DecreaseSoundsVolume();  // neither switch: unchanged
  EXPECT_FLOAT_EQ(Source("VehicleCutSound").volume(), 0.4f);
}

TEST_F(SoundTest, TheFenceHitPlaysOnceUnderBothSwitches) {
  PlayerData::SetSoundEnabled(true);
  Load();
  sound->PlayFenceHitSound();
  EXPECT_TRUE(Journal().empty());
  // Assigning the remote value starts no cut loop by itself. If it did, the journal would hold two
  // entries below instead of the one fence hit.
  Config().SoundEnabled.Value = true;
  sound->PlayFenceHitSound();
  ASSERT_EQ(AudioDevice::journal().size(), 1u);
  EXPECT_EQ(AudioDevice::journal()[0].clip, "FenceHit");
  EXPECT_FALSE(AudioDevice::journal()[0].loop);
}

// The upgrade screen's three models and the burst template.
constexpr const char* kEffectScene = R"({"objects": [
  {"id": "helpers", "name": "HelperAntsModel", "position": [-2, 0, 0], "scale": [2, 2, 2]},
  {"id": "worker", "name": "WorkerModel", "position": [0, 0, 0], "scale": [1, 1, 1]},
  {"id": "queen", "name": "QueenModel", "position": [2, 0, 0], "scale": [3, 3, 3]},
  {"id": "effect", "name": "UpgradeEffectController", "position": [0, 5, 0],
   "components": [{"type": "UpgradeEffectController", "fields": {
     "_helperAntsModel": {"ref": "helpers"}, "_workerModel": {"ref": "worker"}, "_queenModel": {"ref": "queen"},
     "_upgradeParticle": {"ref": "spark"}}}],
   "children": [{"id": "spark", "name": "UpgradeSpark", "active": false, "components": [
     {"type": "ParticleSystem", "fields": {
       "Main": {"Duration": 0.3, "StartLifetime": 0.4, "PlayOnAwake": false},
       "Bursts": [{"Time": 0, "Count": 12}]}}]}]}
]})";

// Loads the effect scene and lets tests raise UpgradeAnt directly, so no UpgradeController is
// needed. The models rest at different scales and positions, which tells a punch or burst on the
// wrong one apart from the right one.
class UpgradeEffectTest : public economy_test::EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    platform::SceneLoadResult r = platform::SceneFile::LoadSceneText(kEffectScene, "effect scene");
    ASSERT_TRUE(r.ok) << r.error;
    // Gives the effect controller its first frame before a test raises the event.
    RunFrames(1);
  }
  static platform::Transform& Model(const char* name) { return Scene::Find(name)->transform(); }
  // The template is inactive in the scene, so the activeSelf test leaves it out and what remains
  // are the bursts spawned from it.
  static std::vector<platform::ParticleSystem*> Copies() {
    std::vector<platform::ParticleSystem*> out;
    for (auto* p : Scene::FindObjectsOfType<platform::ParticleSystem>(true))
      if (p->gameObject().activeSelf()) out.push_back(p);
    return out;
  }
};

TEST_F(UpgradeEffectTest, EachPairPunchesItsModelAndBurstsAtTheAnt) {
  struct Case {
    UpgradeAntType ant;
    UpgradeType type;
    const char* model;
    float rest;
    Vector3 burstAt;
  };
  // The burst place follows the ant while the punched model follows the pair. Queen Capacity
  // punches HelperAntsModel at x = -2, yet its sparks appear at the queen's x = 2.
  const Vector3 workerAt{0, 0, 0}, queenAt{2, 0, 0};
  // The worker rests at 1.75 although the scene gives it scale 1, so its punch does not return to
  // the scale it was loaded with. The other two rest at their scene scales of 2 and 3.
  const std::vector<Case> cases = {
      {UpgradeAntType::Worker, UpgradeType::Speed, "WorkerModel", 1.75f, workerAt},
      {UpgradeAntType::Worker, UpgradeType::Income, "WorkerModel", 1.75f, workerAt},
      {UpgradeAntType::Queen, UpgradeType::Capacity, "HelperAntsModel", 2, queenAt},
      {UpgradeAntType::Queen, UpgradeType::Income, "HelperAntsModel", 2, queenAt},
      {UpgradeAntType::Queen, UpgradeType::Strength, "QueenModel", 3, queenAt},
      {UpgradeAntType::Queen, UpgradeType::BladeEnlarge, "QueenModel", 3, queenAt},
  };
  for (const Case& c : cases) {
    // Taken anew for each row because the worker moves from 1 to 1.75 in the first one. The order
    // must match the name list in the loop below, which indexes this array.
    const float before[] = {Model("HelperAntsModel").localScale().x, Model("WorkerModel").localScale().x,
                            Model("QueenModel").localScale().x};
    UpgradeController::UpgradeAnt.Raise(c.ant, c.type);
    RunFrames(1);
    auto copies = Copies();
    ASSERT_EQ(copies.size(), 1u) << c.model;
    EXPECT_EQ(copies[0]->transform().parent(), &Scene::Find("UpgradeEffectController")->transform());
    // The copy is a child of the controller, which sits at y = 5. Comparing world positions would
    // show an error of 5 if the ant's place were taken as a local position.
    EXPECT_NEAR(Vector3::Distance(copies[0]->transform().position(), c.burstAt), 0, 1e-4) << c.model;
    EXPECT_TRUE(copies[0]->isPlaying());
    // With the 0.02 s frame above this is about 0.26 s after the event, near the peak of the
    // punch. For the worker the peak is 1.2 x 1.75 = 2.1, checked to within 0.035.
    RunFor(0.24);
    EXPECT_NEAR(Model(c.model).localScale().x, 1.2f * c.rest, 0.02f * c.rest) << c.model;
    int i = 0;
    for (const char* other : {"HelperAntsModel", "WorkerModel", "QueenModel"}) {
      if (std::string(other) != c.model) {
        EXPECT_EQ(Model(other).localScale().x, before[i]) << c.model << " " << other;
      }
      ++i;
    }
    RunFor(0.3);
    EXPECT_FLOAT_EQ(Model(c.model).localScale().x, c.rest) << c.model;
    // A burst lasts 0.3 s and its particles up to 0.4 s more, so the copy has had time to go. The
    // next row counts on this when it expects exactly one copy.
    RunFor(1);
    EXPECT_TRUE(Copies().empty()) << c.model;
  }
}

TEST_F(UpgradeEffectTest, RepeatedPressesLeaveNoCopiesBehind) {
  // Counts objects and not just active copies, so a finished burst that was merely switched off
  // would still fail the last comparison.
  const size_t objects = Scene::ObjectCount();
  for (int i = 0; i < 5; ++i) {
    UpgradeController::UpgradeAnt.Raise(UpgradeAntType::Queen, UpgradeType::Speed);
    // Three frames are 0.06 s, so the five presses fall within 0.3 s and their bursts and punches
    // overlap. The queen must still end at 3, not at a scale built up from punches cut short.
    RunFrames(3);
  }
  EXPECT_EQ(Copies().size(), 5u);
  RunFor(1.5);
  EXPECT_EQ(Scene::ObjectCount(), objects);
  EXPECT_FLOAT_EQ(Model("QueenModel").localScale().x, 3.0f);
}

}  // namespace
