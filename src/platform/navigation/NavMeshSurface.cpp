/*
 * Turns the sources and colliders under a surface into oriented boxes, has NavMesh build the one
 * shared mesh from them, and lets sources switch their area afterwards. A successful build stamps
 * the mesh's generation on the surface and its sources. That stamp later decides whether a source
 * may still change areas and whether a disabled surface may clear the mesh.
 */
#include "platform/navigation/NavMeshSurface.h"

#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"

namespace platform {
namespace {

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

NavMeshBox BoxIn(const Transform& t, Vector3 center, Vector3 size, int32_t area) {
  NavMeshBox box;
  box.center = t.TransformPoint(center);
  // Absolute values keep mirrored objects valid: size 2 at scale -3 gives 6.
  box.size = Vector3::Scale(Abs(size), Abs(t.lossyScale()));
  box.rotation = t.rotation();
  box.area = area;
  return box;
}

NavMeshBox BoxOf(const Collider& c) {
  if (auto* box = dynamic_cast<const BoxCollider*>(&c)) return BoxIn(c.transform(), box->center, box->size, 0);
  Bounds b = c.bounds();  // spheres and capsules count as their bounds
  NavMeshBox out;
  out.center = b.center;
  out.size = b.size();
  return out;
}

}  // namespace

NavMeshBox NavMeshSource::WorldBox() const { return BoxIn(transform(), Center, Size, Area); }

// Switching off turns the polygons back to Walkable; it does not remove the ground. Sources of
// area 0 have nothing to switch, and a stale stamp means the polygons belong to another mesh.
void NavMeshSource::Apply(bool on) {
  if (Area == NavMesh::Walkable || builtInto_ != NavMesh::generation() || !NavMesh::HasMesh()) return;
  NavMesh::SetArea(WorldBox(), on ? Area : NavMesh::Walkable);
}

void NavMeshSource::OnEnable() { Apply(true); }
void NavMeshSource::OnDisable() { Apply(false); }

NavMeshBuildInput NavMeshSurface::CollectInput() const {
  NavMeshBuildInput in;
  in.settings.agentRadius = AgentRadius;
  in.settings.agentHeight = AgentHeight;
  in.settings.agentMaxClimb = AgentMaxClimb;
  in.settings.agentMaxSlope = AgentMaxSlope;
  in.settings.cellSize = CellSize;
  in.settings.cellHeight = CellHeight;
  // Inactive sources are collected too, so their polygons exist when they are enabled later.
  for (NavMeshSource* s : gameObject().GetComponentsInChildren<NavMeshSource>(true)) in.groundBoxes.push_back(s->WorldBox());
  for (Collider* c : gameObject().GetComponentsInChildren<Collider>(true)) {
    // Layer 3 gives bit 8. A layer in both masks counts as an obstacle, and one in neither is
    // ignored.
    int32_t bit = static_cast<int32_t>(1u << (c->gameObject().layer() & 31));
    if (ObstacleLayers & bit) {
      in.obstacles.push_back(BoxOf(*c));
    } else if (GroundLayers & bit) {
      in.groundBoxes.push_back(BoxOf(*c));
    }
  }
  return in;
}

bool NavMeshSurface::BuildNavMesh() {
  bool ok = NavMesh::Build(CollectInput());
  if (!ok) return false;
  built_ = NavMesh::generation();
  for (NavMeshSource* s : gameObject().GetComponentsInChildren<NavMeshSource>(true)) {
    // The stamp has to come before Apply, which returns early for a source of another generation.
    s->builtInto_ = built_;
    if (s->Area != NavMesh::Walkable && !s->isActiveAndEnabled()) s->Apply(false);
  }
  return true;
}

void NavMeshSurface::OnEnable() {
  if (BuildOnEnable) BuildNavMesh();
}

void NavMeshSurface::OnDisable() {
  // If something else has rebuilt the mesh since, the generations differ and the newer mesh stays.
  if (built_ != 0 && built_ == NavMesh::generation()) NavMesh::Clear();
  built_ = 0;
}

}  // namespace platform

using platform::NavMeshSource;
using platform::NavMeshSurface;

COLONY_COMPONENT(NavMeshSource, "platform", [](auto& f) {
  f.Field("Center", &NavMeshSource::Center);
  f.Field("Size", &NavMeshSource::Size);
  f.Field("Area", &NavMeshSource::Area);
});
COLONY_COMPONENT(NavMeshSurface, "platform", [](auto& f) {
  f.Field("GroundLayers", &NavMeshSurface::GroundLayers);
  f.Field("ObstacleLayers", &NavMeshSurface::ObstacleLayers);
  f.Field("BuildOnEnable", &NavMeshSurface::BuildOnEnable);
  f.Field("AgentRadius", &NavMeshSurface::AgentRadius);
  f.Field("AgentHeight", &NavMeshSurface::AgentHeight);
  f.Field("AgentMaxClimb", &NavMeshSurface::AgentMaxClimb);
  f.Field("AgentMaxSlope", &NavMeshSurface::AgentMaxSlope);
  f.Field("CellSize", &NavMeshSurface::CellSize);
  f.Field("CellHeight", &NavMeshSurface::CellHeight);
});
