#pragma once
// Smooth waypoint paths evaluated by distance: a centripetal Catmull-Rom curve through the
// points (open or closed), sampled by arc length so that position, direction and rotation can be
// read at any distance along it.
//
// WaypointPath is the component form: its points are in its object's space, and the path it
// returns is in the world (rebuilt when the object or its parents move, turn or scale).

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {

// What a distance beyond either end reads.
enum class EndOfPathInstruction {
  Stop,     // clamped to the ends
  Loop,     // wraps around
  Reverse,  // goes back and forth
};

class SmoothPath {
 public:
  SmoothPath() = default;
  // `spacing` is the length of the sampling steps along the curve.
  explicit SmoothPath(std::vector<Vector3> points, bool closed = false, float spacing = 0.05f);

  float length() const { return length_; }
  const std::vector<Vector3>& points() const { return points_; }
  bool closed() const { return closed_; }

  Vector3 GetPointAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Stop) const;
  // The unit tangent in the direction of travel.
  Vector3 GetDirectionAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Stop) const;
  // Facing along the path with `up` kept as close as possible.
  Quaternion GetRotationAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Stop,
                                   Vector3 up = Vector3::up()) const;

 private:
  struct Sample {
    int32_t segment;
    float t;         // curve parameter within the segment, 0..1
    float distance;  // arc length from the start
  };
  float Wrap(float distance, EndOfPathInstruction end) const;
  // Segment and parameter at an arc length in [0, length].
  void Locate(float distance, int32_t& segment, float& t) const;
  Vector3 Evaluate(int32_t segment, float t) const;
  int32_t SegmentCount() const;
  Vector3 Control(int32_t index) const;

  std::vector<Vector3> points_;
  bool closed_ = false;
  std::vector<Sample> samples_;
  float length_ = 0;
};

class WaypointPath : public Component {
 public:
  std::vector<Vector3> Points;  // in this object's space
  bool Closed = false;

  // The path in the world.
  const SmoothPath& path() const;
  float length() const { return path().length(); }
  Vector3 GetPointAtDistance(float d, EndOfPathInstruction end = EndOfPathInstruction::Stop) const {
    return path().GetPointAtDistance(d, end);
  }
  Quaternion GetRotationAtDistance(float d, EndOfPathInstruction end = EndOfPathInstruction::Stop) const;

 private:
  mutable SmoothPath world_;
  mutable std::vector<Vector3> builtFrom_;
  mutable bool builtClosed_ = false;
  mutable uint64_t builtVersion_ = 0;
};

}  // namespace platform
