#pragma once
// What the renderer hands its backend each frame: the view, the light and sky, then one draw item
// per mesh draw or instanced batch. The OpenGL backend draws them into the window; the null
// backend (headless) draws nothing. Counting and the journal of draws are the renderer's, so both
// backends report the same numbers.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Compute.h"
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

// A compute dispatch: the program, its values and buffers, the groups.
struct DispatchItem {
  std::string program;
  const ComputeSource* source = nullptr;
  const std::vector<ComputeValue>* values = nullptr;
  const std::vector<BufferBinding>* buffers = nullptr;
  int32_t groupsX = 1, groupsY = 1, groupsZ = 1;
};

// A procedural draw whose vertex count comes from an arguments buffer ({vertices, instances,
// first vertex, first instance}); the material's buffers feed its vertex program.
struct IndirectDrawItem {
  const Material* material = nullptr;
  uint64_t arguments = 0;
  Bounds bounds;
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

  // Compute and GPU buffers. A backend without them ignores every call.
  virtual bool SupportsCompute() const { return false; }
  virtual void CreateBuffer(uint64_t id, ComputeBufferType type, int32_t count, int32_t stride) {
    (void)id, (void)type, (void)count, (void)stride;
  }
  virtual void SetBufferData(uint64_t id, size_t offset, const void* data, size_t bytes) {
    (void)id, (void)offset, (void)data, (void)bytes;
  }
  virtual void SetBufferCounter(uint64_t id, uint32_t value) { (void)id, (void)value; }
  virtual bool ReadBuffer(uint64_t id, size_t offset, void* out, size_t bytes) {
    (void)id, (void)offset, (void)out, (void)bytes;
    return false;
  }
  virtual void ReleaseBuffer(uint64_t id) { (void)id; }
  virtual void Dispatch(const DispatchItem& item) { (void)item; }
  // Makes buffer writes of earlier dispatches visible to later draws and argument reads.
  virtual void Barrier() {}
  virtual void DrawIndirect(const IndirectDrawItem& item) { (void)item; }
};

// Headless: draws nothing; keeps buffer contents in memory (so tests read back what was sent) and
// offers compute unless told not to.
class NullRenderBackend : public RenderBackend {
 public:
  const char* name() const override { return "null"; }
  void BeginFrame(const FrameInfo&) override {}
  void Draw(const DrawItem&) override {}

  void SetComputeSupported(bool on) { compute_ = on; }
  bool SupportsCompute() const override { return compute_; }
  void CreateBuffer(uint64_t id, ComputeBufferType type, int32_t count, int32_t stride) override;
  void SetBufferData(uint64_t id, size_t offset, const void* data, size_t bytes) override;
  void SetBufferCounter(uint64_t id, uint32_t value) override;
  bool ReadBuffer(uint64_t id, size_t offset, void* out, size_t bytes) override;
  void ReleaseBuffer(uint64_t id) override { buffers_.erase(id); }
  // Buffers alive now, and one's append counter.
  size_t bufferCount() const { return buffers_.size(); }
  uint32_t counterOf(uint64_t id) const;
  // Back to compute on and no buffers (test reset).
  void Reset() {
    compute_ = true;
    buffers_.clear();
  }

 private:
  struct Buffer {
    size_t size = 0;
    std::vector<uint8_t> bytes;  // grown on first write
    uint32_t counter = 0;
  };
  bool compute_ = true;
  std::unordered_map<uint64_t, Buffer> buffers_;
};

}  // namespace platform
