#pragma once
// The enemy's waypoint graph of a level: nodes on a coarse lattice over the lawn, each linked to
// its lattice neighbours when the straight way between them stays on the lawn (no bare patch,
// pond or object lies across it), cut down to the largest connected part.

#include <cstdint>
#include <string>
#include <vector>

#include "LevelGenerator.h"

namespace levelgen {

struct WaypointNode {
  float x = 0;  // relative to the level root
  float z = 0;
  std::vector<int32_t> neighbours;  // indexes into the graph's nodes
};

// Lattice step in cells.
constexpr int32_t kWaypointStep = 4;

std::vector<WaypointNode> EnemyWaypointGraph(const Level& level);
// Whether the straight way between two points relative to the level root stays on the lawn.
bool OnLawnAllTheWay(const Level& level, float x0, float z0, float x1, float z1);

// The graph as a child object of the level asset ("EnemyWaypoints", node ids "w<i>"), and the
// list of its nodes for the level root's EnemyWaypoints field.
std::string WaypointObjectsJson(const std::vector<WaypointNode>& nodes);
std::string WaypointRefsJson(const std::vector<WaypointNode>& nodes);

}  // namespace levelgen
