/*
 * Runs rigid bodies through the stepped simulation: thrown, landing, sleeping, turned kinematic,
 * moved by hand or losing their support. The fixture lays a ground slab whose top is at y = 0, so
 * a 0.2-unit box at rest has its centre at 0.1, the height many checks expect. Throw supplies the
 * usual moving body, and the contact log from the shared fixture tells how often things touched.
 * Tests change state, run frames, then compare poses, so a change takes part in the simulation
 * from the next step on.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsFixture.h"
#include "platform/core/Log.h"

namespace physics_test {
namespace {

using platform::BoxCollider;
using platform::ForceMode;
using platform::Physics;
using platform::QueryTriggerInteraction;
using platform::Rigidbody;
using platform::Scene;
using platform::Vector3;

class BodiesTest : public PhysicsTest {
 protected:
  // The base set-up goes first: it names the layers and clears the log that the ground's callbacks
  // write to.
  void SetUp() override {
    PhysicsTest::SetUp();
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20}, false, kGround);
  }
  // A 0.2-unit box with a body, thrown upwards and sideways by a force over one step.
  Rigidbody* Throw(Vector3 at = {0, 1, 0}) {
    BoxCollider* box = Box("Piece", at, {0.2f, 0.2f, 0.2f}, false, 0);
    auto* rb = box->gameObject().AddComponent<Rigidbody>();
    // The force acts 0.05 to the side of the centre, so the box also spins and does not simply fly
    // straight. The point is in world space, hence the added start position.
    rb->AddForceAtPosition({10, 100, -5}, at + Vector3(0.05f, 0, 0));
    return rb;
  }
};

TEST_F(BodiesTest, ThrownBodyRisesFallsLandsAndRests) {
  Rigidbody* rb = Throw();
  platform::Transform& t = rb->transform();
  float highest = 0;
  // Checked frame by frame because the peak lies somewhere in the flight; a single look at the end
  // would miss it.
  for (int i = 0; i < 50; ++i) {
    RunFrames(1);
    highest = std::max(highest, t.position().y);
  }
  EXPECT_GT(highest, 1.05f) << "the force lifted it";
  RunFor(4);
  EXPECT_NEAR(t.position().y, 0.1f, 0.01f) << "resting on the ground";
  // Sideways drift has to follow the signs of the force, +10 on x and -5 on z.
  EXPECT_GT(t.position().x, 0.05f);
  EXPECT_LT(t.position().z, -0.02f);
  EXPECT_LT(rb->velocity().magnitude(), 0.05f);
  EXPECT_TRUE(rb->IsSleeping());
  // Nothing clears the log during this test, so the count covers the whole flight. A bounce would
  // part the two and log a second hit.
  EXPECT_EQ(std::count(Log().begin(), Log().end(), "Piece>hit:Ground"), 1) << "one collision enter, no bounce";
  EXPECT_EQ(std::count(Log().begin(), Log().end(), "Ground>hit:Piece"), 1);
  // Resting: the pose no longer changes.
  Vector3 before = t.position();
  RunFor(1);
  // Exact equality is intended: a sleeping body must not creep, not even by a rounding error.
  EXPECT_EQ(t.position(), before);
}

TEST_F(BodiesTest, LandedBodyTurnsIntoKinematicTriggerThatACollectorPicksUp) {
  Rigidbody* rb = Throw();
  RunFor(3);
  BoxCollider* box = rb->GetComponent<BoxCollider>();
  rb->isKinematic = true;
  rb->useGravity = false;
  box->isTrigger = true;
  // The ray starts in the middle of the piece, but the mask lets just the ground layer count, so
  // the piece cannot answer for it.
  EXPECT_TRUE(Physics::Raycast(rb->transform().position(), {0, -1, 0}, 2, 1 << kGround));
  Vector3 rest = rb->transform().position();
  // Waits five units away, so the overlap begins with the move below and its enter falls into the
  // step that is checked.
  BoxCollider* collector = Box("Collector", {5, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, true, kAnt);
  RunFor(1);
  EXPECT_EQ(rb->transform().position(), rest) << "kinematic: no longer simulated";
  collector->transform().SetPosition(rest);
  auto events = Step();
  // Looks for single entries instead of comparing the list: at the resting height of 0.1 the
  // 0.5-unit collector reaches down to about -0.15, into the ground, which may add entries of its
  // own.
  EXPECT_NE(std::find(events.begin(), events.end(), "Collector>enter:Piece"), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), "Piece>enter:Collector"), events.end());
}

TEST_F(BodiesTest, KinematicAndGravityFreeBodiesStayUntilChanged) {
  BoxCollider* a = Box("A", {0, 2, 0}, {0.2f, 0.2f, 0.2f}, false);
  auto* kinematic = a->gameObject().AddComponent<Rigidbody>();
  kinematic->isKinematic = true;
  kinematic->AddForce({0, 1000, 0});  // ignored on a kinematic body
  BoxCollider* b = Box("B", {2, 2, 0}, {0.2f, 0.2f, 0.2f}, false);
  auto* floating = b->gameObject().AddComponent<Rigidbody>();
  floating->useGravity = false;
  RunFor(1);
  EXPECT_EQ(a->transform().position(), Vector3(0, 2, 0));
  EXPECT_NEAR(b->transform().position().y, 2, 1e-5f);
  // The body has been hanging still until here, so the flag must take effect even on a body that
  // had nothing to do.
  floating->useGravity = true;
  RunFor(2);
  EXPECT_NEAR(b->transform().position().y, 0.1f, 0.01f);
}

TEST_F(BodiesTest, DestroyingTheBodyLeavesTheColliderWhereItIs) {
  Rigidbody* rb = Throw({0, 3, 0});
  RunFrames(10);
  // Destroys the component and not its object; rb must not be used from here on, which is why the
  // piece is looked up by name below.
  Scene::Destroy(rb);
  RunFrames(1);
  // Read after the frame that carries out the removal, so movement from that frame cannot spoil
  // the comparison.
  Vector3 at = Scene::Find("Piece")->transform().position();
  RunFor(1);
  EXPECT_EQ(Scene::Find("Piece")->transform().position(), at);
  platform::RaycastHit hit;
  // The ray shows that the collider went along to the place where the body left it and is still
  // found by queries.
  ASSERT_TRUE(Physics::Raycast(at + Vector3(0, 5, 0), {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Piece");
}

// Deactivating an object whose body comes before its collider takes the body out first (its
// collider turns static for a moment) and then the collider: nothing of it may stay behind.
TEST_F(BodiesTest, ADeactivatedBodyLeavesNoObstacleBehind) {
  auto& object = Scene::CreateObject("Pooled");
  object.transform().SetPosition({0, 0.1f, 0});
  // Added ahead of the collider on purpose, as the order of the components is what this test is
  // about.
  object.AddComponent<Rigidbody>();
  auto* box = object.AddComponent<BoxCollider>();
  box->size = Vector3(0.2f, 0.2f, 0.2f);
  RunFor(0.5);
  object.SetActive(false);
  RunFrames(2);
  Rigidbody* falling = Throw({0, 1, 0});
  RunFor(3);
  // A box left behind would have its top at 0.2, and a body caught on it would lie with its centre
  // near 0.3 instead of 0.1.
  EXPECT_NEAR(falling->transform().position().y, 0.1f, 0.01f) << "on the ground, not on the deactivated box";
}

TEST_F(BodiesTest, WritingTheTransformMovesTheBodyAndImpulsesChangeVelocityAtOnce) {
  Rigidbody* rb = Throw({0, 0.1f, 0});
  RunFor(2);
  rb->transform().SetPosition({3, 2, 3});
  RunFrames(1);
  EXPECT_NEAR(rb->transform().position().x, 3, 1e-3f);
  // Leaves room for one frame of falling from y = 2; a body that ignored the written position
  // would still be near 0.1.
  EXPECT_GT(rb->transform().position().y, 1.9f);
  float z = rb->velocity().z;
  rb->AddForce({0, 0, 2}, ForceMode::VelocityChange);
  // Read without a step in between, so the change must show at once. VelocityChange leaves mass
  // out of it: the velocity grows by exactly the 2 that was passed.
  EXPECT_NEAR(rb->velocity().z, z + 2, 1e-5f);
}

TEST_F(BodiesTest, ResizedGroundCarriesTheBodyOnItsNewTop) {
  BoxCollider* box = Box("Piece", {0, 0.1f, 0}, {0.2f, 0.2f, 0.2f}, false, 0);
  auto* rb = box->gameObject().AddComponent<Rigidbody>();
  RunFor(0.5);  // touching the ground, still awake
  ASSERT_NEAR(rb->transform().position().y, 0.1f, 0.01f);
  auto* ground = Scene::Find("Ground")->GetComponent<BoxCollider>();
  ground->size = {20, 1.1f, 20};  // top now at 0.05
  RunFor(1);
  // The new top is -0.5 + 1.1 / 2 = 0.05, so the box, now 0.05 deep in the ground, has to be
  // pushed up to 0.05 + 0.1 = 0.15.
  EXPECT_NEAR(rb->transform().position().y, 0.15f, 0.01f);
}

TEST_F(BodiesTest, SimulationIsDeterministic) {
  // Two bodies start nearly above each other, so contacts between them can be part of what must
  // repeat. The result is their positions as six floats, in the order in which the scene lists the
  // bodies.
  auto run = [&] {
    Throw({0, 1, 0});
    Throw({0.05f, 1.5f, 0.02f});
    RunFor(2);
    std::vector<float> out;
    for (auto* rb : Scene::FindObjectsOfType<Rigidbody>()) {
      Vector3 p = rb->transform().position();
      out.insert(out.end(), {p.x, p.y, p.z});
    }
    return out;
  };
  std::vector<float> first = run();
  ResetWorld();
  // The reset took the ground from SetUp with it. It has to be back before the second run, in the
  // same place, or the bodies would meet a different world.
  Box("Ground", {0, -0.5f, 0}, {20, 1, 20}, false, kGround);
  // Compares the floats exactly, with no tolerance: the same start must give the same bits.
  EXPECT_EQ(run(), first);
}

TEST_F(BodiesTest, SettingsTextNamesLayersAndFillsTheMatrix) {
  EXPECT_TRUE(Physics::LoadSettingsText(
      R"({"layers": {"12": "RallyWorkerTrigger"}, "ignoreLayerCollisions": [["Ant", "RallyWorkerTrigger"]],
          "gravity": [0, -20, 0]})",
      "physics.json"));
  EXPECT_EQ(Scene::LayerFromName("RallyWorkerTrigger"), 12);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kAnt, 12));
  EXPECT_EQ(Physics::gravity(), Vector3(0, -20, 0));

  platform::LogCapture log;
  // Gravity is valid here but sits beside a refused layer number, so it shows whether a text is
  // applied in part. The next two texts fail on an unknown layer name and on broken JSON.
  EXPECT_FALSE(Physics::LoadSettingsText(R"({"layers": {"40": "Far"}, "gravity": [0, 0, 0]})", "bad.json"));
  EXPECT_FALSE(Physics::LoadSettingsText(R"({"ignoreLayerCollisions": [["Ant", "Nowhere"]]})", "bad.json"));
  EXPECT_FALSE(Physics::LoadSettingsText("{", "bad.json"));
  // One error for each refused text, carrying the file name that was passed in.
  EXPECT_EQ(log.Count(platform::LogChannel::Error), 3u);
  EXPECT_TRUE(log.Contains("bad.json"));
  EXPECT_EQ(Physics::gravity(), Vector3(0, -20, 0)) << "a refused text changes nothing";
}

// A solid box without a body that is switched off or destroyed stops holding bodies up, and a
// world torn down afterwards finds nothing of it left.
TEST_F(BodiesTest, RemovedStaticBoxNoLongerHoldsBodies) {
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy);
    // Its top is at 0.45 + 0.05 = 0.5, so the piece rests at 0.6 on it and at 0.1 once it has
    // gone.
    BoxCollider* floor = Box("Floor", {0, 0.45f, 0}, {4, 0.1f, 4}, false, kGround);
    BoxCollider* box = Box("Piece", {0, 1, 0}, {0.2f, 0.2f, 0.2f}, false, 0);
    auto* rb = box->gameObject().AddComponent<Rigidbody>();
    RunFor(1);
    EXPECT_NEAR(rb->transform().position().y, 0.6f, 0.01f) << "resting on the floor";
    if (destroy)
      Scene::Destroy(&floor->gameObject());
    else
      floor->SetEnabled(false);
    // A body asleep on the floor may not notice that its support is gone, so it is woken before
    // the fall is expected.
    rb->WakeUp();
    RunFor(1);
    EXPECT_NEAR(rb->transform().position().y, 0.1f, 0.01f) << "down on the ground";
    Scene::Destroy(&box->gameObject());
    // In the other pass the floor object is already destroyed and its pointer must not be touched
    // again. Clearing both objects gives the next pass a bare ground.
    if (!destroy) Scene::Destroy(&floor->gameObject());
    RunFrames(1);
  }
  Scene::ResetAll();  // tears the world down
}

}  // namespace
}  // namespace physics_test
