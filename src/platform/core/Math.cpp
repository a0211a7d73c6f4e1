/*
 * Implements the heavier vector, quaternion, colour, gradient, matrix and box operations declared
 * in the header. Quaternion construction builds on AngleAxis and on normalisation, and GLM does
 * the matrix work and the quaternion slerp. Degenerate input is mostly caught by small thresholds
 * before a division or acos, and gives a neutral result such as zero or the identity. Angles enter
 * and leave in degrees and are converted to radians only around the trigonometry.
 */
#include "platform/core/Math.h"

#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>

namespace platform {

Vector3 Vector3::MoveTowards(Vector3 cur, Vector3 target, float maxDelta) {
  Vector3 d = target - cur;
  float dist = d.magnitude();
  // The zero test matters when maxDelta is negative: without it, a point already at the target
  // would divide by zero.
  if (dist <= maxDelta || dist == 0.0f) return target;
  return cur + d / dist * maxDelta;
}

Vector3 Vector3::Project(Vector3 v, Vector3 n) {
  float sq = Dot(n, n);
  if (sq < 1e-12f) return zero();
  // Dividing by the squared length means n need not be a unit vector. For a near-zero n the
  // projection is zero, so ProjectOnPlane returns v unchanged.
  return n * (Dot(v, n) / sq);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 n) { return v - Project(v, n); }

float Vector3::Angle(Vector3 from, Vector3 to) {
  float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine slightly past 1, where acos would return NaN.
  float c = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(c) * kRad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  float a = Angle(from, to);
  Vector3 c = Cross(from, to);
  // Parallel or opposite directions have a zero cross product and so count as positive.
  float sign = Dot(axis, c) < 0 ? -1.0f : 1.0f;
  return a * sign;
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
  t = Mathf::Clamp01(t);
  float ma = a.magnitude(), mb = b.magnitude();
  if (ma < kEpsilon || mb < kEpsilon) return LerpUnclamped(a, b, t);
  Vector3 na = a / ma, nb = b / mb;
  float d = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
  float theta = std::acos(d) * t;
  // Removing the part of nb along na leaves a perpendicular vector; na and rel then span the plane
  // of the turn. For a = (2,0,0), b = (0,4,0) and t = 0.5, theta is 45 degrees and the length 3,
  // giving about (2.12, 2.12, 0).
  Vector3 rel = nb - na * d;
  Vector3 dir;
  if (rel.sqrMagnitude() < 1e-12f) {
    if (d > 0) {
      dir = na;
    } else {
      // Opposite directions: turn around any axis perpendicular to a.
      Vector3 axis = Cross(na, std::fabs(na.x) < 0.9f ? right() : up()).normalized();
      dir = Quaternion::AngleAxis(180.0f * t, axis) * na;
    }
  } else {
    dir = na * std::cos(theta) + rel.normalized() * std::sin(theta);
  }
  return dir * Mathf::LerpUnclamped(ma, mb, t);
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
  float sq = v.sqrMagnitude();
  if (sq > maxLength * maxLength) return v.normalized() * maxLength;
  return v;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.normalized();
  // An exact comparison is enough, because normalized() returns a true zero vector for an axis too
  // short to use.
  if (n.sqrMagnitude() == 0) return identity();
  return Quaternion(glm::angleAxis(degrees * kDeg2Rad, n.glm()));
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  Quaternion qx = AngleAxis(xDeg, Vector3::right());
  Quaternion qy = AngleAxis(yDeg, Vector3::up());
  Quaternion qz = AngleAxis(zDeg, Vector3::forward());
  // The rightmost factor acts first, so reordering these changes the rotation; eulerAngles()
  // inverts exactly this order.
  return qy * qx * qz;
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0) return identity();
  Vector3 r = Vector3::Cross(up, f);
  if (r.sqrMagnitude() < 1e-10f) {
    // Forward parallel to up: pick any right vector.
    r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::up() : Vector3::forward(), f);
  }
  r = r.normalized();
  // Up is rebuilt from the other two axes, so the three stay perpendicular even when the given up
  // is tilted. They become the matrix columns, the images of X, Y and Z.
  Vector3 u = Vector3::Cross(f, r);
  glm::mat3 m;
  m[0] = r.glm();
  m[1] = u.glm();
  m[2] = f.glm();
  return Quaternion(glm::quat_cast(m)).normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.normalized(), b = to.normalized();
  if (a.sqrMagnitude() == 0 || b.sqrMagnitude() == 0) return identity();
  float d = Vector3::Dot(a, b);
  if (d > 1.0f - 1e-6f) return identity();
  // Opposite directions have no unique turning axis and their cross product vanishes, so any axis
  // perpendicular to a serves for the half turn.
  if (d < -1.0f + 1e-6f) {
    Vector3 axis = Vector3::Cross(a, Vector3::right());
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(a, Vector3::up());
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // The cross product has length sin(angle) and w is 1 + cos(angle), which are the half-angle sine
  // and cosine under a common factor that normalising removes. At 90 degrees both are 1 and become
  // about 0.707.
  Quaternion q{c.x, c.y, c.z, 1.0f + d};
  return q.normalized();
}

Quaternion Quaternion::normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return identity();
  return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  // A quaternion and its negative are the same rotation; flipping b makes the blend take the
  // shorter way.
  if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  return q.normalized();
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  return Quaternion(glm::slerp(a.glm(), b.glm(), t)).normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The absolute value makes q and -q count as equal. Rotations closer than roughly 0.16 degrees
  // report exactly 0, which RotateTowards tests for before dividing.
  float d = std::min(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // The step becomes a fraction of the whole angle: 30 of 90 degrees gives t = 1/3. Capping at 1
  // prevents overshoot.
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Vector3 Quaternion::eulerAngles() const {
  // Inverse of q = qy * qx * qz, read from the rotation matrix in double. x comes from atan2 of
  // its sine and cosine, which stays exact next to the poles; only when x is at a pole to within
  // float precision is z taken as 0 and the whole turn about the vertical given to y.
  Quaternion q = normalized();
  double x = q.x, y = q.y, z = q.z, w = q.w;
  double sinx = 2.0 * (w * x - y * z);                 // -m12
  double m10 = 2.0 * (x * y + w * z), m11 = 1.0 - 2.0 * (x * x + z * z);
  // The root is never negative, so x lies between -90 and 90 degrees before wrapping.
  double cosx = std::sqrt(m10 * m10 + m11 * m11);
  double ex, ey, ez;
  ex = std::atan2(sinx, cosx);
  if (cosx > 1e-6) {
    ey = std::atan2(2.0 * (x * z + w * y), 1.0 - 2.0 * (x * x + y * y));
    ez = std::atan2(m10, m11);
  } else {
    ey = std::atan2(-2.0 * (x * z - w * y), 1.0 - 2.0 * (y * y + z * z));
    ez = 0;
  }
  // fmod keeps the sign, so negative angles gain a full turn. A result within 1e-4 of 360 becomes
  // 0: -0.00001 would otherwise print as almost 360.
  auto wrap = [](double rad) {
    double d = std::fmod(rad * 180.0 / 3.14159265358979323846, 360.0);
    if (d < 0) d += 360.0;
    float f = static_cast<float>(d);
    return f >= 360.0f - 1e-4f ? 0.0f : f;
  };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

bool Color::TryParseHtml(const std::string& text, Color& out) {
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  // Alpha starts at 255, so the six-digit form is opaque. Since out is assigned only at the end, a
  // failed parse leaves it untouched.
  unsigned v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < (text.size() - 1) / 2; ++i) {
    unsigned byte = 0;
    for (int k = 0; k < 2; ++k) {
      char c = text[1 + i * 2 + k];
      unsigned d;
      if (c >= '0' && c <= '9')
        d = c - '0';
      else if (c >= 'a' && c <= 'f')
        d = 10 + c - 'a';
      else if (c >= 'A' && c <= 'F')
        d = 10 + c - 'A';
      else
        return false;
      byte = byte * 16 + d;
    }
    v[i] = byte;
  }
  out = FromBytes(v[0], v[1], v[2], v[3]);
  return true;
}

std::string Color::ToHtmlRGBA() const {
  // Adding 0.5 rounds to the nearest byte: 0.5 gives 128, written as 80.
  auto b = [](float f) { return static_cast<unsigned>(Mathf::Clamp01(f) * 255.0f + 0.5f); };
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", b(r), b(g), b(this->b), b(a));
  return buf;
}

Color Color::Lerp(Color a, Color b, float t) {
  t = Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Gradient::Evaluate(float t) const {
  Color c = Color::white();
  // Keys must be sorted by ascending time. Times outside the range take the nearest end key;
  // between keys at 0.2 and 0.6, t = 0.3 gives u = 0.25.
  auto sample = [t](const auto& keys, auto get, auto lerp, auto fallback) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    for (size_t i = 1; i < keys.size(); ++i) {
      if (t <= keys[i].time) {
        float span = keys[i].time - keys[i - 1].time;
        float u = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
        return lerp(get(keys[i - 1]), get(keys[i]), u);
      }
    }
    return get(keys.back());
  };
  Color rgb = sample(
      colorKeys, [](const ColorKey& k) { return k.color; }, [](Color a, Color b, float u) { return Color::Lerp(a, b, u); },
      Color::white());
  float alpha = sample(
      alphaKeys, [](const AlphaKey& k) { return k.alpha; }, [](float a, float b, float u) { return a + (b - a) * u; },
      1.0f);
  c = rgb;
  // Alpha comes from the alpha keys alone; the alpha stored in a colour key is overwritten here.
  c.a = alpha;
  return c;
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
  // Each factor is multiplied on the right, so a point is scaled first, then rotated, then moved.
  glm::mat4 m = glm::translate(glm::mat4(1.0f), t.glm());
  m = m * glm::mat4_cast(r.glm());
  m = glm::scale(m, s.glm());
  return Matrix4x4(m);
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  glm::vec4 v = m * glm::vec4(p.glm(), 1.0f);
  // Affine matrices leave w at 1 and skip the divide; a w of 0 cannot be divided and returns
  // undivided.
  if (v.w != 0.0f && v.w != 1.0f) return Vector3(glm::vec3(v) / v.w);
  return Vector3(glm::vec3(v));
}

// Keeping only the upper 3x3 part drops the translation, as suits directions.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const { return Vector3(glm::mat3(m) * v.glm()); }

bool Bounds::Contains(Vector3 p) const {
  Vector3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

void Bounds::Encapsulate(Vector3 p) {
  // Both corners are read before either field is written, since each depends on center and
  // extents. A default box already contains the origin, so start from the first point instead.
  Vector3 lo = Vector3::Min(min(), p), hi = Vector3::Max(max(), p);
  center = (lo + hi) * 0.5f;
  extents = (hi - lo) * 0.5f;
}

}  // namespace platform
