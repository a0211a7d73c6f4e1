// Fences and small props: an ant's first touch records the fence, knocks and throws the upper
// body; later touches and other layers change nothing; the controller shows the fences only
// with the remote switch and restores broken ones without their upper body and without a
// second knock; a fence destroyed mid-throw stops the throw; a stopped pooled particle goes
// back to its pool; the ladybug's switches reach its animator.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/pool/TolvObjectPoolManager.h"
#include "game/GameContent.h"
#include "game/config/GameConfig.h"
#include "game/economy/SoundController.h"
#include "game/flow/GameController.h"
#include "game/flow/GameLayers.h"
#include "game/state/PlayerData.h"
#include "game/state/PlayerStats.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneFile.h"
#include "platform/tween/Tween.h"
#include "support/SceneFixture.h"
#include "world/props/BreakableFenceBehaviour.h"
#include "world/props/FenceController.h"
#include "world/props/LadybugBehaviour.h"
#include "world/props/RecycleParticleBehaviour.h"

namespace {

using CpiTemplate::Game::Scripts::Behaviours::FenceController;
using CpiTemplate::Game::Scripts::Behaviours::RecycleParticleBehaviour;
using CpiTemplate::Game::Scripts::Behaviours::Fence::BreakableFenceBehaviour;
using Game::Scripts::Controllers::GameController;
using Game::Scripts::Models::GameConfig;
using Game::Scripts::Models::PlayerData;

// Each test builds its fences by hand and calls the trigger handler directly, so no physics step
// or real collision is involved. Results are read from three places: the saved broken-fence ids,
// the audio journal and the upper body's object.
class FenceTest : public testing_support::SceneTest {
 protected:
  // Saved data, config and controller statics outlive a scene, so they are reset before anything
  // is built on them; the config reset also has to precede the SoundEnabled write. A failed ASSERT
  // here ends SetUp, and gtest then skips the test body but still runs TearDown.
  void SetUp() override {
    SceneTest::SetUp();
    PlayerData::ResetForTests();
    GameConfig::Reset();
    GameController::ResetStatics();
    Plugins::TolvStats::PlayerStats::Initialize(PlayerData::Stats());
    // The knock is heard with both sound switches on.
    GameConfig::Instance().SoundEnabled.Value = true;
    Game::RegisterContent();
    ASSERT_TRUE(Game::Scripts::Controllers::GameLayers::Load());
    // The sound controller comes from scene text so that its `_fenceHitSound` ref resolves to the
    // child with id "fence". That child's clip name, FenceHit, is the string Knocks() looks for.
    platform::SceneLoadResult sounds = platform::SceneFile::LoadSceneText(R"({"objects": [{
      "name": "SoundController",
      "components": [{"type": "SoundController", "fields": {"_fenceHitSound": {"ref": "fence"}}}],
      "children": [{"id": "fence", "name": "FenceHitSound", "components": [
        {"type": "AudioSource", "fields": {"Clip": "FenceHit", "Volume": 1.0}}]}]}]})",
                                                                          "sound scene");
    ASSERT_TRUE(sounds.ok) << sounds.error;
    auto* controller = sounds.roots.at(0)->GetComponent<CpiTemplate::Game::Scripts::Controllers::SoundController>();
    platform::Scene::CreateObject("GameController").AddComponent<GameController>()->SoundController = controller;
    ant = AntCollider("Ant");
    RunFrames(1);
    PlayerData::SetSoundEnabled(true);
    // Drops whatever setup may have played, so that Knocks() starts at 0 in each test.
    platform::AudioDevice::ClearJournal();
  }
  // The scene goes first, while the player data and config its objects may use are still in place;
  // the shared state is cleared afterwards for the next test.
  void TearDown() override {
    SceneTest::TearDown();
    PlayerData::ResetForTests();
    GameConfig::Reset();
    GameController::ResetStatics();
  }
  // The layer is the caller's choice despite the name: "Ant" gives a body that breaks fences,
  // "Ground" one that must not.
  static platform::Collider* AntCollider(const char* layer) {
    platform::GameObject& o = platform::Scene::CreateObject(std::string(layer) + "Body");
    o.SetLayer(platform::Scene::LayerFromName(layer));
    return o.AddComponent<platform::BoxCollider>();
  }
  // Builds a fence whose upper body rests at (0, 1, 0) and is thrown to (3, 0, 0). Both the body
  // and the landing point are separate root objects, not children of the fence, so the body can
  // outlive a fence destroyed mid-throw.
  BreakableFenceBehaviour* Fence(int32_t index, platform::Transform* parent = nullptr) {
    platform::GameObject& o = platform::Scene::CreateObject("Fence", parent);
    // Kept inactive until the fields are filled in, so that activation sees the finished fence
    // rather than one without index, body or landing point.
    o.SetActive(false);
    auto* fence = o.AddComponent<BreakableFenceBehaviour>();
    fence->Index = index;
    platform::GameObject& body = platform::Scene::CreateObject("UpperBody");
    body.transform().SetPosition({0, 1, 0});
    fence->_upperBody = &body;
    platform::GameObject& landing = platform::Scene::CreateObject("JumpPoint");
    landing.transform().SetPosition({3, 0, 0});
    fence->_jumpPoints.push_back(&landing.transform());
    o.SetActive(true);
    return fence;
  }
  // Counts since the last ClearJournal(), by clip name, so other sounds don't disturb the number.
  static size_t Knocks() {
    size_t n = 0;
    for (const auto& e : platform::AudioDevice::journal())
      if (e.clip == "FenceHit") ++n;
    return n;
  }
  // Copies the saved ids into a plain vector, so that one comparison checks values, order and
  // duplicates together.
  static std::vector<int32_t> Broken() {
    std::vector<int32_t> out;
    for (int32_t i : PlayerData::BrokenFenceIds()) out.push_back(i);
    return out;
  }

  // Owned by the scene; the pointer is good only until TearDown.
  platform::Collider* ant = nullptr;
};

TEST_F(FenceTest, OnlyTheFirstAntTouchRecordsKnocksAndThrowsTheUpperBody) {
  BreakableFenceBehaviour* fence = Fence(4);
  // A Ref rather than a raw pointer, because the body is destroyed on landing and the test must be
  // able to see it become null.
  platform::Ref<platform::GameObject> body = fence->_upperBody;
  fence->OnTriggerEnter(*AntCollider("Ground"));
  EXPECT_TRUE(Broken().empty()) << "not an ant";
  EXPECT_EQ(Knocks(), 0u);
  EXPECT_FALSE(fence->IsKnockedOver());

  fence->OnTriggerEnter(*ant);
  EXPECT_EQ(Broken(), std::vector<int32_t>{4});
  EXPECT_EQ(Knocks(), 1u);
  EXPECT_TRUE(fence->IsKnockedOver());
  // A new collider, not `ant` again: the fence has to ignore any later touch, not just a repeat by
  // the same body.
  fence->OnTriggerEnter(*AntCollider("Ant"));
  EXPECT_EQ(Broken(), std::vector<int32_t>{4}) << "a second ant adds nothing";
  EXPECT_EQ(Knocks(), 1u);

  // The throw is an arc: a straight line from height 1 to 0 would be at 0.5 half-way, so a height
  // above 1 proves the rise. The checks fall at 0.5, 0.95 and 1.05 seconds, which pins the landing
  // between the last two.
  RunFor(0.5);
  ASSERT_TRUE(body.Get());
  EXPECT_GT(body->transform().position().y, 1.0f) << "in the air half-way";
  RunFor(0.45);
  ASSERT_TRUE(body.Get());
  EXPECT_NE(body->transform().rotation(), platform::Quaternion::identity()) << "turned on the way";
  RunFor(0.1);
  EXPECT_FALSE(body.Get()) << "destroyed when it lands";
}

TEST_F(FenceTest, AClosedFenceIsLeftOutOfTheLevel) {
  platform::GameObject& o = platform::Scene::CreateObject("Fence");
  o.SetActive(false);
  // Must be set before activation, since that is when the fence reads it and switches itself off;
  // no frame is run before the check.
  o.AddComponent<BreakableFenceBehaviour>()->IsClosed = true;
  o.SetActive(true);
  EXPECT_FALSE(o.activeSelf());
}

TEST_F(FenceTest, TheRemoteSwitchShowsTheFencesAndBrokenOnesStayBrokenWithoutASecondKnock) {
  for (bool enabled : {false, true}) {
    // The first pass leaves the game started, so the second needs the statics reset to go through
    // the wait for the start again.
    GameController::ResetStatics();
    PlayerData::BrokenFenceIds().Clear();
    // Id 2 is already broken, so of the two fences below, index 1 stands and index 2 is restored.
    PlayerData::BrokenFenceIds().Add(2);
    GameConfig::Instance().FenceEnabled.Value = enabled;
    platform::GameObject& root = platform::Scene::CreateObject("Fences");
    auto* controller = root.AddComponent<FenceController>();
    BreakableFenceBehaviour* standing = Fence(1, &root.transform());
    BreakableFenceBehaviour* restored = Fence(2, &root.transform());
    controller->_breakableFenceBehaviours = {standing, restored};
    RunFrames(1);
    EXPECT_TRUE(root.activeSelf()) << "waits for the game to start";
    // The controller reacts within this call, as the checks follow without a frame. The upper
    // bodies are checked under both switch values because restoring doesn't depend on the fences
    // being shown.
    GameController::SetIsInitialized(true);
    EXPECT_EQ(root.activeSelf(), enabled);
    EXPECT_FALSE(restored->_upperBody->activeSelf()) << enabled;
    EXPECT_TRUE(standing->_upperBody->activeSelf()) << enabled;

    platform::AudioDevice::ClearJournal();
    restored->OnTriggerEnter(*ant);
    EXPECT_EQ(Broken(), std::vector<int32_t>{2}) << "no second entry for a restored fence";
    EXPECT_EQ(Knocks(), 0u);
    // Takes the controller and both fences along as its children; the frame lets the destruction
    // finish before the next pass builds its own.
    platform::Scene::Destroy(&root);
    RunFrames(1);
  }
}

TEST_F(FenceTest, AFenceDestroyedMidThrowStopsTheThrow) {
  BreakableFenceBehaviour* fence = Fence(0);
  platform::Ref<platform::GameObject> body = fence->_upperBody;
  fence->OnTriggerEnter(*ant);
  // Well inside the throw of about one second, so the body is still in the air when its fence
  // goes.
  RunFor(0.3);
  platform::Scene::Destroy(&fence->gameObject());
  RunFrames(1);
  ASSERT_TRUE(body.Get());
  EXPECT_FALSE(platform::Tweens::IsTweening(body->transform()));
  // Taken once the tween has stopped. The landing point is at x = 3, so a throw still running
  // would change x during the next second, and that second is long enough for it to have landed.
  const platform::Vector3 at = body->transform().position();
  RunFor(1);
  ASSERT_TRUE(body.Get()) << "the landing never comes";
  EXPECT_EQ(body->transform().position().x, at.x);
}

TEST_F(FenceTest, AStoppedPooledParticleGoesBackToItsPool) {
  namespace pool = GrynToolbox::Packages::TolvObjectPool;
  platform::GameObject& prefab = platform::Scene::CreateTemplate("Burst");
  auto* particles = prefab.AddComponent<platform::ParticleSystem>();
  particles->main.duration = 0.2f;
  // A looping system would never stop by itself. With 0.2 s of emission and 0.1 s of particle life
  // it is over after about 0.3 s, well within the one second run below.
  particles->main.loop = false;
  particles->main.startLifetime = 0.1f;
  // Without the callback action the system would end silently and RecycleParticleBehaviour would
  // not hear of the stop.
  particles->main.stopAction = platform::ParticleSystemStopAction::Callback;
  prefab.AddComponent<RecycleParticleBehaviour>();
  platform::GameObject* copy = pool::TolvObjectPoolManager::Spawn(&prefab);
  ASSERT_NE(copy, nullptr);
  ASSERT_TRUE(copy->activeSelf());
  copy->GetComponent<platform::ParticleSystem>()->Play();
  EXPECT_TRUE(pool::TolvObjectPoolManager::IsSpawned(copy));
  RunFor(1);
  EXPECT_FALSE(pool::TolvObjectPoolManager::IsSpawned(copy));
  EXPECT_EQ(pool::TolvObjectPoolManager::Spawn(&prefab), copy) << "the next spawn reuses it";
}

TEST_F(FenceTest, TheLadybugSwitchesSetItsAnimatorParameters) {
  using CpiTemplate::Game::Scripts::Behaviours::Ladybug::LadybugAnimationBehaviour;
  platform::GameObject& bug = platform::Scene::CreateObject("Ladybug");
  auto* animator = bug.AddComponent<platform::Animator>();
  auto controller = std::make_shared<platform::AnimatorController>();
  // The animator can only hold parameters its controller declares, so the three names must match
  // those the behaviour sets.
  for (const char* name : {"Attack", "Damaged", "Dead"}) controller->parameters.push_back({name});
  animator->SetController(controller);
  auto* anim = bug.AddComponent<LadybugAnimationBehaviour>();
  anim->_animator = animator;
  anim->ToggleAttack(true);
  anim->ToggleDead(true);
  // Dead goes on and off again while Attack stays on and Damaged untouched, which shows that a
  // switch can be cleared and that none of them affects another.
  anim->ToggleDead(false);
  EXPECT_TRUE(animator->GetBool("Attack"));
  EXPECT_FALSE(animator->GetBool("Damaged"));
  EXPECT_FALSE(animator->GetBool("Dead"));
  anim->ToggleDamaged(true);
  EXPECT_TRUE(animator->GetBool("Damaged"));
}

}  // namespace
