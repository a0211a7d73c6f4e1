/*
 * Builds the transform tweens out of a few private builders. Vec3 and Axis hand a getter and
 * setter to Tweens::To; the rotations and Shaped use Tweens::Custom, where a startup closure reads
 * the start into shared state and an apply closure writes the pose for each eased value. Jumps,
 * paths and punches are shape functions given to Shaped, and most public functions just choose
 * which accessors to pass. The punch curve and the distance-based path sampling at the end do the
 * math for them.
 */
#include "platform/tween/TransformTweens.h"

#include <cmath>
#include <functional>
#include <memory>

namespace platform {
namespace {

// A tween of one Vector3 property of a transform, bound to it.
Tween Vec3(Transform& t, Vector3 (*get)(const Transform&), void (*set)(Transform&, Vector3), Vector3 end,
           float duration) {
  // The closures outlive this call and may run when the transform is gone, so they hold a Ref and
  // test it each time.
  Ref<Transform> ref(&t);
  return Tweens::To<Vector3>(
             [ref, get] { return ref ? get(*ref) : Vector3{}; },
             [ref, set](Vector3 v) {
               if (ref) set(*ref, v);
             },
             end, duration)
      .SetTarget(t);
}

// A tween of one axis of a Vector3 property.
Tween Axis(Transform& t, Vector3 (*get)(const Transform&), void (*set)(Transform&, Vector3), int axis, float end,
           float duration) {
  Ref<Transform> ref(&t);
  return Tweens::To<float>(
             [ref, get, axis] { return ref ? get(*ref)[axis] : 0.0f; },
             [ref, get, set, axis](float v) {
               if (!ref) return;
               // Reads the vector afresh and replaces one component, so tweens on the other axes
               // of the same property can run at the same time.
               Vector3 p = get(*ref);
               p[axis] = v;
               set(*ref, p);
             },
             end, duration)
      .SetTarget(t);
}

Vector3 GetPos(const Transform& t) { return t.position(); }
void SetPos(Transform& t, Vector3 v) { t.SetPosition(v); }
Vector3 GetLocalPos(const Transform& t) { return t.localPosition(); }
void SetLocalPos(Transform& t, Vector3 v) { t.SetLocalPosition(v); }
Vector3 GetScale(const Transform& t) { return t.localScale(); }
void SetScale(Transform& t, Vector3 v) { t.SetLocalScale(v); }

// Rotation tweens share one shape: read the start, interpolate by mode, write.
Tween Rotation(Transform& t, Vector3 endEuler, float duration, RotateMode mode, bool local) {
  Ref<Transform> ref(&t);
  struct State {
    Quaternion startQ, endQ;
    Vector3 startE, changeE;
  };
  // Startup and apply are separate closures, so the state they pass along lives on the heap and is
  // owned by both.
  auto st = std::make_shared<State>();
  // read and write do not test ref themselves; the closures below must do it first.
  auto read = [ref, local] { return local ? ref->localRotation() : ref->rotation(); };
  auto write = [ref, local](Quaternion q) {
    if (local)
      ref->SetLocalRotation(q);
    else
      ref->SetRotation(q);
  };
  Tween tween = Tweens::Custom(
      duration,
      [ref, st, endEuler, mode, read] {
        if (!ref) return;
        st->startQ = read();
        st->startE = st->startQ.eulerAngles();
        if (mode == RotateMode::LocalAxisAdd) {
          st->endQ = st->startQ * Quaternion::Euler(endEuler);
          st->changeE = endEuler;
        } else {
          st->endQ = Quaternion::Euler(endEuler);
          // The plain difference of angles, not wrapped to the shorter way: from 90 to 450 degrees
          // is a change of 360.
          st->changeE = endEuler - st->startE;
        }
      },
      [ref, st, mode, write](float e, int32_t loop) {
        if (!ref) return;
        if (mode == RotateMode::Fast) {
          // Back and elastic eases give values outside 0..1 that must carry past the ends, hence
          // the unclamped slerp.
          write(Quaternion::SlerpUnclamped(st->startQ, st->endQ, e));
          return;
        }
        // Euler interpolation keeps whole turns; incremental loops add the change per loop.
        Vector3 base = st->startE + st->changeE * static_cast<float>(loop);
        // In both modes below, a change of 90 with loop 2 and e = 0.5 lands 180 + 45 = 225 degrees
        // from the start.
        if (mode == RotateMode::FastBeyond360) {
          write(Quaternion::Euler(base + st->changeE * e));
        } else {
          write(st->startQ * Quaternion::Euler(st->changeE * (static_cast<float>(loop) + e)));
        }
      });
  return tween.SetTarget(t);
}

// A tween that reads one Vector3 property at its start and writes `shape(start, eased)`.
using Getter = Vector3 (*)(const Transform&);
using Setter = void (*)(Transform&, Vector3);

// Reads the start once and passes the same value to `shape` on every update, so each result is
// absolute and rounding errors do not add up. The linear ease makes progress follow time: hops
// take equal time and paths keep a constant speed.
Tween Shaped(Transform& t, float duration, Getter get, Setter set, std::function<Vector3(Vector3, float)> shape) {
  Ref<Transform> ref(&t);
  auto start = std::make_shared<Vector3>();
  Tween tween = Tweens::Custom(
      duration, [ref, start, get] { if (ref) *start = get(*ref); },
      [ref, start, set, shape = std::move(shape)](float e, int32_t) {
        if (ref) set(*ref, shape(*start, e));
      });
  return tween.SetEase(Ease::Linear).SetTarget(t);
}

Tween Jump(Transform& t, Vector3 end, float power, int32_t numJumps, float duration, Getter get, Setter set) {
  int32_t jumps = numJumps < 1 ? 1 : numJumps;
  return Shaped(t, duration, get, set, [end, power, jumps](Vector3 start, float e) {
    Vector3 p = Vector3::LerpUnclamped(start, end, e);
    // Each hop is a parabola of the given height over its share of the progress.
    float phase = e * static_cast<float>(jumps);
    // At the end f is forced to 0, so the landing is exact and an overshooting ease adds no
    // further hop.
    float f = e >= 1.0f ? 0.0f : phase - std::floor(phase);
    // 4f(1 - f) peaks at 1 in mid-hop and is 0 at landings. With two jumps, e = 0.25 gives phase
    // 0.5 and lifts y by the full power above the straight line.
    p.y += power * 4.0f * f * (1.0f - f);
    return p;
  });
}

// Copies of the closure share one shape pointer, and the double indirection lets a const lambda
// fill it in on the first call; later calls reuse the samples.
Tween Path(Transform& t, std::vector<Vector3> waypoints, float duration, PathType type, Getter get, Setter set) {
  // The shape is built from the start, once it is known.
  auto shape = std::make_shared<std::unique_ptr<TweenPathShape>>();
  return Shaped(t, duration, get, set, [shape, waypoints = std::move(waypoints), type](Vector3 start, float e) {
    if (!*shape) {
      std::vector<Vector3> points{start};
      points.insert(points.end(), waypoints.begin(), waypoints.end());
      *shape = std::make_unique<TweenPathShape>(std::move(points), type);
    }
    return (*shape)->Evaluate(e);
  });
}

Tween Punch(Transform& t, Vector3 punch, float duration, int32_t vibrato, float elasticity, Getter get, Setter set) {
  return Shaped(t, duration, get, set, [punch, vibrato, elasticity](Vector3 start, float e) {
    return start + PunchOffset(punch, e, vibrato, elasticity);
  });
}

}  // namespace

Tween TweenMove(Transform& t, Vector3 end, float d) { return Vec3(t, GetPos, SetPos, end, d); }
Tween TweenMoveX(Transform& t, float end, float d) { return Axis(t, GetPos, SetPos, 0, end, d); }
Tween TweenMoveY(Transform& t, float end, float d) { return Axis(t, GetPos, SetPos, 1, end, d); }
Tween TweenMoveZ(Transform& t, float end, float d) { return Axis(t, GetPos, SetPos, 2, end, d); }
Tween TweenLocalMove(Transform& t, Vector3 end, float d) { return Vec3(t, GetLocalPos, SetLocalPos, end, d); }
Tween TweenLocalMoveX(Transform& t, float end, float d) { return Axis(t, GetLocalPos, SetLocalPos, 0, end, d); }
Tween TweenLocalMoveY(Transform& t, float end, float d) { return Axis(t, GetLocalPos, SetLocalPos, 1, end, d); }
Tween TweenLocalMoveZ(Transform& t, float end, float d) { return Axis(t, GetLocalPos, SetLocalPos, 2, end, d); }
Tween TweenScale(Transform& t, Vector3 end, float d) { return Vec3(t, GetScale, SetScale, end, d); }
Tween TweenScale(Transform& t, float end, float d) { return Vec3(t, GetScale, SetScale, {end, end, end}, d); }

Tween TweenRotate(Transform& t, Vector3 endEuler, float d, RotateMode mode) { return Rotation(t, endEuler, d, mode, false); }
Tween TweenLocalRotate(Transform& t, Vector3 endEuler, float d, RotateMode mode) {
  return Rotation(t, endEuler, d, mode, true);
}

Tween TweenRotateQuaternion(Transform& t, Quaternion end, float d) {
  Ref<Transform> ref(&t);
  auto start = std::make_shared<Quaternion>();
  return Tweens::Custom(
             d, [ref, start] { if (ref) *start = ref->rotation(); },
             [ref, start, end](float e, int32_t) {
               if (ref) ref->SetRotation(Quaternion::SlerpUnclamped(*start, end, e));
             })
      .SetTarget(t);
}

// The direction is measured once, when the tween starts; if the transform or the goal moves later,
// the turn does not follow.
Tween TweenLookAt(Transform& t, Vector3 towards, float d, AxisConstraint constraint, Vector3 up) {
  Ref<Transform> ref(&t);
  struct State {
    Quaternion start, end;
  };
  auto st = std::make_shared<State>();
  return Tweens::Custom(
             d,
             [ref, st, towards, constraint, up] {
               if (!ref) return;
               st->start = ref->rotation();
               Vector3 dir = towards - ref->position();
               if (constraint == AxisConstraint::Y) dir.y = 0;
               if (constraint == AxisConstraint::X) dir.x = 0;
               if (constraint == AxisConstraint::Z) dir.z = 0;
               // A zero direction gives no rotation to turn to, for instance with Y and a point
               // straight overhead, where (0, 5, 0) becomes (0, 0, 0); the transform then keeps
               // its start rotation.
               st->end = dir.sqrMagnitude() > kEpsilon ? Quaternion::LookRotation(dir, up) : st->start;
             },
             [ref, st](float e, int32_t) {
               if (ref) ref->SetRotation(Quaternion::SlerpUnclamped(st->start, st->end, e));
             })
      .SetTarget(t);
}

Tween TweenJump(Transform& t, Vector3 end, float power, int32_t n, float d) { return Jump(t, end, power, n, d, GetPos, SetPos); }
Tween TweenLocalJump(Transform& t, Vector3 end, float power, int32_t n, float d) { return Jump(t, end, power, n, d, GetLocalPos, SetLocalPos); }
Tween TweenPath(Transform& t, std::vector<Vector3> w, float d, PathType type) { return Path(t, std::move(w), d, type, GetPos, SetPos); }
Tween TweenLocalPath(Transform& t, std::vector<Vector3> w, float d, PathType type) {
  return Path(t, std::move(w), d, type, GetLocalPos, SetLocalPos);
}
Tween TweenPunchScale(Transform& t, Vector3 punch, float d, int32_t vibrato, float elasticity) {
  return Punch(t, punch, d, vibrato, elasticity, GetScale, SetScale);
}
Tween TweenPunchPosition(Transform& t, Vector3 punch, float d, int32_t vibrato, float elasticity) {
  return Punch(t, punch, d, vibrato, elasticity, GetLocalPos, SetLocalPos);
}

Vector3 PunchOffset(Vector3 punch, float progress, int32_t vibrato, float elasticity) {
  if (progress <= 0 || progress >= 1) return {};
  int32_t swings = vibrato < 1 ? 1 : vibrato;
  elasticity = Mathf::Clamp01(elasticity);
  // Half-waves of decaying height; the swings back past the start are scaled by the elasticity.
  float wave = std::sin(progress * static_cast<float>(swings) * kPi);
  float decay = 1.0f - progress;
  // With a punch of 1, two swings and elasticity 0.5, progress 0.25 gives wave 1 and decay 0.75,
  // so 0.75; progress 0.75 gives wave -1, k -0.5 and decay 0.25, so -0.125.
  float k = wave >= 0 ? wave : wave * elasticity;
  return punch * (k * decay);
}

TweenPathShape::TweenPathShape(std::vector<Vector3> points, PathType type) {
  // At least one sample must exist, as back() is called here and in Evaluate.
  if (points.empty()) points.push_back({});
  if (type == PathType::Linear || points.size() < 3) {
    samples_ = std::move(points);
  } else {
    // Catmull-Rom through every point, ten samples per segment.
    constexpr int kSamples = 10;
    samples_.push_back(points.front());
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      // The first and last segments lack an outer neighbour, so the end point itself stands in for
      // it.
      Vector3 p0 = i > 0 ? points[i - 1] : points[i];
      Vector3 p1 = points[i], p2 = points[i + 1];
      Vector3 p3 = i + 2 < points.size() ? points[i + 2] : points[i + 1];
      // s starts at 1 because the segment's first point is already stored as the last sample so
      // far. Three points give 1 + 2 * 10 = 21 samples.
      for (int s = 1; s <= kSamples; ++s) {
        float u = static_cast<float>(s) / kSamples, u2 = u * u, u3 = u2 * u;
        samples_.push_back((p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
                            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
                           0.5f);
      }
    }
  }
  cumulative_.resize(samples_.size(), 0);
  // Curve samples are spaced evenly in the parameter, not in distance; the running length lets
  // Evaluate correct for that.
  for (size_t i = 1; i < samples_.size(); ++i)
    cumulative_[i] = cumulative_[i - 1] + Vector3::Distance(samples_[i - 1], samples_[i]);
  total_ = cumulative_.back();
}

Vector3 TweenPathShape::Evaluate(float fraction) const {
  if (samples_.size() == 1 || total_ <= 0) return samples_.back();
  float d = Mathf::Clamp01(fraction) * total_;
  // Finds the first sample farther along than d; cumulative_[0] is 0 and d is not negative, so i
  // is at least 1. With lengths 0, 3 and 7, fraction 0.5 gives d = 3.5, i = 2 and f = 0.5 / 4 =
  // 0.125.
  auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), d);
  if (it == cumulative_.end()) return samples_.back();
  size_t i = static_cast<size_t>(it - cumulative_.begin());
  float seg = cumulative_[i] - cumulative_[i - 1];
  float f = seg > 0 ? (d - cumulative_[i - 1]) / seg : 0;
  return Vector3::LerpUnclamped(samples_[i - 1], samples_[i], f);
}

}  // namespace platform
