#pragma once
// Draws many copies of one mesh with one material by instancing: the instances are split into
// batches of at most DRAW_MESH_INSTANCED_LIMIT, and every frame (in Update) each non-empty batch
// is one instanced draw call. Changing an instance re-sends only that batch's changed slots.

#include <vector>

#include "platform/render/Graphics.h"
#include "platform/scene/Component.h"

namespace platform {

class InstancedMeshRenderer : public Component {
 public:
  MeshPtr mesh;
  MaterialPtr material;

  // Replaces every instance; colours may be fewer than matrices (the rest are white).
  void SetInstances(const std::vector<Matrix4x4>& matrices, const std::vector<Vector4>& colors);
  int32_t instanceCount() const { return count_; }
  // Instance i lives in batch i / 512 at slot i mod 512; out-of-range indexes are ignored.
  void SetMatrix(int32_t index, const Matrix4x4& m);
  void SetColor(int32_t index, Vector4 c);
  const std::vector<InstanceBatchPtr>& batches() const { return batches_; }
  void Clear();

  void Update() override;

 private:
  std::vector<InstanceBatchPtr> batches_;
  int32_t count_ = 0;
};

}  // namespace platform
