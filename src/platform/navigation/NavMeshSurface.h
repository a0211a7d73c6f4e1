#pragma once
// The component form of the navigation mesh build.
//
// NavMeshSource: a patch of ground the agents walk on: the box Center/Size in its object's space
// (a height of 0 makes a flat patch at Center), with an area. Every source under a surface is
// part of the build, enabled or not, so switching one never rebuilds the mesh: a source with an
// area other than walkable owns its polygons, which carry its area while it is enabled and fall
// back to walkable while it is disabled. A walkable source switches nothing.
//
// NavMeshSurface: builds the level's mesh from what lies below its object (inactive objects
// included): NavMeshSources, colliders on `GroundLayers` as ground boxes and colliders on
// `ObstacleLayers` as obstacles. It builds when enabled (with `BuildOnEnable`) and clears the
// mesh it built when disabled or destroyed.

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/navigation/NavMesh.h"
#include "platform/scene/Component.h"

namespace platform {

class NavMeshSource : public Component {
 public:
  Vector3 Center;
  Vector3 Size{1, 0, 1};
  int32_t Area = NavMesh::Walkable;

  // The source's box in the world.
  NavMeshBox WorldBox() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavMeshSurface;
  void Apply(bool on);
  uint64_t builtInto_ = 0;  // the mesh generation this source is part of
};

class NavMeshSurface : public Component {
 public:
  int32_t GroundLayers = 0;
  int32_t ObstacleLayers = 0;
  bool BuildOnEnable = true;
  float AgentRadius = 0.5f;
  float AgentHeight = 2.0f;
  float AgentMaxClimb = 0.4f;
  float AgentMaxSlope = 45.0f;
  float CellSize = 0.1f;
  float CellHeight = 0.05f;

  // Collects the boxes below this object and builds the mesh; false when nothing walkable.
  bool BuildNavMesh();
  NavMeshBuildInput CollectInput() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t built_ = 0;
};

}  // namespace platform
