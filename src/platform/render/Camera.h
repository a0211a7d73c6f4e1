#pragma once
// Cameras. The main camera renders the scene; its pose is its object's transform and its lens a
// vertical field of view, the aspect coming from the screen.
//
// Virtual cameras are poses and lenses that drive the main camera: the most recently enabled
// live virtual camera is the active one, and the director applies it after LateUpdate each frame
// (LoopPhase::CameraDirector), with a short blend when the active one changes.

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace platform {

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;

  // The camera tagged "MainCamera" (enabled, active), else the first enabled camera, else null.
  static Camera* main();

  float aspect() const;  // screen width / height
  // A left-handed perspective projection (view space looks along +Z) to OpenGL clip space.
  static Matrix4x4 Perspective(float fieldOfView, float aspect, float nearPlane, float farPlane);
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix() const;
  // Screen pixels from the bottom-left corner; z is the distance in front of the camera.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // The inverse: a screen point at z units in front of the camera.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;

  void OnEnable() override;
  void OnDisable() override;
};

class VirtualCamera : public Component {
 public:
  // Follow: the camera sits at the target's position plus FollowOffset (world axes), reached
  // with Damping (seconds to close most of the gap; 0 is rigid). LookAt: it turns to look at the
  // target's position plus LookAtOffset. Without targets it uses its own transform.
  Ref<Transform> Follow;
  Ref<Transform> LookAt;
  Vector3 FollowOffset;
  Vector3 LookAtOffset;
  float Damping = 0;
  float FieldOfView = 60;  // the lens

  float fieldOfView() const { return FieldOfView; }
  void SetFieldOfView(float fov) { FieldOfView = fov; }

  // Whether this is the camera that drives the main camera.
  bool IsLive() const;

  // The pose this camera wants this frame.
  Vector3 DesiredPosition() const;
  Quaternion DesiredRotation(Vector3 position) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class CameraDirector;
  Vector3 state_;  // the damped position
  bool hasState_ = false;
};

class CameraDirector {
 public:
  // The blend when the active virtual camera changes; 0 cuts. Default 0.5 s, on real time.
  static void SetDefaultBlend(float seconds);
  static float DefaultBlend();
  static VirtualCamera* ActiveCamera();
  static bool IsBlending();
  // Applies the active virtual camera to the main camera (the loop does it each frame).
  static void Apply();
  static void Reset();

 private:
  friend class VirtualCamera;
  static void Enabled(VirtualCamera& camera);
  static void Disabled(VirtualCamera& camera);
};

}  // namespace platform
