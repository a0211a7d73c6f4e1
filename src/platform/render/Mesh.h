#pragma once
// Meshes: vertices with optional normals, UVs and colours, and one index list (sub-mesh 0) of
// triangles or points. Meshes are shared (std::shared_ptr) by renderers and draw calls; every
// change bumps the version so the GPU copy is refreshed before the next draw.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

enum class MeshTopology { Triangles, Points };

class Mesh {
 public:
  explicit Mesh(std::string name = "Mesh");

  std::string name;

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Vector2>& uv() const { return uv_; }
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<int32_t>& indices() const { return indices_; }
  MeshTopology topology() const { return topology_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  int subMeshCount() const { return 1; }

  void SetVertices(std::vector<Vector3> vertices);
  // Normals, UVs and colours are used when there is one per vertex; otherwise defaults apply
  // (normal up, UV zero, colour white).
  void SetNormals(std::vector<Vector3> normals);
  void SetUVs(std::vector<Vector2> uv);
  void SetColors(std::vector<Color> colors);
  void SetTriangles(std::vector<int32_t> triangles) { SetIndices(std::move(triangles), MeshTopology::Triangles); }
  void SetIndices(std::vector<int32_t> indices, MeshTopology topology);
  void Clear();

  // Smooth normals from the triangles.
  void RecalculateNormals();
  Bounds bounds() const { return bounds_; }

  // Whether the mesh can be drawn: it has indices and every index names a vertex (and a triangle
  // list holds whole triangles). A mesh that fails is skipped by the renderer with a warning.
  bool IsDrawable() const;

  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }

  std::shared_ptr<Mesh> Clone() const;

 private:
  void Changed();
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  std::vector<int32_t> indices_;
  MeshTopology topology_ = MeshTopology::Triangles;
  Bounds bounds_;
  uint64_t id_;
  uint64_t version_ = 1;
  // IsDrawable's answer and the version it was found for (0: not yet asked).
  mutable uint64_t drawableVersion_ = 0;
  mutable bool drawable_ = false;
};

using MeshPtr = std::shared_ptr<Mesh>;

// Procedural primitives, centred at the origin unless noted, in unit sizes.
namespace Primitives {
MeshPtr Box(Vector3 size = Vector3::one());
MeshPtr Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
// Along Y, total height `height` including the two half-sphere caps.
MeshPtr Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 8);
MeshPtr Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
// Base on y = 0, apex at y = height.
MeshPtr Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
// A ground plane on y = 0 facing up, `size` along X and Z, subdivided.
MeshPtr Plane(float size = 10.0f, int subdivisions = 10);
// A 1 × 1 quad on z = 0 facing −Z (towards a camera looking along +Z).
MeshPtr Quad();
// A strip tapering from `width` at its base on y = 0 to a tip at y = 1, facing −Z, in `segments`
// rows. Its vertex y values are its normalised heights.
MeshPtr TaperedStrip(float width, int segments);
}  // namespace Primitives

// Meshes by name, for scene files: the primitives "Box", "Sphere", "Capsule", "Cylinder",
// "Cone", "Plane", "Quad", and the meshes that the game registers at start-up.
class MeshLibrary {
 public:
  static void Register(const std::string& name, MeshPtr mesh);
  // Null (and a warning) for an unknown name.
  static MeshPtr Get(const std::string& name);
  static bool Has(const std::string& name);
};

}  // namespace platform
