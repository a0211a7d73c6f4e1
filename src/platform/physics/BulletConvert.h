#pragma once
// Conversions between our math types and Bullet's (used by src/platform/physics).

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/core/Math.h"

namespace platform {

inline btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 Us(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion Bt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion Us(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

}  // namespace platform
