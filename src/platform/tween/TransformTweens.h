#pragma once
// Tweens of scene transforms. Each is bound to its transform (Kill/Complete by target find it,
// and it dies quietly once the object is destroyed) and reads its start when it starts running.

#include <cstdint>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

namespace platform {

enum class RotateMode {
  Fast,           // the shortest way to the end rotation
  FastBeyond360,  // the Euler angles themselves are tweened, so 720 turns twice
  LocalAxisAdd,   // the end value is added to the local rotation, about the local axes
};

enum class AxisConstraint { None, X, Y, Z };
enum class PathType { Linear, CatmullRom };

Tween TweenMove(Transform& t, Vector3 end, float duration);
Tween TweenMoveX(Transform& t, float end, float duration);
Tween TweenMoveY(Transform& t, float end, float duration);
Tween TweenMoveZ(Transform& t, float end, float duration);
Tween TweenLocalMove(Transform& t, Vector3 end, float duration);
Tween TweenLocalMoveX(Transform& t, float end, float duration);
Tween TweenLocalMoveY(Transform& t, float end, float duration);
Tween TweenLocalMoveZ(Transform& t, float end, float duration);
Tween TweenRotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween TweenLocalRotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween TweenRotateQuaternion(Transform& t, Quaternion end, float duration);
Tween TweenScale(Transform& t, Vector3 end, float duration);
Tween TweenScale(Transform& t, float end, float duration);
// Turns the transform to face `towards`; with AxisConstraint::Y only about the vertical axis.
Tween TweenLookAt(Transform& t, Vector3 towards, float duration, AxisConstraint constraint = AxisConstraint::None,
                  Vector3 up = Vector3::up());
// Jumps to `end` in `numJumps` hops of `jumpPower` height (world space).
Tween TweenJump(Transform& t, Vector3 end, float jumpPower, int32_t numJumps, float duration);
Tween TweenLocalJump(Transform& t, Vector3 end, float jumpPower, int32_t numJumps, float duration);
// Moves through the world points at constant speed (evaluated by distance along the path, ten
// samples per segment for curved paths), starting from the current position.
Tween TweenPath(Transform& t, std::vector<Vector3> waypoints, float duration, PathType type = PathType::Linear);
Tween TweenLocalPath(Transform& t, std::vector<Vector3> waypoints, float duration, PathType type = PathType::Linear);
// Shakes the scale by `punch` and comes back to the start: `vibrato` swings, `elasticity` 0..1
// how far the swings go back past the start.
Tween TweenPunchScale(Transform& t, Vector3 punch, float duration, int32_t vibrato = 10, float elasticity = 1);
Tween TweenPunchPosition(Transform& t, Vector3 punch, float duration, int32_t vibrato = 10, float elasticity = 1);

// A path evaluated by distance: the position at a fraction 0..1 of its length.
class TweenPathShape {
 public:
  TweenPathShape(std::vector<Vector3> points, PathType type);
  Vector3 Evaluate(float fraction) const;
  float Length() const { return total_; }

 private:
  std::vector<Vector3> samples_;
  std::vector<float> cumulative_;
  float total_ = 0;
};

// The offset of a punch at progress 0..1 (ends at zero).
Vector3 PunchOffset(Vector3 punch, float progress, int32_t vibrato, float elasticity);

}  // namespace platform
