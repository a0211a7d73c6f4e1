#pragma once
// The level's navigation mesh (Recast builds it, Detour answers queries): one mesh at a time,
// built from walkable ground (triangles or boxes) and obstacle boxes when a level loads.
//
// Areas: every polygon carries an area 0..15 (0 walkable, 1 not walkable, 2 jump, others free).
// Queries take an area mask (bit per area; AllAreas for all). Polygons of area 1 are never
// used. Ground boxes with an area other than 0 get polygons of their own, so a switchable source
// can later change their area (SetArea) without a rebuild.

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

class dtNavMeshQuery;
class dtQueryFilter;

namespace platform {

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

// A path over the mesh: the corners to walk through and the polygons it crosses.
class NavMeshPath {
 public:
  const std::vector<Vector3>& corners() const { return corners_; }
  NavMeshPathStatus status() const { return status_; }
  void ClearCorners();

 private:
  friend class NavMesh;
  friend class NavMeshAgent;
  std::vector<Vector3> corners_;
  std::vector<uint32_t> polygons_;
  Vector3 end_;
  uint64_t generation_ = 0;  // the mesh the path belongs to
  NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
};

struct NavMeshHit {
  Vector3 position;
  float distance = 0;
  int32_t mask = 0;  // area bit of the polygon
  bool hit = false;
};

struct NavMeshBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.0f;  // degrees
  float cellSize = 0.1f;        // voxel size across
  float cellHeight = 0.05f;     // voxel size up
  float minRegionArea = 0.25f;  // walkable islands smaller than this (units²) are dropped
};

// An oriented box in the world.
struct NavMeshBox {
  Vector3 center;
  Vector3 size = Vector3::one();
  Quaternion rotation;
  int32_t area = 0;
};

struct NavMeshBuildInput {
  NavMeshBuildSettings settings;
  // Walkable ground as triangles (winding does not matter); steep ones are left out by slope.
  std::vector<Vector3> vertices;
  std::vector<int32_t> indices;
  // Solid boxes the agents walk on (their tops), and solid boxes that block.
  std::vector<NavMeshBox> groundBoxes;
  std::vector<NavMeshBox> obstacles;
};

class NavMesh {
 public:
  static constexpr int32_t AllAreas = -1;
  static constexpr int32_t Walkable = 0;
  static constexpr int32_t NotWalkable = 1;
  static constexpr int32_t Jump = 2;

  // Replaces the current mesh. False (with a log line, and no mesh) when the input yields no
  // walkable polygon or is too large to voxelise.
  static bool Build(const NavMeshBuildInput& input);
  static void Clear();
  static bool HasMesh();
  // Bumped by every Build and Clear; agents and paths of an older mesh are stale.
  static uint64_t generation();
  static int32_t PolygonCount();
  static Bounds bounds();

  // The nearest point of the mesh within maxDistance of `source`, over the areas in the mask.
  static bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int32_t areaMask);
  // A path between the mesh points nearest to source and target; true for a complete or partial
  // path (a partial one ends at the reachable point nearest the target).
  static bool CalculatePath(Vector3 source, Vector3 target, int32_t areaMask, NavMeshPath& path);
  // Gives every polygon whose centre lies in the box (height widened by the climb) the area;
  // returns how many polygons changed.
  static int32_t SetArea(const NavMeshBox& box, int32_t area);

  // Process-wide reset (the scene reset runs it).
  static void Reset();

  // For the agents (platform/navigation only).
  static dtNavMeshQuery* Query();
  static void MakeFilter(int32_t areaMask, dtQueryFilter& filter);
  static bool FindNearest(Vector3 point, Vector3 halfExtents, int32_t areaMask, uint32_t& polygon, Vector3& nearest);
  static bool PathBetween(uint32_t startPolygon, Vector3 start, Vector3 target, int32_t areaMask, NavMeshPath& path);
};

}  // namespace platform
