#pragma once
// Geometry of collider shapes in the world: where a shape sits for a given object pose and lossy
// scale, its bounds, and exact ray intersections (used by src/platform/physics).

#include "platform/core/Math.h"
#include "platform/physics/Collider.h"

namespace platform {

struct ShapePose {
  Vector3 position;     // shape centre
  Quaternion rotation;  // shape rotation; a capsule's axis is turned onto the shape's local Y
  // Box: half extents. Sphere: (radius, 0, 0). Capsule: (radius, half length of its segment, 0).
  Vector3 halfExtents;
};

ShapePose ComputeShapePose(const Collider::ShapeDesc& desc, Vector3 objectPosition, Quaternion objectRotation,
                           Vector3 lossyScale);
Bounds ShapeBounds(Collider::ShapeType type, const ShapePose& pose);
bool IsAxisAligned(Quaternion q);

// Where a ray from `origin` along unit `dir` leaves the box [mn, mx]; false when it never
// reaches it.
bool RayBoxExit(Vector3 origin, Vector3 dir, Vector3 mn, Vector3 mx, float& exit);
// The first entry of a ray (unit `dir`) into the shape within [0, maxT]; a ray starting inside
// the shape does not hit it.
bool RayShape(Collider::ShapeType type, Vector3 position, Quaternion rotation, Vector3 halfExtents, Vector3 origin,
              Vector3 dir, float maxT, float& t, Vector3& normal);

// How deep a sphere reaches into a box, sphere or capsule (negative: the gap between them).
// False for pairs it does not handle exactly.
bool SpherePenetration(Vector3 center, float radius, Collider::ShapeType otherType, Vector3 otherPosition,
                       Quaternion otherRotation, Vector3 otherHalfExtents, float& depth);

// How deep two boxes overlap along their axis of least overlap (negative: separated), by the
// separating-axis test.
float BoxPenetration(Vector3 posA, Quaternion rotA, Vector3 halfA, Vector3 posB, Quaternion rotB, Vector3 halfB);

}  // namespace platform
