// Particle systems simulated on the headless clock: bursts, life, stopping, children, and the
// stopped callback.

#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Scene.h"
#include "support/SceneFixture.h"

namespace {

using namespace platform;

// Sits on the same object as the particle system and counts the callbacks, so that a repeated one
// shows up as well as a missing one.
struct StopCounter : Component {
  int stopped = 0;
  void OnParticleSystemStopped() override { ++stopped; }
};

class ParticleSystemTest : public testing_support::SceneTest {
 protected:
  // A burst system that waits for Play (configured while its object is inactive, so playing on
  // awake does not start it).
  ParticleSystem* Burst(GameObject& o, int32_t count, float lifetime) {
    // The object's own state is put back at the end, so a caller that passes an inactive object
    // gets it back inactive.
    const bool active = o.activeSelf();
    o.SetActive(false);
    auto* ps = o.AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    // Emission is over after 0.1 s, sooner than the longer lifetimes used below, which lets a test
    // tell the end of emission from the death of the last particle.
    ps->main.duration = 0.1f;
    ps->main.startLifetime = lifetime;
    ps->main.startColor = Color::yellow();
    // One burst at time 0 releases the whole count in the first simulated frame.
    ps->bursts = {{0, count}};
    ps->randomSeed = 3;
    o.SetActive(active);
    return ps;
  }
};

TEST_F(ParticleSystemTest, ABurstLivesItsLifetimeThenStopsAndCallsBackOnce) {
  GameObject& o = Scene::CreateObject("Cut grass");
  ParticleSystem* ps = Burst(o, 12, 0.5f);
  auto* counter = o.AddComponent<StopCounter>();
  EXPECT_FALSE(ps->IsAlive());

  ps->Play();
  RunFrames(1);
  EXPECT_EQ(ps->particleCount(), 12);
  EXPECT_TRUE(ps->IsAlive());
  EXPECT_EQ(ps->particles()[0].color, Color::yellow());
  EXPECT_EQ(RenderSystem::lastFrameStats().particleDrawCalls, 1);

  // About 0.42 s have passed here and about 0.62 s after the next run, either side of the 0.5 s
  // lifetime. The callback waits for the last particle, not for the 0.1 s duration.
  RunFor(0.4);
  EXPECT_TRUE(ps->IsAlive());
  EXPECT_EQ(counter->stopped, 0);
  RunFor(0.2);
  EXPECT_FALSE(ps->IsAlive());
  EXPECT_TRUE(ps->isStopped());
  EXPECT_EQ(counter->stopped, 1);
  RunFrames(10);
  EXPECT_EQ(counter->stopped, 1);

  // Played again after it stopped (a recycled effect), it starts afresh.
  ps->main.startColor = Color::red();
  ps->Play();
  RunFrames(1);
  EXPECT_EQ(ps->particleCount(), 12);
  EXPECT_EQ(ps->particles()[0].color, Color::red());
  RunFor(1);
  EXPECT_EQ(counter->stopped, 2);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndChildrenCountTowardsAlive) {
  GameObject& parent = Scene::CreateObject("Confetti");
  ParticleSystem* ps = Burst(parent, 0, 0.3f);
  // Without looping, emission would end after 0.1 s and nothing would be left to count at 1 s. The
  // burst count is 0, so the rate is the only source.
  ps->main.loop = true;
  ps->main.startLifetime = 0.3f;
  ps->rateOverTime = 100;
  GameObject& child = Scene::CreateObject("Sparks", &parent.transform());
  ParticleSystem* sparks = Burst(child, 5, 2.0f);

  ps->Play();  // plays the child too
  RunFor(1);
  EXPECT_TRUE(sparks->IsAlive());
  // In a steady state the count is rate times lifetime: 100 × 0.3 = 30. The tolerance covers
  // particles born or dying around a frame's edge.
  EXPECT_NEAR(ps->particleCount(), 30, 3);  // the rate over a 0.3 s lifetime
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  // Half a second outlasts the 0.3 s of particles emitted just before the stop, while the child's
  // sparks are only about 1.5 s into their 2 s.
  RunFor(0.5);
  EXPECT_EQ(ps->particleCount(), 0);
  // Passing false asks about this system alone; the default also counts the systems below it.
  EXPECT_FALSE(ps->IsAlive(false));
  EXPECT_TRUE(ps->IsAlive());  // the child's sparks still live
  RunFor(2);
  EXPECT_FALSE(ps->IsAlive());

  ps->Play();
  RunFrames(1);
  ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_EQ(sparks->particleCount(), 0);
}

TEST_F(ParticleSystemTest, StopActionsDisableOrDestroyTheObject) {
  GameObject& a = Scene::CreateObject("A");
  Burst(a, 1, 0.1f)->main.stopAction = ParticleSystemStopAction::Disable;
  GameObject& b = Scene::CreateObject("B");
  Burst(b, 1, 0.1f)->main.stopAction = ParticleSystemStopAction::Destroy;
  // Once the object is destroyed the plain reference b may no longer be used, so the check goes
  // through a Ref, which can still be asked.
  Ref<GameObject> refB(&b);
  a.GetComponent<ParticleSystem>()->Play();
  b.GetComponent<ParticleSystem>()->Play();
  RunFor(0.5);
  EXPECT_FALSE(a.activeSelf());
  EXPECT_TRUE(refB.Empty());
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWhenTheObjectIsActivated) {
  GameObject& pool = Scene::CreateObject("Pool");
  pool.SetActive(false);
  GameObject& fx = Scene::CreateObject("Fx", &pool.transform());
  auto* ps = fx.AddComponent<ParticleSystem>();
  // playOnAwake is left at its default here. The parent is inactive when the component is added,
  // so the start is put off until the pool is activated.
  ps->bursts = {{0, 4}};
  RunFrames(2);
  EXPECT_EQ(ps->particleCount(), 0);
  pool.SetActive(true);
  RunFrames(1);
  EXPECT_EQ(ps->particleCount(), 4);
  pool.SetActive(false);  // deactivating clears it
  EXPECT_EQ(ps->particleCount(), 0);
}

}  // namespace
