/*
 * Builds a navigation mesh of a single Detour tile from ground and obstacles by way of Recast, and
 * answers nearest-point and path queries on it. The mesh and its query object live in one shared
 * state and are replaced together by Build or dropped by Clear. Both raise a generation number,
 * which paths carry so that a stale one can be told apart, and then notify the agents. An area
 * number becomes one flag bit on each polygon, and queries select polygons by a mask of those
 * bits. SetArea edits areas in place without a rebuild.
 */
#include "platform/navigation/NavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

constexpr int kMaxPathPolygons = 512;
constexpr int kMaxCorners = 256;
constexpr int kQueryNodes = 4096;
constexpr int kMaxGridSide = 4096;           // voxels along one side
// This limits the total beside the limit per side: 4096 × 1024 cells just pass, 4096 × 2048 do
// not.
constexpr double kMaxGridCells = 2048.0 * 2048.0;
// Search box around a path's end points.
constexpr float kEndpointExtent[3] = {1.0f, 2.0f, 1.0f};

// The query works on the mesh, so the two are created and freed together; once Build or Clear
// returns, either both are set or both are null.
struct MeshState {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  uint64_t generation = 0;
  Bounds bounds;
  float climb = 0;
};

MeshState& S() {
  static MeshState* state = [] {
    Scene::RegisterReset([] { NavMesh::Reset(); });
    return new MeshState();
  }();
  return *state;
}

// Area 3 gives flag 8, the same bit an area mask uses for it. NotWalkable gives no flag at all, so
// no mask can select it.
unsigned short FlagsFor(int32_t area) {
  return area == NavMesh::NotWalkable ? 0 : static_cast<unsigned short>(1u << std::clamp(area, 0, 15));
}

// Recast area ids: 63 is plain walkable ground (our area 0); ids 1..15 are our areas 1..15.
unsigned char RecastArea(int32_t area) {
  // Recast reads area 0 as unwalkable, so our area 0 has to travel as its walkable id; Build turns
  // it back before making the mesh data. Areas above 15 become 15, the last one with a flag bit.
  return area <= 0 ? RC_WALKABLE_AREA : static_cast<unsigned char>(std::min(area, 15));
}

// Leaves the generation and bounds alone; the callers update those.
void FreeMesh() {
  MeshState& s = S();
  if (s.query) dtFreeNavMeshQuery(s.query);
  if (s.mesh) dtFreeNavMesh(s.mesh);
  s.query = nullptr;
  s.mesh = nullptr;
}

// Vertices are flat x, y, z triples and triangles are flat index triples, the layout Recast takes,
// so vertex i starts at float 3 * i.
struct Geometry {
  std::vector<float> verts;
  std::vector<int> tris;

  int AddVertex(Vector3 v) {
    verts.insert(verts.end(), {v.x, v.y, v.z});
    return static_cast<int>(verts.size() / 3 - 1);
  }
  void AddTriangle(int a, int b, int c) { tris.insert(tris.end(), {a, b, c}); }
  Vector3 Vertex(int i) const { return {verts[3 * i], verts[3 * i + 1], verts[3 * i + 2]}; }
  // Recast's triangle normal.
  Vector3 Normal(int a, int b, int c) const {
    return Vector3::Cross(Vertex(b) - Vertex(a), Vertex(c) - Vertex(a));
  }
};

std::vector<Vector3> BoxCorners(const NavMeshBox& box) {
  // Absolute sizes make a negative size describe the same box instead of swapping its corners.
  Vector3 h = Vector3(std::fabs(box.size.x), std::fabs(box.size.y), std::fabs(box.size.z)) * 0.5f;
  std::vector<Vector3> out;
  // Bits 0, 1 and 2 of the index choose the positive side on x, y and z: corner 5 is +x, −y, +z.
  // AddBox picks its faces by this numbering.
  for (int i = 0; i < 8; ++i)
    out.push_back(box.center + box.rotation * Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
  return out;
}

// Six faces, each wound so Recast sees its normal pointing out of the box: only faces that look
// up can become walkable.
void AddBox(Geometry& g, const NavMeshBox& box) {
  std::vector<Vector3> c = BoxCorners(box);
  int base = -1;
  for (auto& v : c) {
    int i = g.AddVertex(v);
    if (base < 0) base = i;
  }
  for (int axis = 0; axis < 3; ++axis) {
    for (int side = 0; side < 2; ++side) {
      int u = (axis + 1) % 3, v = (axis + 2) % 3;
      // Builds a corner number from the fixed side and the two axes across the face. For the top
      // (axis 1, side 1), u is z and v is x, so a, b, d and e are corners 2, 3, 6 and 7.
      auto corner = [&](int su, int sv) { return base + ((side << axis) | (su << u) | (sv << v)); };
      int a = corner(0, 0), b = corner(0, 1), d = corner(1, 0), e = corner(1, 1);
      Vector3 localOut;
      localOut[axis] = side ? 1.0f : -1.0f;
      Vector3 out = box.rotation * localOut;
      // The winding is chosen by measuring the normal, so it holds for each face and rotation
      // without a table. Both triangles of a face turn the same way.
      if (Vector3::Dot(g.Normal(a, b, d), out) >= 0) {
        g.AddTriangle(a, b, d);
        g.AddTriangle(d, b, e);
      } else {
        g.AddTriangle(a, d, b);
        g.AddTriangle(d, e, b);
      }
    }
  }
}

// The XZ outline (convex hull) of a box, for marking its footprint.
std::vector<float> Footprint(const NavMeshBox& box) {
  std::vector<Vector3> pts = BoxCorners(box);
  // The hull walk needs the points ordered by x, then z. It goes over them forwards for one side
  // and backwards for the other, dropping points that do not turn left; duplicates and points on a
  // line go too, so the eight corners of an unrotated box leave four.
  std::sort(pts.begin(), pts.end(), [](Vector3 a, Vector3 b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
  auto cross = [](Vector3 o, Vector3 a, Vector3 b) { return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x); };
  std::vector<Vector3> hull(2 * pts.size());
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // t keeps the first side's points from being popped while the second is built.
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
    hull[k++] = pts[i - 1];
  }
  // The walk ends on its starting point, so the repeated last one is cut off.
  hull.resize(k > 1 ? k - 1 : k);
  std::vector<float> out;
  // The height is a filler: the users of the outline read x and z and take heights separately.
  for (auto& p : hull) out.insert(out.end(), {p.x, 0, p.z});
  return out;
}

// Counts how many edges a ray towards +x crosses; an odd count is inside. The division is reached
// only when the edge's ends lie on different sides of z, so it never divides by zero. The outline
// must not be empty.
bool InsideOutline(const std::vector<float>& outline, float x, float z) {
  size_t n = outline.size() / 3;
  bool inside = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    float xi = outline[3 * i], zi = outline[3 * i + 2], xj = outline[3 * j], zj = outline[3 * j + 2];
    if (((zi > z) != (zj > z)) && (x < (xj - xi) * (z - zi) / (zj - zi) + xi)) inside = !inside;
  }
  return inside;
}

void FillSolid(rcHeightfield& hf, const NavMeshBox& box, const rcConfig& cfg, rcContext& ctx) {
  std::vector<Vector3> corners = BoxCorners(box);
  Vector3 mn = corners[0], mx = corners[0];
  for (Vector3 c : corners) {
    mn = Vector3::Min(mn, c);
    mx = Vector3::Max(mx, c);
  }
  std::vector<float> outline = Footprint(box);
  // Nine floats are three points; a box seen edge-on from above leaves fewer.
  if (outline.size() < 9) return;  // no area to fill
  int x0 = std::max(0, static_cast<int>(std::floor((mn.x - cfg.bmin[0]) / cfg.cs)));
  int x1 = std::min(hf.width - 1, static_cast<int>(std::floor((mx.x - cfg.bmin[0]) / cfg.cs)));
  int z0 = std::max(0, static_cast<int>(std::floor((mn.z - cfg.bmin[2]) / cfg.cs)));
  int z1 = std::min(hf.height - 1, static_cast<int>(std::floor((mx.z - cfg.bmin[2]) / cfg.cs)));
  // Turns a world height into a voxel level within Recast's span limit. With a grid floor of 0 and
  // cells 0.25 high, a box from 0.5 to 2 spans levels 2 to 8.
  auto voxel = [&](float y) {
    return static_cast<unsigned short>(std::clamp(static_cast<int>(std::floor((y - cfg.bmin[1]) / cfg.ch)), 0, RC_SPAN_MAX_HEIGHT));
  };
  // A flat obstacle still gets one level, as a span needs its top above its bottom.
  unsigned short bottom = voxel(mn.y), top = std::max(voxel(mx.y), static_cast<unsigned short>(bottom + 1));
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      float cx = cfg.bmin[0] + (x + 0.5f) * cfg.cs, cz = cfg.bmin[2] + (z + 0.5f) * cfg.cs;
      // A column is filled when its centre lies in the outline. The null area keeps the obstacle's
      // top from counting as ground; the climb argument lets a merged span keep the walkable mark
      // of a surface ending at nearly the same height.
      if (InsideOutline(outline, cx, cz)) rcAddSpan(&ctx, hf, x, z, bottom, top, RC_NULL_AREA, cfg.walkableClimb);
    }
}

// Frees a Recast object on each way out of Build, including the early failures. Copying is barred
// because two owners would free the same object twice.
template <class T, void (*Free)(T*)>
struct Owned {
  T* p;
  explicit Owned(T* x) : p(x) {}
  ~Owned() { Free(p); }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  T& operator*() const { return *p; }
};

}  // namespace

// end_ and generation_ keep their old values, so they mean something only while the status is not
// PathInvalid.
void NavMeshPath::ClearCorners() {
  corners_.clear();
  polygons_.clear();
  status_ = NavMeshPathStatus::PathInvalid;
}

bool NavMesh::Build(const NavMeshBuildInput& in) {
  // A failed build also removes the previous mesh, so agents never go on walking ground that the
  // new input has replaced.
  auto fail = [](const std::string& why) {
    Clear();
    Log::Warning("Navigation mesh not built: " + why);
    return false;
  };
  const NavMeshBuildSettings& st = in.settings;
  // Written as negated comparisons so that a NaN setting is refused too.
  if (!(st.cellSize > 0) || !(st.cellHeight > 0) || !(st.agentHeight > 0) || !(st.agentRadius >= 0) ||
      !(st.agentMaxClimb >= 0))
    return fail("cell sizes and agent height must be positive");

  Geometry g;
  for (size_t i = 0; i < in.vertices.size(); ++i) g.AddVertex(in.vertices[i]);
  size_t vertexCount = in.vertices.size();
  // One or two indices left over at the end are ignored.
  for (size_t i = 0; i + 2 < in.indices.size(); i += 3) {
    int a = in.indices[i], b = in.indices[i + 1], c = in.indices[i + 2];
    if (a < 0 || b < 0 || c < 0 || static_cast<size_t>(a) >= vertexCount || static_cast<size_t>(b) >= vertexCount ||
        static_cast<size_t>(c) >= vertexCount)
      return fail("a ground triangle names a vertex that does not exist");
    if (g.Normal(a, b, c).y < 0) std::swap(b, c);  // ground faces up whatever its winding
    g.AddTriangle(a, b, c);
  }
  for (auto& box : in.groundBoxes) AddBox(g, box);
  if (g.tris.empty()) return fail("no ground");
  // Obstacles only widen the bounds here; they are filled in as solid columns below.
  for (auto& box : in.obstacles)
    for (Vector3 c : BoxCorners(box)) g.AddVertex(c);
  // Box corners are in the list by now, so this covers them too. It has to come before the grid
  // size is worked out, as the conversions to whole cells need finite numbers.
  for (float f : g.verts)
    if (!std::isfinite(f)) return fail("a vertex is not a finite number");

  int nv = static_cast<int>(g.verts.size() / 3), nt = static_cast<int>(g.tris.size() / 3);
  rcConfig cfg{};
  cfg.cs = st.cellSize;
  cfg.ch = st.cellHeight;
  cfg.walkableSlopeAngle = std::clamp(st.agentMaxSlope, 0.0f, 89.0f);
  // Rounded to the strict side for the agent: with cells 0.25 high, height 2 becomes 8 levels and
  // a climb of 0.4 becomes 1, not 2. With cells 0.3 wide, a radius of 0.5 becomes 2 cells. Recast
  // needs a height of at least 3.
  cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(st.agentHeight / cfg.ch)));
  cfg.walkableClimb = static_cast<int>(std::floor(st.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(st.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Converts a world area into cells: 2 square units at a cell size of 0.25 are 32 cells.
  cfg.minRegionArea = static_cast<int>(st.minRegionArea / (cfg.cs * cfg.cs));
  cfg.mergeRegionArea = 400;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = cfg.cs * 6.0f;
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcBounds(g.verts.data(), nv, cfg.bmin, cfg.bmax);
  cfg.bmax[1] += st.agentHeight;  // room above the highest ground
  // Worked out in double so that a huge extent is refused here, before rcCalcGridSize puts the
  // counts into ints and the heightfield is allocated.
  double gw = std::ceil((cfg.bmax[0] - cfg.bmin[0]) / cfg.cs), gh = std::ceil((cfg.bmax[2] - cfg.bmin[2]) / cfg.cs);
  if (gw > kMaxGridSide || gh > kMaxGridSide || gw * gh > kMaxGridCells)
    return fail("the ground is too large for the cell size (" + std::to_string(static_cast<long long>(gw)) + " x " +
                std::to_string(static_cast<long long>(gh)) + " cells)");
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
  if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("out of memory for the heightfield");
  // Walkable marks only where the slope allows; obstacle faces stay unwalkable.
  std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.verts.data(), nv, g.tris.data(), nt, areas.data());
  if (!rcRasterizeTriangles(&ctx, g.verts.data(), nv, g.tris.data(), areas.data(), nt, *solid, cfg.walkableClimb))
    return fail("rasterising failed");
  // Rasterised surfaces would leave a box hollow (with a floor inside); an obstacle is solid
  // from its bottom to its top in every column its footprint covers.
  for (auto& box : in.obstacles) FillSolid(*solid, box, cfg, ctx);
  // The filters look at whole columns, so the obstacles must already be in. The first can make a
  // low step walkable; the next two then remove ledges and places without headroom.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return fail("compacting failed");
  // Pulls the walkable area back from its edges by the agent's radius, so a path can be followed
  // with the agent's centre.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("eroding failed");
  // Ground boxes with an area of their own get polygons of their own.
  for (auto& box : in.groundBoxes) {
    if (box.area == Walkable) continue;
    std::vector<float> outline = Footprint(box);
    float lowest = 1e30f, highest = -1e30f;
    for (auto& c : BoxCorners(box)) {
      lowest = std::min(lowest, c.y);
      highest = std::max(highest, c.y);
    }
    // Only cells that are still walkable take the new area, so this does not undo the erosion. The
    // range reaches one climb above the box because the voxel surface can lie a little over its
    // true top.
    rcMarkConvexPolyArea(&ctx, outline.data(), static_cast<int>(outline.size() / 3), lowest,
                         highest + st.agentMaxClimb, RecastArea(box.area), *chf);
  }
  // The regions are grown from this distance field, so it has to be built first.
  if (!rcBuildDistanceField(&ctx, *chf)) return fail("distance field failed");
  if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions failed");
  Owned<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
  if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return fail("contours failed");
  Owned<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
  if (!rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) return fail("polygons failed");
  Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
  if (!rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return fail("detail mesh failed");
  // The steps before can all succeed and still leave nothing, for example when the radius erodes
  // the whole ground.
  if (pmesh.p->npolys == 0) return fail("no walkable ground for the agent size");

  // Recast leaves the polygon flags at zero, and a polygon without flags is passed over by each
  // query, so they are filled in from the area here.
  for (int i = 0; i < pmesh.p->npolys; ++i) {
    int32_t area = pmesh.p->areas[i] == RC_WALKABLE_AREA ? Walkable : pmesh.p->areas[i];
    pmesh.p->areas[i] = static_cast<unsigned char>(area);
    pmesh.p->flags[i] = FlagsFor(area);
  }
  dtNavMeshCreateParams params{};
  params.verts = pmesh.p->verts;
  params.vertCount = pmesh.p->nverts;
  params.polys = pmesh.p->polys;
  params.polyAreas = pmesh.p->areas;
  params.polyFlags = pmesh.p->flags;
  params.polyCount = pmesh.p->npolys;
  params.nvp = pmesh.p->nvp;
  params.detailMeshes = dmesh.p->meshes;
  params.detailVerts = dmesh.p->verts;
  params.detailVertsCount = dmesh.p->nverts;
  params.detailTris = dmesh.p->tris;
  params.detailTriCount = dmesh.p->ntris;
  // These three are in world units, unlike the cell counts in cfg.
  params.walkableHeight = st.agentHeight;
  params.walkableRadius = st.agentRadius;
  params.walkableClimb = st.agentMaxClimb;
  rcVcopy(params.bmin, pmesh.p->bmin);
  rcVcopy(params.bmax, pmesh.p->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) return fail("the polygon mesh is too large for one tile");

  FreeMesh();
  MeshState& s = S();
  s.mesh = dtAllocNavMesh();
  // With DT_TILE_FREE_DATA the mesh takes over the data and frees it with the tile. If no mesh was
  // allocated nobody owns the data, so it is freed here.
  if (!s.mesh || dtStatusFailed(s.mesh->init(data, size, DT_TILE_FREE_DATA))) {
    if (!s.mesh) dtFree(data);
    return fail("the navigation mesh could not be created");
  }
  s.query = dtAllocNavMeshQuery();
  if (!s.query || dtStatusFailed(s.query->init(s.mesh, kQueryNodes))) return fail("the query could not be created");
  ++s.generation;
  s.climb = st.agentMaxClimb;
  // These are the bounds of the whole grid, so they take in the obstacles and the headroom, not
  // just the walkable surface.
  Vector3 mn(pmesh.p->bmin[0], pmesh.p->bmin[1], pmesh.p->bmin[2]), mx(pmesh.p->bmax[0], pmesh.p->bmax[1], pmesh.p->bmax[2]);
  s.bounds.center = (mn + mx) * 0.5f;
  s.bounds.extents = (mx - mn) * 0.5f;
  // Comes last, so agents that react by querying find the new mesh, generation and bounds in
  // place.
  NavMeshAgent::OnMeshChanged();
  return true;
}

void NavMesh::Clear() {
  MeshState& s = S();
  // Read before the mesh is freed. The generation rises either way, but agents are told only when
  // there was a mesh to lose.
  bool had = s.mesh != nullptr;
  FreeMesh();
  ++s.generation;
  s.bounds = {};
  if (had) NavMeshAgent::OnMeshChanged();
}

bool NavMesh::HasMesh() { return S().mesh != nullptr; }
uint64_t NavMesh::generation() { return S().generation; }
Bounds NavMesh::bounds() { return S().bounds; }

int32_t NavMesh::PolygonCount() {
  const dtNavMesh* mesh = S().mesh;
  if (!mesh) return 0;
  const dtMeshTile* tile = mesh->getTile(0);
  return tile && tile->header ? tile->header->polyCount : 0;
}

dtNavMeshQuery* NavMesh::Query() { return S().query; }

void NavMesh::MakeFilter(int32_t areaMask, dtQueryFilter& filter) {
  // The low 16 bits line up with FlagsFor, so a mask of −1 selects each area that has a flag.
  filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
  filter.setExcludeFlags(0);
}

bool NavMesh::FindNearest(Vector3 point, Vector3 halfExtents, int32_t areaMask, uint32_t& polygon, Vector3& nearest) {
  dtNavMeshQuery* q = Query();
  if (!q) return false;
  dtQueryFilter filter;
  MakeFilter(areaMask, filter);
  float p[3] = {point.x, point.y, point.z}, ext[3] = {halfExtents.x, halfExtents.y, halfExtents.z}, out[3];
  dtPolyRef ref = 0;
  // Finding nothing within the box counts as success in Detour, with a zero reference, so both are
  // tested. The outputs are written only when a polygon is found.
  if (dtStatusFailed(q->findNearestPoly(p, ext, &filter, &ref, out)) || ref == 0) return false;
  polygon = ref;
  nearest = {out[0], out[1], out[2]};
  return true;
}

bool NavMesh::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int32_t areaMask) {
  hit = {};
  if (!HasMesh() || !(maxDistance > 0)) return false;
  // The cap keeps an infinite distance from giving an infinite search box.
  float d = std::min(maxDistance, 1e6f);
  uint32_t ref = 0;
  Vector3 nearest;
  if (!FindNearest(source, {d, d, d}, areaMask, ref, nearest)) return false;
  float distance = Vector3::Distance(source, nearest);
  // The search covers a box, whose corners reach farther than d: with d = 1, a point 0.9 away on
  // both x and z is 1.27 away and is refused.
  if (distance > d + 1e-5f) return false;
  unsigned char area = 0;
  S().mesh->getPolyArea(ref, &area);
  hit.position = nearest;
  hit.distance = distance;
  hit.mask = static_cast<int32_t>(1u << area);
  hit.hit = true;
  return true;
}

// Takes a start polygon already known to the caller and snaps only the target. The path is cleared
// first, so on failure it is empty and PathInvalid.
bool NavMesh::PathBetween(uint32_t startPolygon, Vector3 start, Vector3 target, int32_t areaMask, NavMeshPath& path) {
  path.ClearCorners();
  dtNavMeshQuery* q = Query();
  if (!q) return false;
  uint32_t endRef = 0;
  Vector3 end;
  if (!FindNearest(target, {kEndpointExtent[0], kEndpointExtent[1], kEndpointExtent[2]}, areaMask, endRef, end))
    return false;
  dtQueryFilter filter;
  MakeFilter(areaMask, filter);
  float sp[3] = {start.x, start.y, start.z}, ep[3] = {end.x, end.y, end.z};
  dtPolyRef polys[kMaxPathPolygons];
  int n = 0;
  dtStatus status = q->findPath(startPolygon, endRef, sp, ep, &filter, polys, &n, kMaxPathPolygons);
  if (dtStatusFailed(status) || n == 0) return false;
  // When the target cannot be reached, or the limits run out, Detour returns the way to the
  // nearest polygon it found, so the last one differs from the target's.
  bool partial = polys[n - 1] != endRef;
  if (partial) {
    float closest[3];
    // Moves the end onto the last polygon reached, so the corners do not lead beyond the corridor.
    if (dtStatusSucceed(q->closestPointOnPoly(polys[n - 1], ep, closest, nullptr))) dtVcopy(ep, closest);
  }
  float corners[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  dtPolyRef refs[kMaxCorners];
  int nc = 0;
  if (dtStatusFailed(q->findStraightPath(sp, ep, polys, n, corners, flags, refs, &nc, kMaxCorners, 0)) || nc == 0)
    return false;
  for (int i = 0; i < nc; ++i) path.corners_.emplace_back(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]);
  path.polygons_.assign(polys, polys + n);
  path.end_ = {ep[0], ep[1], ep[2]};
  // The stored polygon references belong to this mesh, and the stamp lets a holder notice that it
  // was replaced.
  path.generation_ = S().generation;
  path.status_ = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return true;
}

bool NavMesh::CalculatePath(Vector3 source, Vector3 target, int32_t areaMask, NavMeshPath& path) {
  path.ClearCorners();
  uint32_t startRef = 0;
  Vector3 start;
  // The extents are half sizes: the source must have ground within a box reaching 1 unit sideways
  // and 2 up or down.
  if (!FindNearest(source, {kEndpointExtent[0], kEndpointExtent[1], kEndpointExtent[2]}, areaMask, startRef, start))
    return false;
  return PathBetween(startRef, start, target, areaMask, path);
}

// Gives the area to the polygons whose centre lies in the box and returns how many changed. A
// polygon is changed whole or not at all. The generation stays and agents are not notified, so
// paths found earlier are not marked stale.
int32_t NavMesh::SetArea(const NavMeshBox& box, int32_t area) {
  MeshState& s = S();
  if (!s.mesh) return 0;
  // Detour's public getTile is the const one, hence the const pointer. The mesh is a single tile,
  // so tile 0 holds each polygon.
  const dtNavMesh* constMesh = s.mesh;
  const dtMeshTile* tile = constMesh->getTile(0);
  if (!tile || !tile->header) return 0;
  area = std::clamp(area, 0, 15);
  Quaternion inverse = Quaternion::Inverse(box.rotation);
  Vector3 h = Vector3(std::fabs(box.size.x), std::fabs(box.size.y), std::fabs(box.size.z)) * 0.5f;
  dtPolyRef base = s.mesh->getPolyRefBase(tile);
  int32_t changed = 0;
  for (int i = 0; i < tile->header->polyCount; ++i) {
    const dtPoly& poly = tile->polys[i];
    if (poly.getType() != DT_POLYTYPE_GROUND || poly.vertCount == 0) continue;
    Vector3 centre;
    for (int v = 0; v < poly.vertCount; ++v) {
      const float* p = &tile->verts[poly.verts[v] * 3];
      centre += Vector3(p[0], p[1], p[2]);
    }
    centre /= static_cast<float>(poly.vertCount);
    // Taken into the box's own frame, so a rotated box can be tested axis by axis.
    Vector3 local = inverse * (centre - box.center);
    // The climb widens the height test only. For a 4 × 2 × 4 box and a climb of 0.4, a centre 1.3
    // above the middle still passes, while one 2.5 to the side does not.
    if (std::fabs(local.x) > h.x || std::fabs(local.z) > h.z || std::fabs(local.y) > h.y + s.climb) continue;
    if (poly.getArea() == area) continue;
    // A polygon's reference is the tile's base with its index in the low bits. Area and flags
    // change together: queries filter by the flags, and SamplePosition reports the area.
    s.mesh->setPolyArea(base | static_cast<dtPolyRef>(i), static_cast<unsigned char>(area));
    s.mesh->setPolyFlags(base | static_cast<dtPolyRef>(i), FlagsFor(area));
    ++changed;
  }
  return changed;
}

// The generation goes on counting across a reset, so a path from before it does not match a mesh
// built later.
void NavMesh::Reset() { Clear(); }

}  // namespace platform
