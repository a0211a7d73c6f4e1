/*
 * Casts rays against a fixed row of shapes and checks which collider answers, where, and with what
 * normal. RaycastTest builds the row; the table test runs one ray per case against a newly built
 * row, and the other tests change the scene between rays. Those changes are mostly queried without
 * a step, so the queries themselves have to pick up moved transforms, new parents and new sizes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using platform::BoxCollider;
using platform::LayerMask;
using platform::Physics;
using platform::QueryTriggerInteraction;
using platform::RaycastHit;
using platform::Scene;
using platform::Vector3;

// A ground slab (top at y = 0), a trigger cell standing on it at x = 2, a wall at x = 4, and a
// sphere and a capsule further along.
class RaycastTest : public PhysicsTest {
 protected:
  // Along x the near faces are at 1.5 for the cell and 3.75 for the wall, and the ball begins at
  // 6.5. The expected distances further down follow from these numbers, so moving a shape here
  // breaks them.
  void SetUp() override {
    PhysicsTest::SetUp();
    Box("Ground", {0, -0.5f, 0}, {40, 1, 40}, false, kGround);
    Box("Cell", {2, 0.5f, 0}, {1, 1, 1}, true, kCell);
    Box("Wall", {4, 1, 0}, {0.5f, 2, 4}, false, 0);
    platform::GameObject& ball = Object("Ball", {7, 1, 0});
    ball.AddComponent<platform::SphereCollider>()->radius = 0.5f;
    platform::GameObject& pill = Object("Pill", {10, 1, 0});
    auto* capsule = pill.AddComponent<platform::CapsuleCollider>();
    capsule->radius = 0.25f;
    // Includes the round ends: the pill reaches from z = -1 to 1, and its straight part from -0.75
    // to 0.75.
    capsule->height = 2;
    capsule->direction = 2;  // along Z
  }
};

struct RayCase {
  const char* name;
  Vector3 origin, direction;
  float maxDistance;
  int32_t mask;
  QueryTriggerInteraction triggers;
  const char* expectedName;  // null: no hit
  float expectedDistance;
  Vector3 expectedNormal;
};

// A subclass of its own, so that the parameter applies to the table and the plain tests below can
// use RaycastTest without one.
class RayTableTest : public RaycastTest, public testing::WithParamInterface<RayCase> {};

constexpr float kInf = Physics::Infinity;
constexpr int32_t kAll = Physics::AllLayers;
// Leaves the choice to the global switch, which is on at the start, as the first row of the table
// shows.
constexpr auto kUse = QueryTriggerInteraction::UseGlobal;
constexpr auto kIgnore = QueryTriggerInteraction::Ignore;

TEST_P(RayTableTest, HitsTheExpectedCollider) {
  const RayCase& c = GetParam();
  RaycastHit hit;
  bool any = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.triggers);
  // For a miss the expected distance and normal mean nothing, so the test ends here. If something
  // was hit after all, its name goes into the message.
  if (!c.expectedName) {
    EXPECT_FALSE(any) << "hit " << (hit.collider ? hit.collider->gameObject().name() : "");
    return;
  }
  ASSERT_TRUE(any);
  // Has to stop the test when null, as the next line goes through the collider.
  ASSERT_TRUE(hit.collider);
  EXPECT_EQ(hit.collider->gameObject().name(), c.expectedName);
  EXPECT_NEAR(hit.distance, c.expectedDistance, 1e-4f);
  // Distances are in world units whatever the length of the direction, hence normalized. From y =
  // 5 with direction (0, -10, 0) the cell's top at 1 is 4 away, not 0.4.
  Vector3 expectedPoint = c.origin + c.direction.normalized() * c.expectedDistance;
  EXPECT_NEAR((hit.point - expectedPoint).magnitude(), 0, 1e-4f);
  EXPECT_NEAR((hit.normal - c.expectedNormal).magnitude(), 0, 1e-4f);
}

// From (0, 0.5, 0) along x the cell is 1.5 away, so a limit of 1.4 falls short, and with the cell
// ignored or masked out the wall follows at 3.75. A ray that starts inside the cell passes it and
// finds the ground. The capsule is met on its side at 1 + 0.25 = 1.25, which is 1.75 below the
// start, and on its cap at z = 1. A zero direction is a plain miss. The names become test names,
// so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Rays, RayTableTest,
    testing::Values(
        RayCase{"CellRayHitsTriggerByDefault", {0, 0.5f, 0}, {1, 0, 0}, 10, kAll, kUse, "Cell", 1.5f, {-1, 0, 0}},
        RayCase{"IgnoringTriggersReachesTheWall", {0, 0.5f, 0}, {1, 0, 0}, 10, kAll, kIgnore, "Wall", 3.75f, {-1, 0, 0}},
        RayCase{"MaskSkipsTheCellLayer", {0, 0.5f, 0}, {1, 0, 0}, 10, ~(1 << 10), kUse, "Wall", 3.75f, {-1, 0, 0}},
        RayCase{"TooShort", {0, 0.5f, 0}, {1, 0, 0}, 1.4f, kAll, kUse, nullptr, 0, {}},
        RayCase{"GroundRayFromAbove", {0, 0.5f, 0}, {0, -1, 0}, 5, 1 << 9, kIgnore, "Ground", 0.5f, {0, 1, 0}},
        RayCase{"UnboundedDownFarAbove", {-3, 500, 3}, {0, -1, 0}, kInf, kAll, kUse, "Ground", 500, {0, 1, 0}},
        RayCase{"StartingInsideSkipsThatShape", {2, 0.5f, 0}, {0, -1, 0}, 5, kAll, kUse, "Ground", 0.5f, {0, 1, 0}},
        RayCase{"UnnormalisedDirection", {2, 5, 0}, {0, -10, 0}, kInf, kAll, kUse, "Cell", 4, {0, 1, 0}},
        RayCase{"Sphere", {7, 1, -3}, {0, 0, 1}, kInf, kAll, kUse, "Ball", 2.5f, {0, 0, -1}},
        RayCase{"CapsuleCylinderSide", {10, 3, 0.5f}, {0, -1, 0}, kInf, kAll, kUse, "Pill", 1.75f, {0, 1, 0}},
        RayCase{"CapsuleCap", {10, 1, 5}, {0, 0, -1}, kInf, kAll, kUse, "Pill", 4, {0, 0, 1}},
        RayCase{"PointingAwayMisses", {0, 0.5f, 0}, {0, 1, 0}, kInf, kAll, kUse, nullptr, 0, {}},
        RayCase{"ZeroDirectionMisses", {0, 0.5f, 0}, {0, 0, 0}, kInf, kAll, kUse, nullptr, 0, {}}),
    [](const testing::TestParamInfo<RayCase>& info) { return std::string(info.param.name); });

TEST_F(RaycastTest, GlobalSwitchDecidesForUseGlobal) {
  Physics::SetQueriesHitTriggers(false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {1, 0, 0}, hit, 10));
  EXPECT_EQ(hit.collider->gameObject().name(), "Wall");
  // Collide given by the caller outranks the global switch, which is still off here.
  ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {1, 0, 0}, hit, 10, kAll, QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider->gameObject().name(), "Cell");
}

TEST_F(RaycastTest, RaycastAllIsSortedByDistance) {
  // At y = 0.9 the ray stays below the cell's top at 1 and above the pill's underside at 0.75, so
  // it crosses all four shapes. They are met after about 2.5, 4.75, 7.51 and 10.77 units; the
  // ground lies parallel below and is missed.
  auto hits = Physics::RaycastAll({-1, 0.9f, 0}, {1, 0, 0}, kInf, kAll);
  std::vector<std::string> names;
  for (auto& h : hits) names.push_back(h.collider->gameObject().name());
  EXPECT_EQ(names, (std::vector<std::string>{"Cell", "Wall", "Ball", "Pill"}));
  for (size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);
}

TEST_F(RaycastTest, QueriesSeeTransformAndShapeWritesAtOnce) {
  platform::GameObject* cell = Scene::Find("Cell");
  // No step runs in this test. The box now reaches up to 3 + 0.5 = 3.5, then with a height of 3 to
  // 4.5, and once inactive it lets the ray through to the ground.
  cell->transform().SetPosition({0, 3, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Cell");
  EXPECT_NEAR(hit.point.y, 3.5f, 1e-5f);
  cell->GetComponent<BoxCollider>()->size = {1, 3, 1};
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 4.5f, 1e-5f);
  cell->SetActive(false);
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
}

// Rays between steps re-sync only what moved: after each write the ray finds the collider at its
// new place and nothing at the old one, whether the write moved its own object, a parent of it,
// took it to another parent, or resized it; and rays with nothing moved keep seeing it.
TEST_F(RaycastTest, RaysBetweenStepsFollowEveryMove) {
  RunFrames(1);  // everything synced by a step first
  platform::GameObject& rig = Scene::CreateObject("Rig");
  rig.transform().SetPosition({30, 0, 0});
  platform::GameObject& holder = Scene::CreateObject("Holder");
  holder.transform().SetPosition({30, 0, 10});
  platform::GameObject& blade = Object("Blade", {0, 0, 0}, kCell, &rig.transform());
  // Replaces the world position passed to Object: under the rig at x = 30 the blade is now at (30,
  // 1, 0), well beyond the ground's edge at 20.
  blade.transform().SetLocalPosition({0, 1, 0});
  auto* box = blade.AddComponent<BoxCollider>();
  box->isTrigger = true;

  // Drops a ray from ten units above the place. The mask leaves out other layers, and the name is
  // compared because the fixture's cell shares this one.
  auto hitsAt = [](Vector3 at) {
    RaycastHit hit;
    return Physics::Raycast(at + Vector3(0, 10, 0), {0, -1, 0}, hit, kInf, 1 << kCell) &&
           hit.collider->gameObject().name() == "Blade";
  };
  struct Move {
    const char* what;
    std::function<void()> write;
    Vector3 now, before;
  };
  // The rows build on each other and must keep their order. With the blade 2 to the side, the rig
  // at 40 puts it at 42, and half a turn at 40 - 2 = 38. Passing false to SetParent keeps the
  // local offset, so under the holder at 30 it is at 32, then at 52 once the holder is at 50. The
  // shifted centre adds 3, giving 55.
  const Move moves[] = {
      {"its own object", [&] { blade.transform().SetLocalPosition({2, 1, 0}); }, {32, 0, 0}, {30, 0, 0}},
      {"the parent", [&] { rig.transform().SetPosition({40, 0, 0}); }, {42, 0, 0}, {32, 0, 0}},
      {"the parent's turn", [&] { rig.transform().SetRotation(platform::Quaternion::Euler(0, 180, 0)); },
       {38, 0, 0}, {42, 0, 0}},
      {"another parent", [&] { blade.transform().SetParent(&holder.transform(), false); }, {32, 0, 10}, {38, 0, 0}},
      {"the new parent", [&] { holder.transform().SetPosition({50, 0, 10}); }, {52, 0, 10}, {32, 0, 10}},
      {"a shape change", [&] { box->center = {3, 0, 0}; }, {55, 0, 10}, {52, 0, 10}},
  };
  ASSERT_TRUE(hitsAt({30, 0, 0}));
  for (const Move& m : moves) {
    m.write();
    EXPECT_TRUE(hitsAt(m.now)) << m.what;
    EXPECT_FALSE(hitsAt(m.before)) << m.what;
    // A second ray with nothing written in between: finding the blade once must not make it drop
    // out of later queries.
    EXPECT_TRUE(hitsAt(m.now)) << m.what << ", again with nothing moved";
  }
}

TEST_F(RaycastTest, ScaledAndRotatedParentsMoveTheShape) {
  platform::GameObject& root = Scene::CreateObject("Root");
  root.transform().SetPositionAndRotation({20, 0, 0}, platform::Quaternion::Euler(0, 90, 0));
  root.transform().SetLocalScale({2, 2, 2});
  platform::GameObject& child = Object("Child", {0, 0, 0}, 0, &root.transform());
  child.transform().SetLocalPosition({0, 1, 1});  // world (22, 2, 0) after the parent's turn and scale
  child.AddComponent<BoxCollider>()->size = {1, 1, 1};
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({22, 10, 0}, {0, -1, 0}, hit, kInf, kAll));
  EXPECT_EQ(hit.collider->gameObject().name(), "Child");
  // The parent's scale doubles the 1-unit box, so it reaches 1 above its centre at y = 2 and the
  // ray stops at 3.
  EXPECT_NEAR(hit.point.y, 3, 1e-4f);
}

TEST_F(RaycastTest, LayerMaskFromNames) {
  // An unknown name adds no bit and does not spoil the mask: 512 + 1024 = 1536.
  EXPECT_EQ(LayerMask::GetMask({"Ground", "Cell", "NoSuchLayer"}), (1 << 9) | (1 << 10));
  EXPECT_EQ(LayerMask::NameToLayer("Ant"), 8);
  // Check for -1 before shifting by the result, since a shift by a negative number is undefined in
  // C++.
  EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
}

}  // namespace
}  // namespace physics_test
