#pragma once
// MeshFilter holds an object's mesh; MeshRenderer draws it with its materials every frame while
// the renderer is enabled and its object active.
//
// Materials: `sharedMaterials` are shared with every renderer that uses them; `material()` and
// `materials()` give this renderer its own copies on first use (later writes touch only this
// renderer). A property block overrides material values without copying; one block may be shared
// by many renderers, which read it when they are drawn.

#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace platform {

class MeshFilter : public Component {
 public:
  MeshPtr mesh;  // scene files: a mesh name ("Box", "Sphere", a registered model)

  const MeshPtr& sharedMesh() const { return mesh; }
  void SetSharedMesh(MeshPtr m) { mesh = std::move(m); }
};

class MeshRenderer : public Component {
 public:
  std::vector<MaterialPtr> sharedMaterials;  // scene files: names or inline materials

  // Adds a MeshFilter (when missing) and a MeshRenderer to `object`.
  static MeshRenderer* AddTo(GameObject& object, MeshPtr mesh, MaterialPtr material);

  MaterialPtr sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0]; }
  void SetSharedMaterial(MaterialPtr m);
  // This renderer's own copy of its first material (made on first use).
  MaterialPtr material();
  void SetMaterial(MaterialPtr m) { SetSharedMaterial(std::move(m)); }
  // This renderer's own copies of all its materials.
  std::vector<MaterialPtr> materials();
  void SetMaterials(std::vector<MaterialPtr> m);

  void SetPropertyBlock(PropertyBlockPtr block) { block_ = std::move(block); }
  const PropertyBlockPtr& GetPropertyBlock() const { return block_; }
  bool HasPropertyBlock() const { return block_ != nullptr; }

  // The mesh of this object's MeshFilter (null when there is none).
  MeshPtr mesh() const;
  // Takes the mesh and materials of `other` (the same shared materials).
  void CopyFrom(const MeshRenderer& other);

  // World-space bounds of the mesh.
  Bounds bounds() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  PropertyBlockPtr block_;
  std::vector<bool> owned_;  // which of sharedMaterials are this renderer's own copies
};

}  // namespace platform
