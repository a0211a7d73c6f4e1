/*
 * Builds the graph of points an enemy can walk between on a level's lawn and writes it as JSON.
 * EnemyWaypointGraph looks cells up through a LawnMap, sets nodes on a coarse lattice, links those
 * with a clear straight way and returns one connected part. The JSON writers name a node by its
 * position in that vector, so both must be given the same vector in the same order.
 * OnLawnAllTheWay offers the same way test for any two points.
 */
#include "EnemyWaypoints.h"

#include <cmath>
#include <map>
#include <utility>

#include "platform/core/NumberText.h"

namespace levelgen {

namespace {

using platform::NumberText;

// The lawn's cells by grid position.
class LawnMap {
 public:
  // The map stores pointers into level.cells, so the level must outlive it and its cell vector
  // must not change meanwhile. Should two cells share a position, emplace keeps the first.
  explicit LawnMap(const Level& level) : level_(level) {
    for (const Cell& c : level.cells) cells_.emplace(std::make_pair(c.x, c.y), &c);
  }
  const Cell* At(int32_t x, int32_t y) const {
    auto it = cells_.find({x, y});
    return it == cells_.end() ? nullptr : it->second;
  }
  // The cell under a point relative to the level root, if any.
  const Cell* Under(float px, float pz) const {
    // floor matters left of the origin: an offset of -0.1 gives -0.2 cells and column -1, where a
    // bare cast would give column 0 and count the point as inside.
    const auto x = static_cast<int32_t>(std::floor((px - level_.originX) / kCellSize));
    const auto y = static_cast<int32_t>(std::floor((pz - level_.originZ) / kCellSize));
    return At(x, y);
  }

 private:
  const Level& level_;
  std::map<std::pair<int32_t, int32_t>, const Cell*> cells_;
};

bool WayOnLawn(const LawnMap& lawn, float x0, float z0, float x1, float z1) {
  const float length = std::hypot(x1 - x0, z1 - z0);
  // Samples lie at most a quarter cell, 0.125 units, apart. A diagonal lattice link of 2 by 2
  // units is 2.83 long and gets 23 steps, so 24 samples with both ends. The minimum of one step
  // keeps a zero-length way from dividing by zero.
  const int32_t steps = std::max(1, static_cast<int32_t>(std::ceil(length / (kCellSize / 4))));
  for (int32_t i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    if (!lawn.Under(x0 + (x1 - x0) * t, z0 + (z1 - z0) * t)) return false;
  }
  return true;
}

std::string Ref(size_t i) { return "{\"ref\":\"w" + NumberText::Int(static_cast<int64_t>(i)) + "\",\"type\":\"RandomMoveWaypoint\"}"; }

}  // namespace

bool OnLawnAllTheWay(const Level& level, float x0, float z0, float x1, float z1) {
  // Indexes the whole level for a single question. EnemyWaypointGraph shares one LawnMap among its
  // many tests instead.
  return WayOnLawn(LawnMap(level), x0, z0, x1, z1);
}

std::vector<WaypointNode> EnemyWaypointGraph(const Level& level) {
  const LawnMap lawn(level);
  const LevelDescription& d = *level.description;
  // Lattice points at cell centres, kept where the cell and its four sides are lawn.
  std::map<std::pair<int32_t, int32_t>, int32_t> index;
  std::vector<WaypointNode> nodes;
  // Starts half a step in, so the lattice columns are 2, 6, 10 and so on; a width of 10 yields 2
  // and 6.
  for (int32_t y = kWaypointStep / 2; y < d.height; y += kWaypointStep)
    for (int32_t x = kWaypointStep / 2; x < d.width; x += kWaypointStep) {
      const Cell* c = lawn.At(x, y);
      // At returns null beyond the grid as well, so nodes at the border drop out without a bounds
      // test.
      if (!c || !lawn.At(x - 1, y) || !lawn.At(x + 1, y) || !lawn.At(x, y - 1) || !lawn.At(x, y + 1)) continue;
      // Must come before the push_back: the current size is the index the new node is about to
      // get.
      index[{x, y}] = static_cast<int32_t>(nodes.size());
      nodes.push_back({c->worldX, c->worldZ, {}});
    }
  const int32_t s = kWaypointStep;
  const std::pair<int32_t, int32_t> around[] = {{-s, -s}, {0, -s}, {s, -s}, {-s, 0}, {s, 0}, {-s, s}, {0, s}, {s, s}};
  for (const auto& [at, i] : index)
    for (const auto& [dx, dy] : around) {
      auto other = index.find({at.first + dx, at.second + dy});
      if (other == index.end()) continue;
      const WaypointNode& a = nodes[static_cast<size_t>(i)];
      const WaypointNode& b = nodes[static_cast<size_t>(other->second)];
      // Adds one direction only. The offsets come in opposite pairs, so the way back is tested
      // when the loop reaches the other node.
      if (WayOnLawn(lawn, a.x, a.z, b.x, b.z)) nodes[static_cast<size_t>(i)].neighbours.push_back(other->second);
    }
  // The largest connected part, numbered afresh in the old order.
  std::vector<int32_t> part(nodes.size(), -1);
  int32_t best = -1;
  size_t bestSize = 0;
  for (size_t start = 0; start < nodes.size(); ++start) {
    if (part[start] >= 0) continue;
    const auto id = static_cast<int32_t>(start);
    std::vector<int32_t> open{id};
    part[start] = id;
    size_t size = 0;
    while (!open.empty()) {
      const int32_t n = open.back();
      open.pop_back();
      ++size;
      for (int32_t m : nodes[static_cast<size_t>(n)].neighbours)
        if (part[static_cast<size_t>(m)] < 0) {
          // Marked when pushed, not when popped, so a node reachable by several links enters the
          // stack once and is counted once.
          part[static_cast<size_t>(m)] = id;
          open.push_back(m);
        }
    }
    // The strict comparison keeps the earlier part on a tie. With no nodes at all, best stays -1
    // and the result is empty.
    if (size > bestSize) {
      bestSize = size;
      best = id;
    }
  }
  std::vector<int32_t> renumber(nodes.size(), -1);
  std::vector<WaypointNode> kept;
  for (size_t i = 0; i < nodes.size(); ++i)
    if (part[i] == best) {
      renumber[i] = static_cast<int32_t>(kept.size());
      kept.push_back(nodes[i]);
    }
  // Relies on links running both ways, which puts a kept node's neighbours in the same part and
  // gives them a new number. If old nodes 0, 2 and 3 are kept they become 0, 1 and 2, and a link
  // to 3 turns into a link to 2.
  for (WaypointNode& n : kept)
    for (int32_t& m : n.neighbours) m = renumber[static_cast<size_t>(m)];
  return kept;
}

std::string WaypointObjectsJson(const std::vector<WaypointNode>& nodes) {
  std::string out = "{\"id\":\"waypoints\",\"name\":\"EnemyWaypoints\",\"children\":[\n";
  for (size_t i = 0; i < nodes.size(); ++i) {
    const WaypointNode& n = nodes[i];
    std::string neighbours;
    for (int32_t m : n.neighbours) {
      if (!neighbours.empty()) neighbours += ',';
      neighbours += Ref(static_cast<size_t>(m));
    }
    // The id must match the one Ref writes, or the neighbour references point nowhere. Height is a
    // plain 0 because nodes carry only x and z.
    out += "{\"id\":\"w" + NumberText::Int(static_cast<int64_t>(i)) + "\",\"name\":\"Waypoint\",\"position\":[" +
           NumberText::Shortest(n.x) + ",0," + NumberText::Shortest(n.z) +
           "],\"components\":[{\"type\":\"RandomMoveWaypoint\",\"fields\":{\"MoveableWaypoints\":[" + neighbours + "]}}]}";
    out += i + 1 < nodes.size() ? ",\n" : "\n";
  }
  out += "]}";
  return out;
}

std::string WaypointRefsJson(const std::vector<WaypointNode>& nodes) {
  std::string out = "[";
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (i > 0) out += ',';
    out += Ref(i);
  }
  return out + "]";
}

}  // namespace levelgen
