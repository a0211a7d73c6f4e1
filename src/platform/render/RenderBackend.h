#pragma once
// What the renderer hands its backend each frame: the view, the light and sky, then one draw item
// per mesh draw or instanced batch. The OpenGL backend draws them into the window; the null
// backend (headless) draws nothing. Counting and the journal of draws are the renderer's, so both
// backends report the same numbers.

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/InstanceBatch.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace platform {

struct FrameInfo {
  int width = 720, height = 1280;  // pixels of the drawable
  // The 3D view is drawn at this fraction of the drawable and scaled up (the screen resolution
  // the game asked for); the overlays are drawn at full size.
  float renderScale = 1;
  Matrix4x4 view, projection;
  Vector3 cameraPosition;
  Quaternion cameraRotation;
  // The directional light: the direction its light travels, its colour times intensity.
  Vector3 lightDirection{0, -1, 0};
  Color lightColor = Color::white();
  Color ambient;
  Color skyTop, skyHorizon, skyBottom;
  bool fog = false;
  Color fogColor;
  float fogStart = 0, fogEnd = 0;
};

struct DrawItem {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  const ShaderProperties* block = nullptr;  // may be null
  Matrix4x4 model;                          // for single draws
  const InstanceBatch* batch = nullptr;     // for instanced draws
  int instanceCount = 0;
  InstanceBatch::Range upload;  // the batch slots changed since the batch was last drawn
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual const char* name() const = 0;
  virtual void BeginFrame(const FrameInfo& frame) = 0;
  virtual void Draw(const DrawItem& item) = 0;
  // Called after the 3D pass, before the overlays (UI) draw.
  virtual void EndScene() {}
  // Reads the finished frame (after the overlays) as RGBA rows, top row first. False when the
  // backend has no pixels (the null backend).
  virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    (void)rgba;
    (void)width;
    (void)height;
    return false;
  }
  // Shows the frame.
  virtual void Present() {}
};

class NullRenderBackend : public RenderBackend {
 public:
  const char* name() const override { return "null"; }
  void BeginFrame(const FrameInfo&) override {}
  void Draw(const DrawItem&) override {}
};

}  // namespace platform
