/*
 * Computes world poses, bounds, ray hits and penetration depths for box, sphere and capsule
 * shapes, without keeping state. ComputeShapePose packs sizes into halfExtents by type, and
 * ShapeBounds, RayShape and SpherePenetration read the same packing: half sizes for a box, the
 * radius in x for a sphere, the radius in x and half the inner segment in y for a capsule. A
 * capsule lies along its local y axis, its real direction being folded into the rotation.
 */
#include "platform/physics/ShapeMath.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Floor for box half sizes and radii; RayShape divides by the radius to get normals, so it must
// not be zero.
constexpr float kMinDimension = 1e-4f;
constexpr float kInsideEpsilon = 1e-6f;

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Solves |m + t*u| = r for the nearer root. u must be unit length, since the quadratic's leading
// coefficient is taken as 1. From 5 away, heading at a sphere of radius 1: b = -5, c = 24, disc =
// 1, t = 4. A sphere behind the ray gives a negative t and false, with t already overwritten.
bool RaySphere(Vector3 o, Vector3 u, Vector3 center, float r, float& t) {
  Vector3 m = o - center;
  float b = Vector3::Dot(m, u);
  float c = Vector3::Dot(m, m) - r * r;
  if (c < -kInsideEpsilon) return false;  // starts inside
  float disc = b * b - c;
  if (disc < 0) return false;
  t = -b - std::sqrt(disc);
  return t >= 0;
}

}  // namespace

ShapePose ComputeShapePose(const Collider::ShapeDesc& desc, Vector3 objectPosition, Quaternion objectRotation,
                           Vector3 lossyScale) {
  Vector3 s = Abs(lossyScale);
  ShapePose pose;
  // The centre uses the signed scale, so a mirrored object moves it to the other side, while sizes
  // use the absolute scale: centre x 1 at scale -2 lands at -2.
  pose.position = objectPosition + objectRotation * Vector3::Scale(desc.center, lossyScale);
  pose.rotation = objectRotation;
  switch (desc.type) {
    case Collider::ShapeType::Box: {
      Vector3 h = Abs(Vector3::Scale(desc.dims, s)) * 0.5f;
      pose.halfExtents = {std::max(h.x, kMinDimension), std::max(h.y, kMinDimension), std::max(h.z, kMinDimension)};
      break;
    }
    case Collider::ShapeType::Sphere: {
      // The largest axis scale keeps it a sphere: radius 0.5 at scale (1, 2, 3) becomes 1.5.
      float r = std::fabs(desc.dims.x) * std::max({s.x, s.y, s.z});
      pose.halfExtents = {std::max(r, kMinDimension), 0, 0};
      break;
    }
    case Collider::ShapeType::Capsule: {
      // dims holds the radius in x, the full height with caps in y and the axis index in z. The
      // clamp also keeps s[axis] in range.
      int axis = std::clamp(static_cast<int>(desc.dims.z), 0, 2);
      float radiusScale = axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
      float r = std::max(std::fabs(desc.dims.x) * radiusScale, kMinDimension);
      float h = std::fabs(desc.dims.y) * s[axis];
      // Height 2 with radius 0.5 leaves a half segment of 0.5. A height below two radii gives 0,
      // which makes the capsule a sphere.
      pose.halfExtents = {r, std::max(0.0f, h * 0.5f - r), 0};
      if (axis == 0) pose.rotation = objectRotation * Quaternion::FromToRotation(Vector3::up(), Vector3::right());
      if (axis == 2) pose.rotation = objectRotation * Quaternion::FromToRotation(Vector3::up(), Vector3::forward());
      break;
    }
  }
  return pose;
}

Bounds ShapeBounds(Collider::ShapeType type, const ShapePose& pose) {
  Bounds b;
  b.center = pose.position;
  const Vector3& h = pose.halfExtents;
  switch (type) {
    case Collider::ShapeType::Box: {
      // Summing the absolute rotated half axes gives the tightest enclosing box: a cube of half
      // size 1 turned 45 degrees about y gets x extent 1.414.
      Vector3 ax = Abs(pose.rotation * Vector3(h.x, 0, 0));
      Vector3 ay = Abs(pose.rotation * Vector3(0, h.y, 0));
      Vector3 az = Abs(pose.rotation * Vector3(0, 0, h.z));
      b.extents = ax + ay + az;
      break;
    }
    case Collider::ShapeType::Sphere:
      b.extents = {h.x, h.x, h.x};
      break;
    case Collider::ShapeType::Capsule:
      b.extents = Abs(pose.rotation * Vector3(0, h.y, 0)) + Vector3(h.x, h.x, h.x);
      break;
  }
  return b;
}

// Accepts just the identity rotation, as q or -q; a quarter turn returns false although its axes
// still line up.
bool IsAxisAligned(Quaternion q) {
  return std::fabs(q.x) < 1e-6f && std::fabs(q.y) < 1e-6f && std::fabs(q.z) < 1e-6f;
}

bool RayBoxExit(Vector3 origin, Vector3 dir, Vector3 mn, Vector3 mx, float& exit) {
  // Starting tmin at 0 rejects boxes wholly behind the origin and accepts an origin inside. The
  // exit is in multiples of dir: from 0 along x through a box spanning 2 to 5 it is 5.
  float tmin = 0, tmax = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(dir[i]) < 1e-12f) {
      if (origin[i] < mn[i] || origin[i] > mx[i]) return false;
      continue;
    }
    float inv = 1.0f / dir[i];
    float t1 = (mn[i] - origin[i]) * inv, t2 = (mx[i] - origin[i]) * inv;
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  exit = tmax;
  return true;
}

// dir must be unit length for the sphere roots and for t to be a distance comparable with maxT.
// Rotation keeps lengths, so t found in local space holds in the world. A ray starting inside the
// shape reports no hit. On false, t may have been changed, but normal has not.
bool RayShape(Collider::ShapeType type, Vector3 position, Quaternion rotation, Vector3 h, Vector3 origin, Vector3 dir,
              float maxT, float& t, Vector3& normal) {
  Quaternion inv = Quaternion::Inverse(rotation);
  Vector3 o = inv * (origin - position);
  Vector3 u = inv * dir;
  Vector3 localNormal;
  bool hit = false;
  switch (type) {
    case Collider::ShapeType::Box: {
      bool inside = true;
      for (int i = 0; i < 3; ++i)
        if (std::fabs(o[i]) >= h[i] - kInsideEpsilon) inside = false;
      if (inside) return false;
      float tmin = -std::numeric_limits<float>::infinity(), tmax = std::numeric_limits<float>::infinity();
      int axis = -1;
      for (int i = 0; i < 3; ++i) {
        if (std::fabs(u[i]) < 1e-12f) {
          if (o[i] < -h[i] || o[i] > h[i]) return false;
          continue;
        }
        float t1 = (-h[i] - o[i]) / u[i], t2 = (h[i] - o[i]) / u[i];
        if (t1 > t2) std::swap(t1, t2);
        // The slab entered last is the face that is hit, so its axis gives the normal. From x = -5
        // along +x at half size 1, t1 = 4, t2 = 6 and the normal is -x.
        if (t1 > tmin) {
          tmin = t1;
          axis = i;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
      }
      if (axis < 0 || tmin < 0) return false;
      t = tmin;
      localNormal[axis] = u[axis] > 0 ? -1.0f : 1.0f;
      hit = true;
      break;
    }
    case Collider::ShapeType::Sphere: {
      if (!RaySphere(o, u, Vector3::zero(), h.x, t)) return false;
      localNormal = (o + u * t) / h.x;
      hit = true;
      break;
    }
    case Collider::ShapeType::Capsule: {
      float r = h.x, s = h.y;
      // Inside when closer to the segment than the radius.
      float cy = std::clamp(o.y, -s, s);
      if ((o - Vector3(0, cy, 0)).sqrMagnitude() < r * r - kInsideEpsilon) return false;
      float best = std::numeric_limits<float>::infinity();
      // Side wall first, as an endless cylinder around y. Just x and z count, so a is not 1 and
      // stays in the quadratic; a ray along y skips this and can hit only the caps.
      float a = u.x * u.x + u.z * u.z;
      if (a > 1e-12f) {
        float b = o.x * u.x + o.z * u.z;
        float c = o.x * o.x + o.z * o.z - r * r;
        float disc = b * b - a * c;
        if (disc >= 0) {
          float tc = (-b - std::sqrt(disc)) / a;
          float y = o.y + u.y * tc;
          if (tc >= 0 && y >= -s && y <= s) {
            best = tc;
            localNormal = Vector3(o.x + u.x * tc, 0, o.z + u.z * tc) / r;
          }
        }
      }
      for (float capY : {s, -s}) {
        float tc = 0;
        Vector3 cap(0, capY, 0);
        if (!RaySphere(o, u, cap, r, tc) || tc >= best) continue;
        Vector3 p = o + u * tc;
        // With s = 1, a hit on the upper sphere at y = 0.8 lies within the capsule and is dropped.
        // When s is 0 neither test applies, so the whole sphere counts.
        if ((capY > 0 && p.y < s) || (capY < 0 && p.y > -s)) continue;  // that side belongs to the cylinder
        best = tc;
        localNormal = (p - cap) / r;
      }
      if (!std::isfinite(best)) return false;
      t = best;
      hit = true;
      break;
    }
  }
  if (!hit || t > maxT) return false;
  normal = (rotation * localNormal).normalized();
  return true;
}

// The result says that the type was handled, not that the shapes touch: callers must look at the
// sign of depth. Radii 1 and 1 at distance 1.5 give 0.5; at distance 3 they give -1, the gap.
bool SpherePenetration(Vector3 center, float radius, Collider::ShapeType otherType, Vector3 otherPosition,
                       Quaternion otherRotation, Vector3 h, float& depth) {
  Vector3 local = Quaternion::Inverse(otherRotation) * (center - otherPosition);
  switch (otherType) {
    case Collider::ShapeType::Sphere:
      depth = radius + h.x - local.magnitude();
      return true;
    case Collider::ShapeType::Capsule: {
      Vector3 onAxis(0, std::clamp(local.y, -h.y, h.y), 0);
      depth = radius + h.x - (local - onAxis).magnitude();
      return true;
    }
    case Collider::ShapeType::Box: {
      Vector3 closest(std::clamp(local.x, -h.x, h.x), std::clamp(local.y, -h.y, h.y), std::clamp(local.z, -h.z, h.z));
      Vector3 gap = local - closest;
      if (gap.sqrMagnitude() > 0) {
        depth = radius - gap.magnitude();
      } else {  // centre inside the box: deeper than the radius
        // Adds the way out through the nearest face: half size 1, centre at x = 0.8 and radius 0.5
        // give 0.7.
        depth = radius + std::min({h.x - std::fabs(local.x), h.y - std::fabs(local.y), h.z - std::fabs(local.z)});
      }
      return true;
    }
  }
  return false;
}

// Separating axis test that returns the smallest overlap over the face normals and edge cross
// products. Negative means separated, though its size can be less than the true distance between
// corners.
float BoxPenetration(Vector3 posA, Quaternion rotA, Vector3 halfA, Vector3 posB, Quaternion rotB, Vector3 halfB) {
  Vector3 a[3] = {rotA * Vector3::right(), rotA * Vector3::up(), rotA * Vector3::forward()};
  Vector3 b[3] = {rotB * Vector3::right(), rotB * Vector3::up(), rotB * Vector3::forward()};
  Vector3 t = posB - posA;
  float depth = std::numeric_limits<float>::infinity();
  auto test = [&](Vector3 axis) {
    float len = axis.magnitude();
    if (len < 1e-6f) return;  // parallel edges: the face axes decide
    axis = axis / len;
    float ra = 0, rb = 0;
    for (int i = 0; i < 3; ++i) {
      ra += halfA[i] * std::fabs(Vector3::Dot(a[i], axis));
      rb += halfB[i] * std::fabs(Vector3::Dot(b[i], axis));
    }
    // Half sizes 1 and 1 with centres 1.5 apart along x overlap by 0.5 on that axis. One negative
    // axis settles separation, as min never raises the result.
    depth = std::min(depth, ra + rb - std::fabs(Vector3::Dot(t, axis)));
  };
  for (int i = 0; i < 3; ++i) {
    test(a[i]);
    test(b[i]);
  }
  // Boxes can be separated edge against edge while all six face axes still overlap, so the cross
  // products are needed too.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) test(Vector3::Cross(a[i], b[j]));
  return depth;
}

}  // namespace platform
