/*
 * Checks navigation on a flat field split by a wall: building the mesh, finding the nearest point
 * on it, finding paths, and walking agents along them. The mesh is reached through static calls,
 * so the fixture builds it before a test body runs, and a test that builds or clears it changes
 * the ground under the agents already placed. Agent tests place an agent, give it a destination or
 * a path, run frames and then read the transform. Tests that need other ground describe it as
 * boxes, triangles or scene components.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"
#include "support/SceneFixture.h"

namespace {

using platform::NavMesh;
using platform::NavMeshAgent;
using platform::NavMeshBox;
using platform::NavMeshBuildInput;
using platform::NavMeshHit;
using platform::NavMeshPath;
using platform::NavMeshPathStatus;
using platform::Scene;
using platform::Vector3;

// A 20 x 20 field (top at y = 0) with a wall across the middle: x in [-0.5, 0.5], z in [-6, 6].
NavMeshBuildInput Field() {
  NavMeshBuildInput in;
  // The radius draws the mesh back from the edges: the field ends at x = 10, less 0.3 and a voxel,
  // which is why the sampling table expects about 9.6.
  in.settings.agentRadius = 0.3f;
  in.settings.agentHeight = 1.0f;
  // Boxes are given as centre and full size: -0.25 plus half of 0.5 puts the top at y = 0.
  in.groundBoxes.push_back({{0, -0.25f, 0}, {20, 0.5f, 20}, {}, 0});
  in.obstacles.push_back({{0, 1, 0}, {1, 2, 12}, {}, 0});
  return in;
}

// The margin widens the wall on all four sides and height is ignored. With 0.25 a point counts as
// inside while |x| < 0.75 and |z| < 6.25.
bool InsideWall(Vector3 p, float margin) { return std::fabs(p.x) < 0.5f + margin && std::fabs(p.z) < 6 + margin; }

class NavMeshTest : public testing_support::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // A failed build here is a fatal failure in SetUp, so the test body is not run without its
    // mesh.
    ASSERT_TRUE(NavMesh::Build(Field()));
  }
  // The position has to be set before the component is added, because the agent looks for the mesh
  // as soon as it is enabled and snaps to it from where the object stands.
  NavMeshAgent* Agent(Vector3 at) {
    platform::GameObject& o = Scene::CreateObject("Worker");
    o.transform().SetPosition(at);
    auto* agent = o.AddComponent<NavMeshAgent>();
    // Same radius as in the build settings, so the mesh edge is as far from the wall as this agent
    // needs.
    agent->radius = 0.3f;
    agent->speed = 3;
    return agent;
  }
};

// One row of the sampling table. Rows that expect a miss leave the expected point and tolerance
// empty, as they are not read.
struct SampleCase {
  const char* name;
  Vector3 source;
  float maxDistance;
  bool expectHit;
  Vector3 expected;  // checked when hit, within tolerance
  float tolerance;
};

class SampleTableTest : public NavMeshTest, public testing::WithParamInterface<SampleCase> {};

// The reach decides the rows off the edge: from x = 10.5 the mesh at 9.6 is 0.9 away, within 1;
// from 13 it is 3.4 away, too far for 1 but not for 4. From x = -0.2 in the wall the nearer side
// wins, at -0.85. A reach of 0 finds nothing, even for a point at ground height.
TEST_P(SampleTableTest, NearestPointWithinDistance) {
  const SampleCase& c = GetParam();
  NavMeshHit hit;
  bool found = NavMesh::SamplePosition(c.source, hit, c.maxDistance, NavMesh::AllAreas);
  ASSERT_EQ(found, c.expectHit) << "at " << hit.position.x << "," << hit.position.y << "," << hit.position.z;
  if (!found) return;
  EXPECT_NEAR((hit.position - c.expected).magnitude(), 0, c.tolerance);
  // The distance is measured in all three axes, so height counts: a source 0.5 above the mesh
  // reports about 0.5.
  EXPECT_NEAR(hit.distance, Vector3::Distance(c.source, hit.position), 1e-4f);
  EXPECT_LE(hit.distance, c.maxDistance + 1e-4f);
  // The mask holds one bit per area, not the area's number.
  EXPECT_EQ(hit.mask, 1 << NavMesh::Walkable);
}

// The mesh lies at the ground top within a voxel height, the agent's radius plus a voxel inside
// every edge.
INSTANTIATE_TEST_SUITE_P(
    Sample, SampleTableTest,
    testing::Values(SampleCase{"OnTheMesh", {-4, 0.5f, 3}, 1, true, {-4, 0, 3}, 0.1f},
                    SampleCase{"JustOffTheEdge", {10.5f, 0, 0}, 1, true, {9.6f, 0, 0}, 0.1f},
                    SampleCase{"FarOffTheEdge", {13, 0, 0}, 1, false, {}, 0},
                    SampleCase{"FarOffWithALargerReach", {13, 0, 0}, 4, true, {9.6f, 0, 0}, 0.1f},
                    SampleCase{"InsideTheWall", {-0.2f, 0, 3}, 1, true, {-0.85f, 0, 3}, 0.1f},
                    SampleCase{"HighAbove", {0, 5, 8}, 1, false, {}, 0},
                    SampleCase{"ZeroDistance", {-4, 0, 3}, 0, false, {}, 0}),
    [](const testing::TestParamInfo<SampleCase>& info) { return std::string(info.param.name); });

TEST_F(NavMeshTest, PathGoesAroundTheWall) {
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path));
  // The true result above is not enough, since a path that only gets part of the way also returns
  // true.
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
  // A start, at least one turn and an end; two corners would mean a straight line through the
  // wall.
  ASSERT_GE(path.corners().size(), 3u);
  float length = 0;
  for (size_t i = 1; i < path.corners().size(); ++i) length += Vector3::Distance(path.corners()[i - 1], path.corners()[i]);
  // From (-5, 0) to the wall's end at (0, 6) is the root of 25 + 36, about 7.81, and the same
  // again down to (5, 0), so about 15.62 in all. The real path is longer, as it must also clear
  // the wall's thickness.
  EXPECT_GT(length, 2 * std::sqrt(25.0f + 36.0f) - 0.1f) << "round an end of the wall";
  // Slightly less than the agent radius of 0.3, which leaves room for the rounding to voxels.
  for (auto& c : path.corners()) EXPECT_FALSE(InsideWall(c, 0.25f));
}

// Walk from one side of the wall to the other, setting the destination once or (as the workers
// do) sampling the target and setting a fresh path every frame.
class AgentWalkTest : public NavMeshTest, public testing::WithParamInterface<bool> {};

TEST_P(AgentWalkTest, WalksAroundTheObstacleAndReportsRemainingDistance) {
  bool everyFrame = GetParam();
  NavMeshAgent* agent = Agent({-5, 0, 1});
  ASSERT_TRUE(agent->isOnNavMesh());
  Vector3 target{5, 0, 1};
  // An ASSERT inside the lambda leaves the lambda only, so a failure is recorded and the test goes
  // on.
  auto steer = [&] {
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition(target, hit, 1, NavMesh::AllAreas));
    NavMeshPath path;
    ASSERT_TRUE(agent->CalculatePath(hit.position, path));
    ASSERT_TRUE(agent->SetPath(path));
  };
  steer();
  float first = agent->remainingDistance();
  // Round the wall's end from (-5, 1) by (0, 6) to (5, 1) is twice the root of 50, about 14.14.
  // Straight through the wall would be 10.
  EXPECT_GT(first, 14);
  float previous = first;
  int frames = 0;
  // The cap is 20 seconds at 0.02 per frame, far more than the walk needs. If it is reached, the
  // checks on the end position fail.
  while (frames < 1000) {
    if (everyFrame) steer();
    RunFrames(1);
    ++frames;
    Vector3 p = agent->transform().position();
    // The centre of the agent is tested in each frame, so cutting a corner between two path points
    // shows up as well.
    ASSERT_FALSE(InsideWall(p, 0.2f)) << "walked into the wall at " << p.x << "," << p.z;
    float left = agent->remainingDistance();
    // The distance left may not grow by more than rounding. With a fresh path every frame this
    // also shows that replacing the path does not turn the agent back.
    EXPECT_LE(left, previous + 1e-3f);
    previous = left;
    if (left < 1e-3f) break;
  }
  Vector3 end = agent->transform().position();
  EXPECT_NEAR(end.x, 5, 0.01f);
  EXPECT_NEAR(end.z, 1, 0.01f);
  EXPECT_NEAR(end.y, 0, 0.1f);
  // About the path length at 3 units per second, plus starting and braking.
  EXPECT_GT(frames * 0.02f, first / 3);
  // A path of 15 units would have to take more than 5 seconds and less than 6.5. The lower bound
  // catches an agent that exceeds its speed, the upper one an agent that stalls whenever its path
  // is replaced.
  EXPECT_LT(frames * 0.02f, first / 3 + 1.5f);
  EXPECT_LT(agent->velocity().magnitude(), 1e-3f);
  // The last leg runs from the wall's end near (0, 6) to (5, 1), so its direction has an x of
  // about 0.7; 0.4 leaves room for a turn not quite finished.
  EXPECT_GT(agent->transform().forward().x, 0.4f) << "faces the way it walked";
}

INSTANTIATE_TEST_SUITE_P(Steering, AgentWalkTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "PathEveryFrame" : "DestinationOnce"; });

TEST_F(NavMeshTest, EnablingSnapsToTheMeshAndTheAgentOwnsItsTransform) {
  NavMeshAgent* agent = Agent({2, 0.6f, 2});
  EXPECT_NEAR(agent->transform().position().y, 0, 0.1f);
  EXPECT_TRUE(agent->isOnNavMesh());
  // A position written from outside does not last while the agent is enabled: the next frame
  // writes the agent's own position over it.
  agent->transform().SetPosition({4, 3, 4});
  RunFrames(1);
  EXPECT_NEAR(agent->transform().position().x, 2, 1e-4f) << "the agent put it back";

  agent->SetEnabled(false);
  EXPECT_FALSE(agent->isOnNavMesh());
  agent->speed = 1;  // settable while off
  // With the agent off the transform is free, and enabling takes this place as the new start. At z
  // = -8 the way to x = 3 passes the wall's end at -6, so the walk is a straight line along x.
  agent->transform().SetPosition({-3, 0.2f, -8});
  agent->SetEnabled(true);
  EXPECT_NEAR(agent->transform().position().x, -3, 1e-3f);
  ASSERT_TRUE(agent->SetDestination({3, 0, -8}));
  RunFor(1);
  // One second at speed 1 from x = -3 ends at -2 at most. The next check wants more than -2.2,
  // which allows 0.2 for getting up to speed.
  EXPECT_LT(agent->transform().position().x, -3 + 1.0f + 1e-3f) << "no faster than the speed set while off";
  EXPECT_GT(agent->transform().position().x, -3 + 0.8f);

  EXPECT_TRUE(agent->Warp({6, 0, 6}));
  EXPECT_FALSE(agent->hasPath());
  EXPECT_NEAR(agent->transform().position().x, 6, 1e-3f);
  // The field ends at 10, so there is no mesh near (40, 40) and the warp is refused.
  EXPECT_FALSE(agent->Warp({40, 0, 40}));
}

TEST_F(NavMeshTest, AgentFarFromTheMeshIsOffItAndRefusesPaths) {
  // The capture must exist before the agent is created, because the message is written while the
  // component is being enabled.
  platform::LogCapture log;
  NavMeshAgent* agent = Agent({30, 0, 30});
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_TRUE(log.Contains("not close enough to the navigation mesh"));
  EXPECT_FALSE(agent->SetDestination({0, 0, 0}));
  NavMeshPath path;
  EXPECT_FALSE(agent->CalculatePath({0, 0, 0}, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);
  // The path that could not be calculated is invalid, and the agent refuses to take it.
  EXPECT_FALSE(agent->SetPath(path));
}

TEST_F(NavMeshTest, StoppingDistanceAndSpeedZero) {
  NavMeshAgent* agent = Agent({-5, 0, -8});
  agent->stoppingDistance = 0.15f;
  ASSERT_TRUE(agent->SetDestination({-1, 0, -8}));
  RunFor(3);
  // Coming from x = -5 the agent halts 0.15 before the target at -1. The 4 units take under 2
  // seconds at speed 3, so 3 seconds are enough to come to rest.
  EXPECT_NEAR(agent->transform().position().x, -1.15f, 0.01f);
  agent->speed = 0;
  // Speed 0 does not make the destination invalid: it is accepted, and the agent stays where it
  // is.
  ASSERT_TRUE(agent->SetDestination({-5, 0, -8}));
  RunFor(1);
  EXPECT_NEAR(agent->transform().position().x, -1.15f, 1e-4f) << "speed 0 stands";
}

TEST_F(NavMeshTest, RebuildMovesAgentsOntoTheNewMeshAndClearTakesThemOff) {
  NavMeshAgent* agent = Agent({-5, 0, 0});
  ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
  NavMeshPath old;
  ASSERT_TRUE(agent->CalculatePath({5, 0, 0}, old));
  NavMeshBuildInput raised = Field();
  // The centre at 0.75 plus half the height of 0.5 lifts the ground top by 1, while the wall still
  // stands out to y = 2.
  raised.groundBoxes[0].center.y = 0.75f;  // top now at 1
  ASSERT_TRUE(NavMesh::Build(raised));
  // No frame is run between the build and these checks, so the agent must be moved to the new mesh
  // within the build call itself.
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_NEAR(agent->transform().position().y, 1, 0.1f);
  EXPECT_FALSE(agent->hasPath());
  // A path is tied to the mesh it was found on. The end points may still exist, but the path has
  // to be calculated again after a rebuild.
  EXPECT_FALSE(agent->SetPath(old)) << "a path of the old mesh";
  NavMesh::Clear();
  EXPECT_FALSE(agent->isOnNavMesh());
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({0, 1, 5}, hit, 5, NavMesh::AllAreas));
}

TEST(NavMeshBuild, BadInputBuildsNothingAndSaysWhy) {
  platform::LogCapture log;
  NavMeshBuildInput huge;
  huge.groundBoxes.push_back({{0, 0, 0}, {100000, 1, 100000}, {}, 0});
  EXPECT_FALSE(NavMesh::Build(huge));
  EXPECT_TRUE(log.Contains("too large"));
  NavMeshBuildInput dangling;
  dangling.vertices = {{0, 0, 0}, {1, 0, 0}};
  // Index 7 points past the two vertices, so the build has to check indices before it reads them.
  dangling.indices = {0, 1, 7};
  EXPECT_FALSE(NavMesh::Build(dangling));
  EXPECT_FALSE(NavMesh::Build(NavMeshBuildInput{}));
  EXPECT_FALSE(NavMesh::HasMesh());
  // One warning for each of the three refused builds, the empty input included.
  EXPECT_EQ(log.Count(platform::LogChannel::Warning), 3u);
}

TEST(NavMeshBuild, GroundFromTrianglesOfEitherWinding) {
  NavMeshBuildInput in;
  in.settings.agentRadius = 0.2f;
  in.vertices = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
  // The quad is cut from (0, 0) to (10, 10). The samples at (2, 8) and (8, 2) lie on different
  // sides of the cut, so a builder that dropped one winding would miss one of them.
  in.indices = {0, 1, 2, 0, 3, 2};  // one triangle each way round
  ASSERT_TRUE(NavMesh::Build(in));
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({2, 0.3f, 8}, hit, 0.5f, NavMesh::AllAreas));
  EXPECT_TRUE(NavMesh::SamplePosition({8, 0.3f, 2}, hit, 0.5f, NavMesh::AllAreas));
  // This test has no fixture, and the static mesh would otherwise still be there for the next
  // test.
  NavMesh::Clear();
}

// The surface component: cells as walkable sources, and a strip source of area "not walkable"
// across the field that can be switched without a rebuild.
TEST_F(NavMeshTest, SurfaceBuildsFromSourcesAndSwitchesAreasWithoutRebuilding) {
  // Removes the fixture's mesh, so that a mesh found later can only come from the surface.
  NavMesh::Clear();
  platform::GameObject& level = Scene::CreateObject("Level");
  // The level stays inactive while it is put together, so the surface builds once, on activation,
  // with the sources already in place.
  level.SetActive(false);
  auto* surface = level.AddComponent<platform::NavMeshSurface>();
  surface->AgentRadius = 0.2f;
  surface->AgentHeight = 1;
  // Cells of 0.5 centred on multiples of 0.5 join without gaps, covering x from -0.25 to 9.75 and
  // z from -0.25 to 4.75.
  for (int x = 0; x < 20; ++x)
    for (int z = 0; z < 10; ++z) {
      platform::GameObject& cell = Scene::CreateObject("Cell", &level.transform());
      cell.transform().SetLocalPosition({x * 0.5f, 0, z * 0.5f});
      auto* box = cell.AddComponent<platform::BoxCollider>();  // the grass trigger is no ground
      box->size = {0.5f, 0.5f, 0.5f};
      box->center = {0, 0.25f, 0};
      box->isTrigger = true;
      cell.AddComponent<platform::NavMeshSource>()->Size = {0.5f, 0, 0.5f};
    }
  platform::GameObject& strip = Scene::CreateObject("Strip", &level.transform());
  // The strip covers x from 4.25 to 5.25 and z from -0.75 to 5.25. It reaches past both sides of
  // the field, so no way round it is left.
  strip.transform().SetLocalPosition({4.75f, 0, 2.25f});
  auto* stripSource = strip.AddComponent<platform::NavMeshSource>();
  stripSource->Size = {1, 0, 6};
  stripSource->Area = NavMesh::NotWalkable;
  level.SetActive(true);
  ASSERT_TRUE(NavMesh::HasMesh());
  NavMeshHit ground;
  // The sample starts just above the trigger boxes, whose tops are at 0.5; had they been taken as
  // ground, the nearest point would lie there.
  ASSERT_TRUE(NavMesh::SamplePosition({2, 0.6f, 1}, ground, 1, NavMesh::AllAreas));
  EXPECT_NEAR(ground.position.y, 0, 0.1f) << "on the ground, not on the grass";
  // Kept to compare after the strip is switched: a rebuild would change the generation.
  uint64_t generation = NavMesh::generation();
  int32_t polygons = NavMesh::PolygonCount();

  NavMeshPath path;
  Vector3 from{1, 0.1f, 2.25f}, to{8.5f, 0.1f, 2.25f};
  ASSERT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial) << "the strip cuts the field in two";
  NavMeshHit hit;
  // The strip's middle is 0.5 from either of its edges, so a reach of 0.3 finds no walkable
  // ground.
  EXPECT_FALSE(NavMesh::SamplePosition({4.75f, 0.1f, 2.25f}, hit, 0.3f, NavMesh::AllAreas));

  stripSource->SetEnabled(false);
  ASSERT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
  EXPECT_EQ(path.corners().size(), 2u) << "straight across";
  EXPECT_TRUE(NavMesh::SamplePosition({4.75f, 0.1f, 2.25f}, hit, 0.3f, NavMesh::AllAreas));
  EXPECT_EQ(NavMesh::generation(), generation);
  EXPECT_EQ(NavMesh::PolygonCount(), polygons);

  stripSource->SetEnabled(true);
  ASSERT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);

  Scene::DestroyImmediate(&level);
  EXPECT_FALSE(NavMesh::HasMesh()) << "the surface takes its mesh with it";
}

}  // namespace
