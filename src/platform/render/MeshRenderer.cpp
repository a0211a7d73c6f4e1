/*
 * Ties an object's mesh and materials to the renderer's list. The mesh is looked up in the
 * object's MeshFilter on each call, so replacing it there takes effect at once. The flags in
 * owned_ run parallel to sharedMaterials and tell which slots already hold private copies;
 * whatever is assigned through the setters counts as shared again.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/RenderFields.h"
#include "platform/render/RenderLists.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"

namespace platform {

COLONY_COMPONENT(MeshFilter, "Platform.Render", [](auto& f) { f.Field("Mesh", &MeshFilter::mesh); });
COLONY_COMPONENT(MeshRenderer, "Platform.Render", [](auto& f) { f.Field("Materials", &MeshRenderer::sharedMaterials); });

MeshRenderer* MeshRenderer::AddTo(GameObject& object, MeshPtr mesh, MaterialPtr material) {
  MeshFilter* filter = object.GetComponent<MeshFilter>();
  if (!filter) filter = object.AddComponent<MeshFilter>();
  filter->mesh = std::move(mesh);
  MeshRenderer* renderer = object.AddComponent<MeshRenderer>();
  renderer->SetSharedMaterial(std::move(material));
  return renderer;
}

void MeshRenderer::SetSharedMaterial(MaterialPtr m) {
  if (sharedMaterials.empty()) sharedMaterials.resize(1);
  sharedMaterials[0] = std::move(m);
  // The material vector is public and may have changed length, so the flags are brought to its
  // size before one is written.
  owned_.resize(sharedMaterials.size());
  owned_[0] = false;
}

MaterialPtr MeshRenderer::material() {
  if (sharedMaterials.empty() || !sharedMaterials[0]) return nullptr;
  // This copies every shared material of the renderer, not just the first.
  return materials()[0];
}

std::vector<MaterialPtr> MeshRenderer::materials() {
  owned_.resize(sharedMaterials.size());
  for (size_t i = 0; i < sharedMaterials.size(); ++i) {
    if (owned_[i] || !sharedMaterials[i]) continue;
    sharedMaterials[i] = sharedMaterials[i]->Clone();
    owned_[i] = true;
  }
  // The returned vector is a copy: writing to a material reaches this renderer, but replacing an
  // entry does not.
  return sharedMaterials;
}

void MeshRenderer::SetMaterials(std::vector<MaterialPtr> m) {
  sharedMaterials = std::move(m);
  owned_.assign(sharedMaterials.size(), false);
}

MeshPtr MeshRenderer::mesh() const {
  const MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
  return filter ? filter->mesh : nullptr;
}

// Without a mesh in `other`, this object keeps its own. Materials that `other` owns become shared
// here, so its later writes show on this renderer until material() or materials() copies them.
void MeshRenderer::CopyFrom(const MeshRenderer& other) {
  if (MeshPtr m = other.mesh()) {
    MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
    if (!filter) filter = gameObject().AddComponent<MeshFilter>();
    filter->mesh = std::move(m);
  }
  SetMaterials(other.sharedMaterials);
}

Bounds MeshRenderer::bounds() const {
  MeshPtr m = mesh();
  Bounds local = m ? m->bounds() : Bounds{};
  Matrix4x4 world = transform().localToWorldMatrix();
  // Starts at the transformed centre, so the box does not stretch to the world origin.
  Bounds out{world.MultiplyPoint(local.center), {}};
  // The eight corners of the local box, transformed.
  for (int i = 0; i < 8; ++i) {
    // The three bits of i choose the signs: 5 gives +x, -y, +z.
    Vector3 corner = local.center + Vector3{(i & 1) ? local.extents.x : -local.extents.x,
                                            (i & 2) ? local.extents.y : -local.extents.y,
                                            (i & 4) ? local.extents.z : -local.extents.z};
    out.Encapsulate(world.MultiplyPoint(corner));
  }
  return out;
}

void MeshRenderer::OnEnable() {
  RenderSystem::EnsureInstalled();
  render_lists::Renderers().Add(this);
}

void MeshRenderer::OnDisable() { render_lists::Renderers().Remove(this); }

}  // namespace platform
