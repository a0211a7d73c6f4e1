/*
 * Converts between world and screen space for a camera, and lets virtual cameras steer the main
 * one. Both kinds join a render list when enabled and leave it when disabled, and Camera::main and
 * ActiveCamera search those lists on each call. CameraDirector::Apply takes the live virtual
 * camera's desired pose, damps its position, blends it with the pose held at the last change and
 * writes the result to the main camera. The damped position lives in each virtual camera, while
 * the blend lives in one shared DirectorState.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Time.h"
#include "platform/input/Screen.h"
#include "platform/render/RenderLists.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"

namespace platform {

COLONY_COMPONENT(Camera, "Platform.Render", [](auto& f) {
  f.Field("FieldOfView", &Camera::fieldOfView);
  f.Field("NearClipPlane", &Camera::nearClipPlane);
  f.Field("FarClipPlane", &Camera::farClipPlane);
});

COLONY_COMPONENT(VirtualCamera, "Platform.Render", [](auto& f) {
  f.Field("Follow", &VirtualCamera::Follow);
  f.Field("LookAt", &VirtualCamera::LookAt);
  f.Field("FollowOffset", &VirtualCamera::FollowOffset);
  f.Field("LookAtOffset", &VirtualCamera::LookAtOffset);
  f.Field("Damping", &VirtualCamera::Damping);
  f.Field("FieldOfView", &VirtualCamera::FieldOfView);
});

// ---- Camera ----

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : render_lists::Cameras().items()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->CompareTag("MainCamera")) return c;
    // Only remembered, because a tagged camera may come later in the list.
    if (!first) first = c;
  }
  return first;
}

float Camera::aspect() const {
  // The height is taken as at least 1, so a zero-height window doesn't divide by zero.
  return static_cast<float>(Screen::width()) / static_cast<float>(std::max(Screen::height(), 1));
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  // Built with unit scale, so scaling the camera's object doesn't stretch the view.
  return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::Perspective(float fieldOfView, float aspect, float nearPlane, float farPlane) {
  float fov = Mathf::Clamp(fieldOfView, 1.0f, 179.0f) * kDeg2Rad;
  // The near plane is clamped first because the far limit depends on it: near 0.3 with far 0.1
  // gives far 0.301, so the depth range can't be empty.
  nearPlane = std::max(nearPlane, 0.001f);
  farPlane = std::max(farPlane, nearPlane + 0.001f);
  return Matrix4x4(glm::perspectiveLH_NO(fov, aspect > 0 ? aspect : 1.0f, nearPlane, farPlane));
}

Matrix4x4 Camera::projectionMatrix() const {
  return Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  glm::vec4 view = worldToCameraMatrix().m * glm::vec4(world.glm(), 1.0f);
  glm::vec4 clip = projectionMatrix().m * view;
  // For this projection clip.w is the view depth, so a point level with the camera has no screen
  // position and gets 0, 0. Points behind it do get x and y, but mirrored; a negative z tells them
  // apart.
  if (std::fabs(clip.w) < 1e-8f) return {0, 0, view.z};
  float nx = clip.x / clip.w, ny = clip.y / clip.w;
  return {(nx * 0.5f + 0.5f) * static_cast<float>(Screen::width()),
          (ny * 0.5f + 0.5f) * static_cast<float>(Screen::height()), view.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  // Maps pixels to -1..1: x 1440 on a 1920 wide screen becomes 0.5.
  float nx = screen.x / static_cast<float>(Screen::width()) * 2.0f - 1.0f;
  float ny = screen.y / static_cast<float>(Screen::height()) * 2.0f - 1.0f;
  // The point on the view ray through (nx, ny) at view depth z.
  glm::mat4 invProj = glm::inverse(projectionMatrix().m);
  glm::vec4 onFar = invProj * glm::vec4(nx, ny, 1.0f, 1.0f);
  glm::vec3 dir = glm::vec3(onFar) / onFar.w;
  // Scales by depth along the view axis, not by length along the ray: a far point of (100, 0,
  // 1000) with screen.z 10 becomes (1, 0, 10).
  glm::vec3 view = dir * (screen.z / (std::fabs(dir.z) > 1e-8f ? dir.z : 1.0f));
  return transform().TransformPoint(Vector3(view));
}

void Camera::OnEnable() {
  RenderSystem::EnsureInstalled();
  render_lists::Cameras().Add(this);
}

void Camera::OnDisable() { render_lists::Cameras().Remove(this); }

// ---- VirtualCamera ----

Vector3 VirtualCamera::DesiredPosition() const {
  if (Transform* follow = Follow.Get()) return follow->position() + FollowOffset;
  return transform().position();
}

// Takes the position as an argument because Apply passes the damped one, so the camera aims from
// where it really is, not from where it is heading.
Quaternion VirtualCamera::DesiredRotation(Vector3 position) const {
  if (Transform* target = LookAt.Get()) {
    Vector3 dir = target->position() + LookAtOffset - position;
    // Two points that nearly coincide give no direction to look in, so the camera's own rotation
    // is used.
    if (dir.sqrMagnitude() > kEpsilon) return Quaternion::LookRotation(dir);
  }
  return transform().rotation();
}

bool VirtualCamera::IsLive() const { return CameraDirector::ActiveCamera() == this; }

void VirtualCamera::OnEnable() { CameraDirector::Enabled(*this); }
void VirtualCamera::OnDisable() { CameraDirector::Disabled(*this); }

// ---- CameraDirector ----

namespace {

struct DirectorState {
  float defaultBlend = 0.5f;
  bool hadActive = false;  // a virtual camera drove the main camera last frame
  Ref<VirtualCamera> activeRef;
  // The blend: from the main camera's pose and lens when the active camera changed.
  bool blending = false;
  float blendTime = 0, blendDuration = 0;
  Vector3 fromPosition;
  Quaternion fromRotation;
  float fromFov = 60;
};

DirectorState& D() {
  static DirectorState state;
  return state;
}

}  // namespace

// A negative time becomes 0, a cut. Apply copies the value when the camera changes, so a blend
// already running keeps its length.
void CameraDirector::SetDefaultBlend(float seconds) { D().defaultBlend = std::max(seconds, 0.0f); }
float CameraDirector::DefaultBlend() { return D().defaultBlend; }

VirtualCamera* CameraDirector::ActiveCamera() {
  // Searched from the back, so the latest addition wins and disabling it hands control to the one
  // before.
  for (auto it = render_lists::VirtualCameras().items().rbegin(); it != render_lists::VirtualCameras().items().rend();
       ++it)
    if ((*it)->isActiveAndEnabled()) return *it;
  return nullptr;
}

bool CameraDirector::IsBlending() { return D().blending; }

void CameraDirector::Enabled(VirtualCamera& camera) {
  RenderSystem::EnsureInstalled();
  render_lists::VirtualCameras().Add(&camera);
}

void CameraDirector::Disabled(VirtualCamera& camera) { render_lists::VirtualCameras().Remove(&camera); }

void CameraDirector::Apply() {
  DirectorState& d = D();
  VirtualCamera* live = ActiveCamera();
  Camera* main = Camera::main();
  // Clearing hadActive makes the next virtual camera cut in instead of blending. The main camera
  // keeps its last pose and lens.
  if (!live || !main) {
    d.activeRef.Reset();
    d.hadActive = false;
    d.blending = false;
    return;
  }
  Transform& cam = main->transform();
  const bool changed = d.activeRef.Get() != live;
  if (changed) {
    // The first camera ever (or after none) cuts; a change of camera blends from where the main
    // camera is now.
    d.activeRef = Ref<VirtualCamera>(live);
    // Drops the damped position left from an earlier turn as live camera, so this one starts at
    // its target.
    live->hasState_ = false;
    // hadActive still describes the previous call here; it is set again only at the end.
    d.blending = d.hadActive && d.defaultBlend > 0;
    d.blendTime = 0;
    d.blendDuration = d.defaultBlend;
    // Taken from the main camera as it stands, so a change in mid-blend continues from the
    // in-between pose without a jump.
    d.fromPosition = cam.position();
    d.fromRotation = cam.rotation();
    d.fromFov = main->fieldOfView;
  }

  // The live camera's own pose, damped towards its follow target.
  Vector3 target = live->DesiredPosition();
  // Unscaled time keeps damping and blending going while game time is slowed or stopped.
  float dt = Time::unscaledDeltaTime();
  if (!live->hasState_ || live->Damping <= 0) {
    live->state_ = target;
    live->hasState_ = true;
  } else {
    // Closes about 95% of the gap in Damping seconds, frame-rate independent.
    float k = 1.0f - std::exp(-3.0f * dt / live->Damping);
    live->state_ = Vector3::LerpUnclamped(live->state_, target, k);
  }
  Vector3 position = live->state_;
  Quaternion rotation = live->DesiredRotation(position);
  float fov = live->FieldOfView;

  if (d.blending) {
    d.blendTime += dt;
    float t = d.blendDuration > 0 ? Mathf::Clamp01(d.blendTime / d.blendDuration) : 1.0f;
    float s = Mathf::SmoothStep(0, 1, t);
    // The end point is the live pose worked out this frame, so the blend follows a moving target.
    // A quarter of the way through in time, s is about 0.16.
    position = Vector3::LerpUnclamped(d.fromPosition, position, s);
    rotation = Quaternion::Slerp(d.fromRotation, rotation, s);
    fov = Mathf::LerpUnclamped(d.fromFov, fov, s);
    if (t >= 1) d.blending = false;
  }
  cam.SetPositionAndRotation(position, rotation);
  // Overwrites the main camera's lens on each call, so a field of view set on it directly lasts
  // only until the next one while a virtual camera is live.
  main->fieldOfView = fov;
  d.hadActive = true;
}

void CameraDirector::Reset() {
  // The default blend is a setting rather than running state, so it is carried over the reset.
  float blend = D().defaultBlend;
  D() = DirectorState{};
  D().defaultBlend = blend;
}

}  // namespace platform
