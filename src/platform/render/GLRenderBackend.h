#pragma once
// The OpenGL 3.3 core backend (with compute and GPU buffers on a 4.3 context): one program per shader kind (and the sky), built on first use, meshes and instance
// batches kept in GPU buffers and refreshed only when they change, shader values resolved per
// draw from the property block, the material and the globals.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSurface.h"

namespace platform {

class GLRenderBackend : public RenderBackend {
 public:
  // Needs the surface's GL context current. Check ok() after construction. Compute is used only
  // when allowed and the context is 4.3 or newer.
  explicit GLRenderBackend(RenderSurface* surface, bool allowCompute = true);
  ~GLRenderBackend() override;

  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }

  const char* name() const override { return "opengl"; }
  void BeginFrame(const FrameInfo& frame) override;
  void Draw(const DrawItem& item) override;
  void EndScene() override;
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
  void Present() override;

  bool SupportsCompute() const override { return compute_; }
  void CreateBuffer(uint64_t id, ComputeBufferType type, int32_t count, int32_t stride) override;
  void SetBufferData(uint64_t id, size_t offset, const void* data, size_t bytes) override;
  void SetBufferCounter(uint64_t id, uint32_t value) override;
  bool ReadBuffer(uint64_t id, size_t offset, void* out, size_t bytes) override;
  void ReleaseBuffer(uint64_t id) override;
  void Dispatch(const DispatchItem& item) override;
  void Barrier() override;
  void DrawIndirect(const IndirectDrawItem& item) override;

  // Sends `range` of the batch's instances to its GPU buffer (all of them when the buffer is
  // new) and leaves that buffer bound. Draw calls it for every instanced draw.
  void UploadBatch(const InstanceBatch& batch, InstanceBatch::Range range);
  // Waits for the GPU to finish (benchmarks time whole frames with it).
  void Finish();
  // Bytes of instance data sent to the GPU since construction.
  uint64_t uploadedInstanceBytes() const { return uploadedBytes_; }

 private:
  struct Program;
  struct GpuMesh;
  struct GpuBatch;
  struct GpuBuffer {
    unsigned buffer = 0, counter = 0;  // the counter of an append buffer
    size_t size = 0;
    ComputeBufferType type = ComputeBufferType::Structured;
  };

  static std::unique_ptr<Program> MakeProgram(const std::string& vertex, const std::string& fragment,
                                              std::string& error);
  Program* BuildProgram(ShaderKind kind);
  Program* ProgramFor(const Material& material);
  GpuMesh* MeshFor(const Mesh& mesh);
  void Use(Program& p);
  void SetShaderValues(Program& p, const DrawItem& item);
  void DrawSky();
  void Sweep();
  // Binds each named buffer (and an append buffer's counter, as "<name>_Counter") to the
  // program's storage block of that name.
  void BindBuffers(unsigned program, const std::vector<BufferBinding>& buffers);
  // The off-screen target of a scaled 3D view, (re)made at the given size.
  void BindSceneTarget(int width, int height);
  void ReleaseSceneTarget();

  RenderSurface* surface_;
  bool ok_ = false;
  std::string error_;
  FrameInfo frame_;
  uint64_t frameNumber_ = 0;
  uint64_t uploadedBytes_ = 0;
  std::vector<std::unique_ptr<Program>> programs_;  // by shader kind
  std::unique_ptr<Program> sky_;
  std::unordered_map<uint64_t, std::unique_ptr<GpuMesh>> meshes_;
  std::unordered_map<uint64_t, std::unique_ptr<GpuBatch>> batches_;
  unsigned skyVao_ = 0;
  Program* current_ = nullptr;
  int blendState_ = -1;
  unsigned sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
  int sceneWidth_ = 0, sceneHeight_ = 0;
  bool sceneScaled_ = false;
  bool compute_ = false;
  std::unordered_map<uint64_t, GpuBuffer> gpuBuffers_;
  std::unordered_map<std::string, unsigned> computePrograms_;  // 0: failed to build
  unsigned emptyVao_ = 0;
};

}  // namespace platform
