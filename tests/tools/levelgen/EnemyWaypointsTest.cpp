// The enemy waypoint graphs of the levels: nodes on the lawn, links that stay on it, both ways,
// one connected graph; a lawn cut in two keeps only its larger part.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "EnemyWaypoints.h"
#include "LevelGenerator.h"

namespace {

using levelgen::EnemyWaypointGraph;
using levelgen::OnLawnAllTheWay;
using levelgen::WaypointNode;

// Needs at least one node, because the search below starts at node 0; both tests check the count
// first. A failed ASSERT leaves only this helper, not the calling test.
void ExpectOneGraphOnTheLawn(const levelgen::Level& level, const std::vector<WaypointNode>& nodes) {
  for (size_t i = 0; i < nodes.size(); ++i) {
    const WaypointNode& n = nodes[i];
    // A segment from the node to itself tests just the point it stands on.
    EXPECT_TRUE(OnLawnAllTheWay(level, n.x, n.z, n.x, n.z)) << "node " << i;
    for (int32_t m : n.neighbours) {
      ASSERT_GE(m, 0);
      ASSERT_LT(static_cast<size_t>(m), nodes.size());
      const WaypointNode& o = nodes[static_cast<size_t>(m)];
      EXPECT_TRUE(OnLawnAllTheWay(level, n.x, n.z, o.x, o.z)) << i << " -> " << m;
      const auto& back = o.neighbours;
      // Links are stored on both ends, so each neighbour has to list this node as well.
      EXPECT_NE(std::find(back.begin(), back.end(), static_cast<int32_t>(i)), back.end()) << m << " -> " << i;
    }
  }
  // Walks the links from node 0; insert reports whether a node is new, so each is opened once and
  // cycles end. Unreached nodes make the two sizes differ.
  std::set<int32_t> reached{0};
  std::vector<int32_t> open{0};
  while (!open.empty()) {
    const int32_t n = open.back();
    open.pop_back();
    for (int32_t m : nodes[static_cast<size_t>(n)].neighbours)
      if (reached.insert(m).second) open.push_back(m);
  }
  EXPECT_EQ(reached.size(), nodes.size()) << "one connected graph";
}

TEST(EnemyWaypoints, EveryLevelHasOneConnectedGraphOnItsLawn) {
  for (const auto& d : levelgen::Levels()) {
    SCOPED_TRACE("Level_" + d.name);
    const levelgen::Level level = levelgen::Generate(d);
    const auto nodes = EnemyWaypointGraph(level);
    ASSERT_GE(nodes.size(), 4u) << "room to wander";
    ExpectOneGraphOnTheLawn(level, nodes);
  }
}

TEST(EnemyWaypoints, ALawnCutInTwoKeepsItsLargerPartAndNoLinkCrossesTheGap) {
  levelgen::LevelDescription d;
  d.width = 24;
  d.height = 8;
  levelgen::Level level;
  level.description = &d;
  for (int32_t y = 0; y < d.height; ++y)
    for (int32_t x = 0; x < d.width; ++x) {
      // Leaves 8 columns on the left (0 to 7) and 14 on the right (10 to 23), so with 8 rows the
      // parts have 64 and 112 cells.
      if (x == 8 || x == 9) continue;  // the gap
      levelgen::Cell c;
      c.x = x;
      c.y = y;
      c.worldX = (static_cast<float>(x) + 0.5f) * levelgen::kCellSize;
      c.worldZ = (static_cast<float>(y) + 0.5f) * levelgen::kCellSize;
      level.cells.push_back(c);
    }
  const auto nodes = EnemyWaypointGraph(level);
  ASSERT_EQ(nodes.size(), 6u);  // three columns by two rows right of the gap; the left part has four
  for (const WaypointNode& n : nodes) {
    // Column 10 is the first one right of the gap, so this is the left edge of the larger part.
    EXPECT_GT(n.x, 10 * levelgen::kCellSize);
    // A corner of the three by two lattice has two straight neighbours and one diagonal, hence 3;
    // without diagonals it would have 2.
    EXPECT_GE(n.neighbours.size(), 3u) << "lattice neighbours, diagonals included";
  }
  ExpectOneGraphOnTheLawn(level, nodes);
  EXPECT_FALSE(OnLawnAllTheWay(level, 3, 1, 7, 1)) << "across the gap";
}

}  // namespace
