#pragma once
// An agent that walks its object over the navigation mesh. Enabling it snaps the object to the
// nearest mesh point; while enabled it owns the object's position and rotation (transform writes
// are overwritten at its next move). Agents move once per frame after Update: towards the next
// corner of their path, accelerating up to `speed`, braking before the end when `autoBraking`
// is set, stopping within `stoppingDistance`, and turning at `angularSpeed`.
//
// The tuning fields are plain public fields and may be set at any time, also while disabled.

#include <cstdint>
#include <memory>

#include "platform/core/Math.h"
#include "platform/navigation/NavMesh.h"
#include "platform/scene/Component.h"

class dtPathCorridor;

namespace platform {

class NavMeshAgent : public Component {
 public:
  NavMeshAgent();
  ~NavMeshAgent() override;

  float speed = 3.5f;
  float acceleration = 8.0f;
  float angularSpeed = 120.0f;  // degrees per second
  float stoppingDistance = 0.0f;
  bool autoBraking = true;
  float radius = 0.5f;
  float height = 2.0f;
  float baseOffset = 0.0f;  // height of the object above the mesh
  bool updatePosition = true;
  bool updateRotation = true;
  int32_t areaMask = NavMesh::AllAreas;

  bool isOnNavMesh() const;
  bool hasPath() const { return hasPath_; }
  bool pathPending() const { return false; }  // paths are computed inside the call
  NavMeshPathStatus pathStatus() const { return pathStatus_; }
  Vector3 destination() const { return destination_; }
  Vector3 velocity() const { return velocity_; }
  Vector3 nextPosition() const { return position_; }
  // The corner the agent is heading for (its position when it has no path).
  Vector3 steeringTarget() const;
  // Distance left along the path's corners; 0 without a path.
  float remainingDistance() const;
  bool isStopped() const { return isStopped_; }
  void SetIsStopped(bool stopped);

  bool SetDestination(Vector3 target);
  bool CalculatePath(Vector3 target, NavMeshPath& path) const;
  bool SetPath(const NavMeshPath& path);
  void ResetPath();
  // Moves the agent to the mesh point nearest `position` (clearing its path).
  bool Warp(Vector3 position);

  void OnEnable() override;
  void OnDisable() override;

  // The mesh was built or cleared: enabled agents snap to the new mesh.
  static void OnMeshChanged();

 private:
  bool Snap(Vector3 position);
  void Move(float dt);
  void WriteTransform();
  static void MoveAll();

  std::unique_ptr<dtPathCorridor> corridor_;
  bool onMesh_ = false;
  uint64_t generation_ = 0;
  bool hasPath_ = false;
  bool isStopped_ = false;
  NavMeshPathStatus pathStatus_ = NavMeshPathStatus::PathInvalid;
  Vector3 position_;
  Vector3 velocity_;
  Vector3 destination_;
  Vector3 heading_;
  size_t slot_ = 0;
  bool listed_ = false;
};

}  // namespace platform
