#pragma once
// Immediate drawing: calls made during the frame (usually in Update) are drawn in that frame's
// render phase, then forgotten.

#include <vector>

#include "platform/render/InstanceBatch.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace platform {

class Graphics {
 public:
  // Draws `batch` (its count of instances, its matrices and colours). The batch's changed slots
  // are re-sent once; an unchanged batch costs no upload. Only sub-mesh 0 exists. False (and an
  // error line) for a missing mesh or material or another sub-mesh.
  static bool DrawMeshInstanced(const MeshPtr& mesh, int submesh, const MaterialPtr& material,
                                const InstanceBatchPtr& batch, const PropertyBlockPtr& block = nullptr);
  // Draws `count` instances from matrices; per-instance colours come from the block's "_Colors"
  // (white where it has none). Everything is sent again each call. A count above
  // DRAW_MESH_INSTANCED_LIMIT is refused with an error.
  static bool DrawMeshInstanced(const MeshPtr& mesh, int submesh, const MaterialPtr& material,
                                const Matrix4x4* matrices, int count, const PropertyBlockPtr& block = nullptr);
  static bool DrawMeshInstanced(const MeshPtr& mesh, int submesh, const MaterialPtr& material,
                                const std::vector<Matrix4x4>& matrices, int count,
                                const PropertyBlockPtr& block = nullptr) {
    if (count > static_cast<int>(matrices.size())) count = static_cast<int>(matrices.size());
    return DrawMeshInstanced(mesh, submesh, material, matrices.data(), count, block);
  }
  // Triangles made on the GPU: the vertex count comes from `arguments` ({vertices, instances,
  // first vertex, first instance}) and the material's buffers feed its program. Drawn after the
  // frame's other opaque draws, each behind a barrier. False (and an error) without a material or
  // arguments, or where the renderer offers no compute.
  static bool DrawProceduralIndirect(const MaterialPtr& material, const Bounds& bounds,
                                     const ComputeBufferPtr& arguments);
  // One mesh at one pose.
  static bool DrawMesh(const MeshPtr& mesh, const Matrix4x4& matrix, const MaterialPtr& material,
                       const PropertyBlockPtr& block = nullptr);
};

}  // namespace platform
