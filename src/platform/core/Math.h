/*
 * Defines small value types passed and returned by copy, with the short operations inline and the
 * longer ones in Math.cpp. Mathf supplies the scalar clamping, blending and rounding that the
 * vector and colour types build on. Vector3, Quaternion and Matrix4x4 convert to and from GLM
 * through explicit constructors, glm() or the wrapped matrix, so GLM types never slip in by
 * implicit conversion. Operators return new values, and the compound forms assign the result of
 * the plain ones.
 */
#pragma once
// The engine's math types over GLM: Y up, Z forward, X right (left-handed, as the game's data
// is authored). Angles given to the API are in degrees. Normalising a zero vector gives zero.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace platform {

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;
// Lengths at or below this count as zero when vectors are normalised; Quaternion equality uses a
// tenth of it as its tolerance.
constexpr float kEpsilon = 1e-5f;

namespace Mathf {
// NaN fails both comparisons and passes through unchanged. Callers must keep lo <= hi.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends would divide by zero, so they give 0. Descending ranges work too: a = 10, b = 0, v =
// 4 gives 0.6.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
inline float MoveTowards(float cur, float target, float maxDelta) {
  // Snapping to the target within one step avoids overshooting and oscillating around it. From 2
  // towards 10 with a step of 3 the result is 5.
  if (std::fabs(target - cur) <= maxDelta) return target;
  return cur + (target > cur ? maxDelta : -maxDelta);
}
inline bool Approximately(float a, float b) {
  // The tolerance grows with the larger value, about 0.001 at 1000. The tiny constant keeps it
  // above zero, since under the strict comparison 0 would otherwise not match 0.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1754944e-38f * 8);
}
// floor, unlike fmod, wraps negative input upwards: Repeat(-1, 3) is 2. The clamp absorbs rounding
// at the ends. The length must be above zero.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
inline float PingPong(float t, float length) {
  // One full cycle is twice the length, up and back down. With t = 5 and length 3 the wrapped
  // value is 5, and 3 - |5 - 3| gives 1.
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}
inline float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  // This cubic has zero slope at both ends, so motion starts and stops gently; t = 0.25 becomes
  // 0.15625.
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}
// Float to int truncates toward zero, saturating at the int32 range (NaN gives 0).
inline int32_t TruncToInt(double v) {
  // The range is checked before the cast because converting NaN or an out-of-range value to an
  // integer is undefined. Taking a double lets the limits be compared exactly, which a float could
  // not do for the upper one.
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}
// nearbyint follows the current floating-point rounding mode; under the default one 2.5 gives 2
// and 3.5 gives 4.
inline int32_t RoundToInt(float v) { return TruncToInt(std::nearbyint(v)); }  // half to even
// This differs from plain truncation below zero: -0.5 gives -1 here, while TruncToInt gives 0.
inline int32_t FloorToInt(float v) { return TruncToInt(std::floor(v)); }
inline int32_t CeilToInt(float v) { return TruncToInt(std::ceil(v)); }
}  // namespace Mathf

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  float magnitude() const { return std::sqrt(x * x + y * y); }
  float sqrMagnitude() const { return x * x + y * y; }
  Vector2 normalized() const {
    float m = magnitude();
    // Too short a vector has no reliable direction, so it becomes exactly zero instead of a
    // division by almost nothing.
    return m > kEpsilon ? Vector2{x / m, y / m} : Vector2{};
  }
  Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  Vector2 operator-() const { return {-x, -y}; }
  Vector2 operator*(float s) const { return {x * s, y * s}; }
  Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  Vector2& operator-=(Vector2 o) { return *this = *this - o; }
  Vector2& operator*=(float s) { return *this = *this * s; }
  // Equality is exact per component, with no tolerance, so computed results may differ by
  // rounding.
  bool operator==(const Vector2&) const = default;
  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
};
inline Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  // Leaving out z places a two-component point in the z = 0 plane.
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  explicit Vector3(const glm::vec3& v) : x(v.x), y(v.y), z(v.z) {}
  glm::vec3 glm() const { return {x, y, z}; }

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }

  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  float sqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 normalized() const {
    float m = magnitude();
    // Callers can test the result against exact zero to detect a missing direction, as AngleAxis
    // and LookRotation do.
    return m > kEpsilon ? Vector3{x / m, y / m, z / m} : Vector3{};
  }
  void Normalize() { *this = normalized(); }

  Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vector3 operator-() const { return {-x, -y, -z}; }
  Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  Vector3& operator*=(float s) { return *this = *this * s; }
  Vector3& operator/=(float s) { return *this = *this / s; }
  bool operator==(const Vector3&) const = default;
  // Index 2 is z, and so is every value other than 0 and 1: the index is not range-checked.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static Vector3 Cross(Vector3 a, Vector3 b) {
    // The order of arguments sets the sign: Cross(up(), forward()) is right(), and swapping them
    // gives left().
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
  // Without the clamp, t may extrapolate: t = 2 lands as far beyond b as b is from a.
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static Vector3 MoveTowards(Vector3 cur, Vector3 target, float maxDelta);
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 normal);
  static Vector3 Project(Vector3 v, Vector3 onNormal);
  // Angle in degrees between two directions, 0..180.
  static float Angle(Vector3 from, Vector3 to);
  // Signed angle in degrees from `from` to `to` around `axis`.
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
  // Spherical interpolation of direction that also interpolates the magnitude.
  static Vector3 Slerp(Vector3 a, Vector3 b, float t);
  // Works per component, so the result may be neither input; Bounds uses this pair to grow its
  // corners.
  static Vector3 Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
  static Vector3 Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
  static Vector3 ClampMagnitude(Vector3 v, float maxLength);
};
inline Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  bool operator==(const Vector4&) const = default;
  Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
  Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
  Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
};

// A rotation stored as x, y, z, w, the default being the identity. Rotating vectors and comparing
// assume unit length; products are not renormalised, so long chains should pass through
// normalized() now and then to shed rounding drift.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  explicit Quaternion(const glm::quat& q) : x(q.x), y(q.y), z(q.z), w(q.w) {}
  // This GLM constructor takes w first, unlike the field order here; passing the fields in their
  // own order would yield a different rotation.
  glm::quat glm() const { return glm::quat(w, x, y, z); }

  static constexpr Quaternion identity() { return {}; }
  // Rotation by z degrees around Z, then x around X, then y around Y.
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  // The rotation whose forward is `forward` and whose up is as close to `up` as possible;
  // a zero forward gives the identity.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  // GLM divides the conjugate by the squared length, so this also holds for a quaternion that is
  // not of unit length, but not for a zero one.
  static Quaternion Inverse(Quaternion q) { return Quaternion(glm::inverse(q.glm())); }
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
  static float Angle(Quaternion a, Quaternion b);
  static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

  // Euler angles in degrees, each in [0, 360).
  Vector3 eulerAngles() const;
  Quaternion normalized() const;

  // In a * b the right-hand rotation is applied first, so (a * b) * v equals a * (b * v) up to
  // rounding.
  Quaternion operator*(Quaternion o) const { return Quaternion(glm() * o.glm()); }
  Vector3 operator*(Vector3 v) const { return Vector3(glm() * v.glm()); }
  // Equality is tolerant, by the dot product of unit quaternions. The sign counts: q and -q turn
  // vectors alike yet compare unequal here, while Angle reports 0 between them.
  bool operator==(const Quaternion& o) const { return Dot(*this, o) > 1.0f - kEpsilon * 0.1f; }
};

// Channels are floats, nominally 0 to 1, and opaque by default. Arithmetic does not clamp, so sums
// can exceed 1 until ToHtmlRGBA limits them.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    // Dividing by 255 maps the full byte range onto 0 to 1, so 255 becomes exactly 1 and 128 about
    // 0.502.
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  // "#RRGGBB" or "#RRGGBBAA"; false when the text is not such a colour.
  static bool TryParseHtml(const std::string& text, Color& out);
  std::string ToHtmlRGBA() const;
  static Color Lerp(Color a, Color b, float t);
  // Alpha is scaled together with the colour channels, so halving an opaque colour also makes it
  // half transparent.
  Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  bool operator==(const Color&) const = default;
};

// A colour gradient with timed colour and alpha keys (times 0..1), evaluated by blending.
struct Gradient {
  struct ColorKey {
    Color color;
    float time = 0;
  };
  struct AlphaKey {
    float alpha = 1;
    float time = 0;
  };
  // Both lists must be in ascending time order, and they may differ in length and times. An empty
  // list evaluates to white or to full alpha respectively.
  std::vector<ColorKey> colorKeys;
  std::vector<AlphaKey> alphaKeys;
  Color Evaluate(float t) const;
};

struct Matrix4x4 {
  // GLM stores columns, so m[3] holds the translation; the default is the identity.
  glm::mat4 m{1.0f};
  Matrix4x4() = default;
  explicit Matrix4x4(const glm::mat4& mm) : m(mm) {}
  static Matrix4x4 identity() { return {}; }
  static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
  // The right-hand matrix acts first, so a parent's matrix goes on the left of its child's.
  Matrix4x4 operator*(const Matrix4x4& o) const { return Matrix4x4(m * o.m); }
  Vector3 MultiplyPoint(Vector3 p) const;
  Vector3 MultiplyVector(Vector3 v) const;
  // The matrix must be invertible; a scale of zero on one axis makes the determinant zero.
  Matrix4x4 inverse() const { return Matrix4x4(glm::inverse(m)); }
  // Points at 16 floats laid out column by column, with the translation at indices 12 to 14. The
  // pointer is valid only while this matrix lives.
  const float* data() const { return &m[0][0]; }
};

// Axis-aligned box.
struct Bounds {
  Vector3 center;
  // Half the size along each axis, so extents (1,2,3) describe a box of size (2,4,6). They must
  // not be negative, or min() and max() trade places and Contains finds nothing.
  Vector3 extents;
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }
  bool Contains(Vector3 p) const;
  void Encapsulate(Vector3 p);
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 center() const { return {x + width / 2, y + height / 2}; }
  // The low edges are inside and the high edges outside, so a point on the border of two adjacent
  // rectangles belongs to just one. A rectangle of zero width or height contains no point.
  bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  bool operator==(const Rect&) const = default;
};

}  // namespace platform
