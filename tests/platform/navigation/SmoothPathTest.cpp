/*
 * Checks a smooth curve through waypoints that is asked for points and directions by distance
 * travelled, not by waypoint number. The tests cover straight, curved and closed paths, distances
 * beyond the ends, and input with no length. The last test puts waypoints on a scene object, where
 * the same questions are answered in world space and must follow the parent's transform and later
 * edits of the points.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/navigation/SmoothPath.h"
#include "platform/scene/Scene.h"
#include "support/SceneFixture.h"

namespace {

using platform::EndOfPathInstruction;
using platform::Quaternion;
using platform::SmoothPath;
using platform::Vector3;

// Returns the distance between the points, not a yes or no; callers compare it with their own
// tolerance.
float Near(Vector3 a, Vector3 b) { return (a - b).magnitude(); }

TEST(SmoothPathTest, StraightPointsGiveTheLineByDistance) {
  SmoothPath path({{0, 0, 0}, {2, 0, 0}, {5, 0, 0}});
  EXPECT_NEAR(path.length(), 5, 1e-3f);
  // The waypoints are 2 and 3 apart, yet x must equal the distance asked for. A lookup that gave
  // each segment an equal share would be at 2, not 2.5, halfway along.
  for (float d : {0.0f, 1.0f, 2.5f, 4.9f, 5.0f}) EXPECT_LT(Near(path.GetPointAtDistance(d), {d, 0, 0}), 2e-3f) << d;
  EXPECT_LT(Near(path.GetDirectionAtDistance(3), {1, 0, 0}), 1e-3f);
}

TEST(SmoothPathTest, CurvePassesThroughItsPointsAtEvenSpeed) {
  std::vector<Vector3> points{{0, 0, 0}, {3, 0, 1}, {4, 0, 5}, {0, 1, 6}};
  SmoothPath path(points);
  EXPECT_LT(Near(path.GetPointAtDistance(0), points.front()), 1e-4f);
  EXPECT_LT(Near(path.GetPointAtDistance(path.length()), points.back()), 1e-4f);
  // Each waypoint lies on the curve.
  for (Vector3 p : points) {
    float best = 1e9f;
    // Walks the curve in steps of 0.01, so some sample is within about 0.005 of where the curve
    // passes the waypoint, which the limit of 0.01 allows for.
    for (float d = 0; d <= path.length(); d += 0.01f) best = std::min(best, Near(path.GetPointAtDistance(d), p));
    EXPECT_LT(best, 0.01f);
  }
  // Equal steps of distance are equal steps along the curve, and the direction follows it.
  for (float d = 0.2f; d < path.length() - 0.3f; d += 0.37f) {
    Vector3 a = path.GetPointAtDistance(d), b = path.GetPointAtDistance(d + 0.1f);
    // The straight line between the two points is slightly shorter than the curve in a bend, hence
    // the tolerance. The direction is taken midway, at d + 0.05, where the tangent best matches
    // that line.
    EXPECT_NEAR(Near(a, b), 0.1f, 2e-3f) << d;
    EXPECT_GT(Vector3::Dot((b - a).normalized(), path.GetDirectionAtDistance(d + 0.05f)), 0.999f) << d;
  }
}

TEST(SmoothPathTest, ClosedPathThroughCirclePointsIsAboutTheCircle) {
  const float r = 2;
  std::vector<Vector3> points;
  for (int i = 0; i < 8; ++i) points.push_back({r * std::cos(i * platform::kPi / 4), 0, r * std::sin(i * platform::kPi / 4)});
  // The flag closes the path from the last point to the first, so the first is not repeated in the
  // list.
  SmoothPath path(points, true);
  EXPECT_NEAR(path.length(), 2 * platform::kPi * r, 0.02f * 2 * platform::kPi * r);
  // Straight lines between the eight points would dip to 2 * cos(22.5 degrees), about 1.85, so a
  // tolerance of 0.05 shows that the path really bends.
  for (float d = 0; d < path.length(); d += 0.5f) EXPECT_NEAR(path.GetPointAtDistance(d).magnitude(), r, 0.05f);
  EXPECT_LT(Near(path.GetPointAtDistance(path.length()), points[0]), 1e-3f);
}

struct EndCase {
  EndOfPathInstruction end;
  float distance;
  float expectedX;
  float expectedDirectionX;
};

class EndOfPathTest : public testing::TestWithParam<EndCase> {};

// The path is 4 long. At 5, Stop stays at 4, Loop starts again and gives 5 - 4 = 1, and Reverse
// comes back to 4 - 1 = 3 with its direction turned round. At 9, Reverse has been there and back
// (8) and is at 1, heading forward again.
TEST_P(EndOfPathTest, DistancesBeyondTheEnds) {
  SmoothPath path({{0, 0, 0}, {4, 0, 0}});
  const EndCase& c = GetParam();
  EXPECT_NEAR(path.GetPointAtDistance(c.distance, c.end).x, c.expectedX, 2e-3f);
  EXPECT_NEAR(path.GetDirectionAtDistance(c.distance, c.end).x, c.expectedDirectionX, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Ends, EndOfPathTest,
                         testing::Values(EndCase{EndOfPathInstruction::Stop, 5, 4, 1},
                                         EndCase{EndOfPathInstruction::Stop, -1, 0, 1},
                                         EndCase{EndOfPathInstruction::Loop, 5, 1, 1},
                                         EndCase{EndOfPathInstruction::Reverse, 5, 3, -1},
                                         EndCase{EndOfPathInstruction::Reverse, 9, 1, 1}));

TEST(SmoothPathTest, DegeneratePathsStayFinite) {
  SmoothPath empty;
  EXPECT_EQ(empty.length(), 0);
  EXPECT_EQ(empty.GetPointAtDistance(3), Vector3());
  SmoothPath one({{1, 2, 3}, {1, 2, 3}});
  EXPECT_EQ(one.length(), 0);
  // Wrapping a distance round a length of 0 has no defined result, so the path must answer with
  // its single place, and with forward as its direction.
  EXPECT_EQ(one.GetPointAtDistance(1, EndOfPathInstruction::Loop), Vector3(1, 2, 3));
  EXPECT_EQ(one.GetDirectionAtDistance(1), Vector3::forward());
  SmoothPath repeated({{0, 0, 0}, {0, 0, 0}, {0, 0, 2}, {0, 0, 2}});
  EXPECT_NEAR(repeated.length(), 2, 1e-3f);
  // A distance that is not a number must still give a finite point.
  EXPECT_TRUE(std::isfinite(repeated.GetPointAtDistance(std::nanf("")).x));
}

class WaypointPathTest : public testing_support::SceneTest {};

TEST_F(WaypointPathTest, WorldPathFollowsATurnedScaledParent) {
  platform::GameObject& base = platform::Scene::CreateObject("Base");
  platform::GameObject& paths = platform::Scene::CreateObject("Paths", &base.transform());
  auto* first = paths.AddComponent<platform::WaypointPath>();
  first->Points = {{0, 0, 0}, {0, 0, 1}, {0, 0, 3}};
  // Asking before the parent moves matters: results kept from this call must not be reused after
  // the transform changes.
  EXPECT_NEAR(first->length(), 3, 1e-3f);
  EXPECT_LT(Near(first->GetPointAtDistance(3), {0, 0, 3}), 1e-3f);

  base.transform().SetPositionAndRotation({10, 0, 0}, Quaternion::Euler(0, 90, 0));
  base.transform().SetLocalScale({2, 2, 2});
  // Scale 2 doubles the length of 3 to 6. The 90 degree turn lays local +z along world +x, so the
  // end is at 10 + 6 = 16.
  EXPECT_NEAR(first->length(), 6, 2e-3f);
  EXPECT_LT(Near(first->GetPointAtDistance(6), {16, 0, 0}), 2e-3f) << "forward turned onto +x";
  Quaternion r = first->GetRotationAtDistance(1);
  EXPECT_LT(Near(r * Vector3::forward(), {1, 0, 0}), 1e-3f);

  // The points are edited in place, with no call to announce it. The new leg is 1 long locally and
  // 2 in the world, so the length rises well past 6.5.
  first->Points.push_back({1, 0, 3});
  EXPECT_GT(first->length(), 6.5f) << "edited points are picked up";
}

}  // namespace
