/*
 * Turns waypoints into a curve that can be read by distance travelled. The constructor cleans the
 * points and walks the curve once, filling a table of segment, parameter and arc length. A read
 * then wraps the distance into the path's length, looks it up in that table and evaluates the
 * curve there; direction comes from two such reads and rotation from the direction. The component
 * part keeps a world-space copy of such a path and rebuilds it when a read finds its inputs
 * changed.
 */
#include "platform/navigation/SmoothPath.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"

namespace platform {
namespace {

constexpr int32_t kMinSamplesPerSegment = 8;
constexpr int32_t kMaxSamplesPerSegment = 1024;

// Centripetal Catmull-Rom (Barry and Goldman's form) from p1 to p2, t in 0..1.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
  // The knot step is the square root of the distance, so points 4 apart are 2 apart in knots. The
  // floor keeps a step from being zero, which would make lerp divide by zero.
  auto knot = [](float ti, Vector3 a, Vector3 b) {
    return ti + std::max(std::sqrt(Vector3::Distance(a, b)), 1e-4f);
  };
  float t0 = 0, t1 = knot(t0, p0, p1), t2 = knot(t1, p1, p2), t3 = knot(t2, p2, p3);
  float u = t1 + (t2 - t1) * t;
  auto lerp = [](Vector3 a, Vector3 b, float ta, float tb, float x) { return a * ((tb - x) / (tb - ta)) + b * ((x - ta) / (tb - ta)); };
  Vector3 a1 = lerp(p0, p1, t0, t1, u), a2 = lerp(p1, p2, t1, t2, u), a3 = lerp(p2, p3, t2, t3, u);
  Vector3 b1 = lerp(a1, a2, t0, t2, u), b2 = lerp(a2, a3, t1, t3, u);
  return lerp(b1, b2, t1, t2, u);
}

}  // namespace

SmoothPath::SmoothPath(std::vector<Vector3> points, bool closed, float spacing) : closed_(closed) {
  // Repeated points would make a segment of no length.
  for (Vector3 p : points)
    if (points_.empty() || Vector3::Distance(points_.back(), p) > 1e-6f) points_.push_back(p);
  // Control wraps the index of a closed path, so a last point equal to the first would add a
  // closing segment of no length.
  if (closed_ && points_.size() > 1 && Vector3::Distance(points_.front(), points_.back()) <= 1e-6f) points_.pop_back();
  if (points_.size() < 3) closed_ = false;
  // Written as a negated test so that NaN also takes the default.
  if (!(spacing > 0)) spacing = 0.05f;
  int32_t segments = SegmentCount();
  samples_.push_back({0, 0, 0});
  Vector3 previous = points_.empty() ? Vector3() : points_.front();
  for (int32_t s = 0; s < segments; ++s) {
    float chord = Vector3::Distance(Control(s), Control(s + 1));
    // With spacing 0.05, a chord of 2 gets 40 samples, one of 0.1 is raised to 8 and one of 100 is
    // held at 1024. The lower bound matters where a short chord has a strongly bent curve.
    int32_t n = std::clamp(static_cast<int32_t>(std::ceil(chord / spacing)), kMinSamplesPerSegment, kMaxSamplesPerSegment);
    for (int32_t i = 1; i <= n; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(n);
      Vector3 p = Evaluate(s, t);
      // The length is the sum of straight steps between samples, so distances grow along the
      // table, as the search in Locate requires.
      length_ += Vector3::Distance(previous, p);
      previous = p;
      samples_.push_back({s, t, length_});
    }
  }
}

int32_t SmoothPath::SegmentCount() const {
  auto n = static_cast<int32_t>(points_.size());
  if (n < 2) return 0;
  return closed_ ? n : n - 1;
}

Vector3 SmoothPath::Control(int32_t index) const {
  auto n = static_cast<int32_t>(points_.size());
  // The double modulo brings negative indices into range: with 4 points, -1 gives 3 and 5 gives 1.
  if (closed_) return points_[static_cast<size_t>(((index % n) + n) % n)];
  // Needs at least two points, which Evaluate checks first. Points at 0 and 2 give a neighbour at
  // -2, so the end segments have the fourth point the curve needs.
  if (index < 0) return points_[0] * 2.0f - points_[1];  // mirrored end points
  if (index >= n) return points_[static_cast<size_t>(n - 1)] * 2.0f - points_[static_cast<size_t>(n - 2)];
  return points_[static_cast<size_t>(index)];
}

Vector3 SmoothPath::Evaluate(int32_t segment, float t) const {
  if (points_.empty()) return {};
  if (points_.size() == 1) return points_[0];
  return CatmullRom(Control(segment - 1), Control(segment), Control(segment + 1), Control(segment + 2), t);
}

// For a length of 10, a distance of 13 reads 10 with Stop, 3 with Loop and 7 with Reverse.
float SmoothPath::Wrap(float d, EndOfPathInstruction end) const {
  if (!(length_ > 0) || std::isnan(d)) return 0;
  // An infinite distance has no remainder, so it goes to an end whatever the mode.
  if (!std::isfinite(d)) return d > 0 ? length_ : 0;
  switch (end) {
    case EndOfPathInstruction::Loop:
      return Mathf::Repeat(d, length_);
    case EndOfPathInstruction::Reverse:
      return Mathf::PingPong(d, length_);
    case EndOfPathInstruction::Stop:
      break;
  }
  return Mathf::Clamp(d, 0.0f, length_);
}

void SmoothPath::Locate(float d, int32_t& segment, float& t) const {
  // Finds the first sample at or beyond d; the answer lies between it and the one before. Halfway
  // between samples with t 0.25 and 0.5 gives 0.375.
  auto it = std::lower_bound(samples_.begin(), samples_.end(), d, [](const Sample& s, float x) { return s.distance < x; });
  if (it == samples_.begin()) {
    segment = 0;
    t = 0;
    return;
  }
  if (it == samples_.end()) --it;
  const Sample& b = *it;
  const Sample& a = *(it - 1);
  float span = b.distance - a.distance;
  float f = span > 0 ? (d - a.distance) / span : 0;
  segment = b.segment;
  float ta = a.segment == b.segment ? a.t : 0;  // the sample before a segment's first one ends the previous segment
  t = ta + (b.t - ta) * Mathf::Clamp01(f);
}

Vector3 SmoothPath::GetPointAtDistance(float distance, EndOfPathInstruction end) const {
  int32_t segment = 0;
  float t = 0;
  Locate(Wrap(distance, end), segment, t);
  return Evaluate(segment, t);
}

Vector3 SmoothPath::GetDirectionAtDistance(float distance, EndOfPathInstruction end) const {
  if (!(length_ > 0)) return Vector3::forward();
  float d = Wrap(distance, end);
  // A central difference along the arc, one-sided at the ends of an open path.
  float h = std::min(0.01f, length_ * 0.25f);
  float a = d - h, b = d + h;
  if (!closed_) {
    // At the end of an open path of length 10 this compares 9.99 with 10, since nothing lies
    // beyond.
    a = std::max(a, 0.0f);
    b = std::min(b, length_);
  }
  auto at = [&](float x) {
    int32_t segment = 0;
    float t = 0;
    // On a closed path the two reads may straddle the seam: at distance 0 the earlier one is taken
    // just before the full length.
    Locate(closed_ ? Mathf::Repeat(x, length_) : x, segment, t);
    return Evaluate(segment, t);
  };
  Vector3 dir = (at(b) - at(a)).normalized();
  // Odd trips run backwards: for length 10, 13 is trip 1 and 23 is trip 2. A distance of -3 is
  // trip -1, whose remainder is -1, hence the test against 0 and not 1. Infinity must not reach
  // the integer cast.
  bool backwards = end == EndOfPathInstruction::Reverse && std::isfinite(distance) &&
                   static_cast<int64_t>(std::floor(distance / length_)) % 2 != 0;
  return backwards ? -dir : dir;
}

Quaternion SmoothPath::GetRotationAtDistance(float distance, EndOfPathInstruction end, Vector3 up) const {
  return Quaternion::LookRotation(GetDirectionAtDistance(distance, end), up);
}

// The reference stays bound to the member, whose contents a later call may replace after a change.
// Points are compared by value because they are public and can be edited without notice.
const SmoothPath& WaypointPath::path() const {
  uint64_t version = transform().version();
  if (version != builtVersion_ || Closed != builtClosed_ || Points != builtFrom_) {
    std::vector<Vector3> world;
    world.reserve(Points.size());
    for (Vector3 p : Points) world.push_back(transform().TransformPoint(p));
    world_ = SmoothPath(std::move(world), Closed);
    builtFrom_ = Points;
    builtClosed_ = Closed;
    builtVersion_ = version;
  }
  return world_;
}

// Uses the object's own up, read at the call, where SmoothPath alone defaults to the world's.
Quaternion WaypointPath::GetRotationAtDistance(float d, EndOfPathInstruction end) const {
  return path().GetRotationAtDistance(d, end, transform().up());
}

}  // namespace platform

using platform::WaypointPath;

COLONY_COMPONENT(WaypointPath, "platform", [](auto& f) {
  f.Field("Points", &WaypointPath::Points);
  f.Field("Closed", &WaypointPath::Closed);
});
