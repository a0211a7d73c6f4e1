#pragma once
// The OpenGL 3.3 core backend: one program per shader kind (and the sky), built on first use, meshes and instance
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
  // Needs the surface's GL context current. Check ok() after construction.
  explicit GLRenderBackend(RenderSurface* surface);
  ~GLRenderBackend() override;

  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }

  const char* name() const override { return "opengl"; }
  void BeginFrame(const FrameInfo& frame) override;
  void Draw(const DrawItem& item) override;
  void EndScene() override;
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
  void Present() override;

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

  static std::unique_ptr<Program> MakeProgram(const std::string& vertex, const std::string& fragment,
                                              std::string& error);
  Program* BuildProgram(ShaderKind kind);
  Program* ProgramFor(const Material& material);
  GpuMesh* MeshFor(const Mesh& mesh);
  void Use(Program& p);
  void SetShaderValues(Program& p, const DrawItem& item);
  void DrawSky();
  void Sweep();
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
};

}  // namespace platform
