/*
 * Cuts a flat list of instances into batches and submits each one again on every Update. Each
 * batch except the last is full, and the index arithmetic in the setters depends on that.
 */
#include "platform/render/InstancedMeshRenderer.h"

#include <algorithm>

#include "platform/scene/Registry.h"

namespace platform {

COLONY_COMPONENT_NOFIELDS(InstancedMeshRenderer, "Platform.Render");

void InstancedMeshRenderer::SetInstances(const std::vector<Matrix4x4>& matrices, const std::vector<Vector4>& colors) {
  Clear();
  count_ = static_cast<int32_t>(matrices.size());
  // 1200 matrices give batches of 512, 512 and 176.
  for (size_t first = 0; first < matrices.size(); first += DRAW_MESH_INSTANCED_LIMIT) {
    const int n = static_cast<int>(std::min<size_t>(DRAW_MESH_INSTANCED_LIMIT, matrices.size() - first));
    auto batch = std::make_shared<InstanceBatch>();
    batch->SetCount(n);
    batch->SetMatrices(matrices.data() + first, n);
    // With 600 colours the second batch gets 88 and the third none. The test also keeps the
    // unsigned subtraction from wrapping.
    if (first < colors.size())
      batch->SetColors(colors.data() + first, static_cast<int>(std::min<size_t>(n, colors.size() - first)));
    batches_.push_back(std::move(batch));
  }
}

void InstancedMeshRenderer::SetMatrix(int32_t index, const Matrix4x4& m) {
  if (index < 0 || index >= count_) return;
  // Index 1000 lands in batch 1, slot 488.
  batches_[static_cast<size_t>(index / DRAW_MESH_INSTANCED_LIMIT)]->SetMatrix(index % DRAW_MESH_INSTANCED_LIMIT, m);
}

void InstancedMeshRenderer::SetColor(int32_t index, Vector4 c) {
  if (index < 0 || index >= count_) return;
  batches_[static_cast<size_t>(index / DRAW_MESH_INSTANCED_LIMIT)]->SetColor(index % DRAW_MESH_INSTANCED_LIMIT, c);
}

void InstancedMeshRenderer::Clear() {
  batches_.clear();
  count_ = 0;
}

void InstancedMeshRenderer::Update() {
  // Without a mesh or material nothing is submitted, but the instances are kept.
  if (!mesh || !material) return;
  for (const InstanceBatchPtr& b : batches_)
    if (b->count() > 0) Graphics::DrawMeshInstanced(mesh, 0, material, b);
}

}  // namespace platform
