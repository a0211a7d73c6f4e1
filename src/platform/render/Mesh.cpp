/*
 * Keeps mesh data and the values derived from it in step, and generates the built-in shapes. A
 * primitive gathers vertices and indices in a Builder, which fixes the winding and hands its
 * arrays to a new Mesh through the ordinary setters. Each setter replaces one array and bumps the
 * version, and IsDrawable caches its answer against that version. Bounds come from SetVertices
 * alone, so they need no separate call. The name library at the end is built on first use and
 * starts with the primitives at their default sizes.
 */
#include "platform/render/Mesh.h"

#include <atomic>
#include "platform/core/NamedLibrary.h"

namespace platform {
namespace {

// The increment comes before the return, so ids start at 1. The atomic counter keeps them distinct
// when meshes are made on several threads.
uint64_t NextMeshId() {
  static std::atomic<uint64_t> id{0};
  return ++id;
}

// Builds a mesh from triangles given in any winding, turning each one so that its front (the
// clockwise side, as the renderer's left-handed convention has it) faces along its normals.
struct Builder {
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<int32_t> idx;

  int32_t Add(Vector3 p, Vector3 normal, Vector2 t) {
    v.push_back(p);
    n.push_back(normal);
    uv.push_back(t);
    return static_cast<int32_t>(v.size() - 1);
  }
  // The normals of the three vertices must already be set, since they decide the winding. Only the
  // sign of the dot product matters, so their sum serves without dividing. For a (0,0,0), b
  // (1,0,0), c (0,0,1) with normals up, the cross product is (0,-1,0) and the dot is -3, so b and
  // c swap. A triangle without area gives 0 and keeps its order.
  void Tri(int32_t a, int32_t b, int32_t c) {
    const auto ua = static_cast<size_t>(a), ub = static_cast<size_t>(b), uc = static_cast<size_t>(c);
    Vector3 face = Vector3::Cross(v[ub] - v[ua], v[uc] - v[ua]);
    Vector3 avg = n[ua] + n[ub] + n[uc];
    if (Vector3::Dot(face, avg) < 0) std::swap(b, c);
    idx.insert(idx.end(), {a, b, c});
  }
  // A quad of corners a (0,0), b (1,0), c (0,1), d (1,1) in texture space.
  void Quad(int32_t a, int32_t b, int32_t c, int32_t d) {
    // The two triangles share the edge b–c, and Tri turns each one by itself, so callers may pass
    // a mirrored quad.
    Tri(a, c, b);
    Tri(c, d, b);
  }
  // Moves the arrays out, so a Builder makes one mesh.
  MeshPtr Make(const char* name) {
    auto m = std::make_shared<Mesh>(name);
    m->SetVertices(std::move(v));
    m->SetNormals(std::move(n));
    m->SetUVs(std::move(uv));
    m->SetTriangles(std::move(idx));
    return m;
  }
};

// A grid of rows × columns vertices from `point(row, column)`, joined into quads.
template <class PointFn>
void Lattice(Builder& b, int rows, int columns, PointFn point) {
  // The builder may already hold vertices, so the grid's indices are offset by their number.
  const int32_t first = static_cast<int32_t>(b.v.size());
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      auto [p, normal] = point(r, c);
      // Both counts must be at least 2, or these divisions are by zero. V runs downwards through
      // the rows: three rows get 1, 0.5 and 0.
      b.Add(p, normal, {static_cast<float>(c) / static_cast<float>(columns - 1),
                        1.0f - static_cast<float>(r) / static_cast<float>(rows - 1)});
    }
  for (int r = 0; r + 1 < rows; ++r)
    for (int c = 0; c + 1 < columns; ++c) {
      // Vertices lie row by row. With first 0, three columns, r 0 and c 1, i is 1 and the quad is
      // (4, 5, 1, 2): the later row goes first because it has the lower V.
      int32_t i = first + r * columns + c;
      b.Quad(i + columns, i + columns + 1, i, i + 1);
    }
}

// A flat disc (cap) of `segments` around `centre` facing `normal`.
void Disc(Builder& b, Vector3 centre, float radius, int segments, Vector3 normal) {
  int32_t mid = b.Add(centre, normal, {0.5f, 0.5f});
  int32_t first = static_cast<int32_t>(b.v.size());
  // The rim has segments + 1 vertices, the last one repeating the first position, so that the last
  // triangle can use first + s + 1 without wrapping.
  for (int s = 0; s <= segments; ++s) {
    float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    b.Add(centre + Vector3{std::cos(a) * radius, 0, std::sin(a) * radius}, normal,
          {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
  }
  // The same order serves caps facing up and down, because Tri turns the triangles to match the
  // normal.
  for (int s = 0; s < segments; ++s) b.Tri(mid, first + s, first + s + 1);
}

NamedLibrary<Mesh>& Library() {
  // Allocated once and not deleted, so it stays usable while other static objects are destroyed at
  // exit. The callback registers through its argument, because calling Library() there could
  // re-enter this initialisation.
  static auto* lib = new NamedLibrary<Mesh>("mesh", [](NamedLibrary<Mesh>& l) {
    l.Register("Box", Primitives::Box());
    l.Register("Sphere", Primitives::Sphere());
    l.Register("Capsule", Primitives::Capsule());
    l.Register("Cylinder", Primitives::Cylinder());
    l.Register("Cone", Primitives::Cone());
    l.Register("Plane", Primitives::Plane());
    l.Register("Quad", Primitives::Quad());
  });
  return *lib;
}

}  // namespace

Mesh::Mesh(std::string n) : name(std::move(n)), id_(NextMeshId()) {}

// Every change to the mesh data must end here, or IsDrawable keeps returning the answer for the
// old data.
void Mesh::Changed() { ++version_; }

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  vertices_ = std::move(vertices);
  bounds_ = Bounds{};
  if (!vertices_.empty()) {
    // Starting from the first vertex rather than from zero keeps the origin out of the bounds of a
    // mesh that lies away from it.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& p : vertices_) {
      lo = Vector3::Min(lo, p);
      hi = Vector3::Max(hi, p);
    }
    // Extents are half sizes: x from -1 to 3 gives centre 1 and extent 2.
    bounds_.center = (lo + hi) * 0.5f;
    bounds_.extents = (hi - lo) * 0.5f;
  }
  Changed();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
  normals_ = std::move(normals);
  Changed();
}

void Mesh::SetUVs(std::vector<Vector2> uv) {
  uv_ = std::move(uv);
  Changed();
}

void Mesh::SetColors(std::vector<Color> colors) {
  colors_ = std::move(colors);
  Changed();
}

void Mesh::SetIndices(std::vector<int32_t> indices, MeshTopology topology) {
  indices_ = std::move(indices);
  topology_ = topology;
  Changed();
}

// The name, id and topology stay as they were.
void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  uv_.clear();
  colors_.clear();
  indices_.clear();
  bounds_ = Bounds{};
  Changed();
}

// Each triangle adds its unnormalised cross product to its three vertices, so larger triangles
// weigh more: legs of 2 and 2 give length 4, legs of 1 and 1 give length 1. Vertices at one
// position but with different indices are not joined, which keeps hard edges hard.
void Mesh::RecalculateNormals() {
  std::vector<Vector3> n(vertices_.size());
  // IsDrawable has checked every index against the vertex count, so the loop can index without
  // checks of its own.
  if (topology_ == MeshTopology::Triangles && IsDrawable()) {
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
      auto a = static_cast<size_t>(indices_[i]), b = static_cast<size_t>(indices_[i + 1]),
           c = static_cast<size_t>(indices_[i + 2]);
      Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
      n[a] += face;
      n[b] += face;
      n[c] += face;
    }
  }
  // Vertices that got no direction, such as unused ones or those of a point mesh, take up, since a
  // zero vector has none to normalise.
  for (auto& v : n) v = v.sqrMagnitude() > 0 ? v.normalized() : Vector3::up();
  SetNormals(std::move(n));
}

bool Mesh::IsDrawable() const {
  // The renderer asks every frame: the index walk runs once per change.
  if (drawableVersion_ == version_) return drawable_;
  // The version and a false answer are stored first, so each early return below leaves a valid
  // cached failure.
  drawableVersion_ = version_;
  drawable_ = false;
  if (indices_.empty() || vertices_.empty()) return false;
  if (topology_ == MeshTopology::Triangles && indices_.size() % 3 != 0) return false;
  for (int32_t i : indices_)
    if (i < 0 || i >= vertexCount()) return false;
  drawable_ = true;
  return true;
}

std::shared_ptr<Mesh> Mesh::Clone() const {
  auto m = std::make_shared<Mesh>(*this);
  // The copy constructor also copies the id, and two meshes with one id could not be told apart.
  m->id_ = NextMeshId();
  m->version_ = 1;
  // Must be reset along with the version. If the source was checked at version 1 and then changed
  // to 2, the copied 1 would match the clone's version and return a stale answer.
  m->drawableVersion_ = 0;
  return m;
}

namespace Primitives {

// Each face has four vertices of its own, 24 in all, because corners shared between faces could
// not carry three different normals.
MeshPtr Box(Vector3 size) {
  Builder b;
  const Vector3 h = size * 0.5f;
  const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {1.0f, -1.0f}) {
      Vector3 normal = axes[axis] * sign;
      // The other two axes, taken cyclically, span the face. For size (2, 4, 6) and the up axis,
      // the centre is (0, 2, 0), du is (0, 0, 3) and dv is (1, 0, 0).
      Vector3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
      Vector3 c = Vector3::Scale(normal, h);
      Vector3 du = Vector3::Scale(u, h), dv = Vector3::Scale(v, h);
      int32_t p0 = b.Add(c - du - dv, normal, {0, 0});
      int32_t p1 = b.Add(c + du - dv, normal, {1, 0});
      int32_t p2 = b.Add(c - du + dv, normal, {0, 1});
      int32_t p3 = b.Add(c + du + dv, normal, {1, 1});
      b.Quad(p0, p1, p2, p3);
    }
  return b.Make("Box");
}

MeshPtr Sphere(float radius, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  Builder b;
  // The extra column repeats the first at a full turn, so U can reach 1 at the seam instead of
  // running back to 0.
  Lattice(b, rings + 1, segments + 1, [&](int r, int s) {
    float phi = kPi * static_cast<float>(r) / static_cast<float>(rings);
    float theta = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    Vector3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
    return std::pair{n * radius, n};
  });
  return b.Make("Sphere");
}

MeshPtr Capsule(float radius, float height, int segments, int capRings) {
  segments = std::max(segments, 3);
  capRings = std::max(capRings, 1);
  // Half the length of the straight part. A height below twice the radius gives 0, so the shape
  // becomes a sphere of that radius.
  const float half = std::max(height * 0.5f - radius, 0.0f);
  Builder b;
  // Rows: the top cap from the pole to its equator, then the bottom cap from its equator down.
  const int rows = 2 * (capRings + 1);
  Lattice(b, rows, segments + 1, [&](int r, int s) {
    bool top = r <= capRings;
    // The equator appears twice, once at each end of the straight part, and the quads between the
    // two rows form the side. With 8 cap rings there are 18 rows: rows 8 and 9 both give k 8, and
    // row 17 gives k 16, the bottom pole.
    int k = top ? r : r - 1;
    float phi = kPi * 0.5f * static_cast<float>(k) / static_cast<float>(capRings);
    float theta = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    Vector3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
    return std::pair{n * radius + Vector3{0, top ? half : -half, 0}, n};
  });
  return b.Make("Capsule");
}

MeshPtr Cylinder(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  const float half = height * 0.5f;
  Builder b;
  Lattice(b, 2, segments + 1, [&](int r, int s) {
    float theta = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    Vector3 n{std::cos(theta), 0, std::sin(theta)};
    return std::pair{n * radius + Vector3{0, r == 0 ? half : -half, 0}, n};
  });
  // The caps add their own rim vertices with vertical normals, which keeps the edge sharp against
  // the side.
  Disc(b, {0, half, 0}, radius, segments, Vector3::up());
  Disc(b, {0, -half, 0}, radius, segments, Vector3::down());
  return b.Make("Cylinder");
}

MeshPtr Cone(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  Builder b;
  // This upward part makes the normal perpendicular to the side. For radius 0.5 and height 1 it is
  // 0.5: the side runs along (-0.5, 1), and its dot product with (1, 0.5) is 0. The lower limit
  // avoids dividing by zero.
  const float slope = radius / std::max(height, kEpsilon);
  Lattice(b, 2, segments + 1, [&](int r, int s) {
    float theta = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    Vector3 n = Vector3{std::cos(theta), slope, std::sin(theta)}.normalized();
    // The apex is repeated for each column, so that each copy can carry the normal of its own
    // direction.
    Vector3 p = r == 0 ? Vector3{0, height, 0} : Vector3{std::cos(theta) * radius, 0, std::sin(theta) * radius};
    return std::pair{p, n};
  });
  Disc(b, Vector3::zero(), radius, segments, Vector3::down());
  return b.Make("Cone");
}

MeshPtr Plane(float size, int subdivisions) {
  subdivisions = std::max(subdivisions, 1);
  Builder b;
  Lattice(b, subdivisions + 1, subdivisions + 1, [&](int r, int c) {
    float x = (static_cast<float>(c) / static_cast<float>(subdivisions) - 0.5f) * size;
    // Row 0 lies at the largest z, so V grows along +Z.
    float z = (0.5f - static_cast<float>(r) / static_cast<float>(subdivisions)) * size;
    return std::pair{Vector3{x, 0, z}, Vector3::up()};
  });
  return b.Make("Plane");
}

MeshPtr Quad() {
  auto m = std::make_shared<Mesh>("Quad");
  m->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  m->SetNormals({Vector3::back(), Vector3::back(), Vector3::back(), Vector3::back()});
  m->SetUVs({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
  // These indices bypass Builder::Tri, so their order must itself give faces along back: the first
  // cross product is (0, 0, -1).
  m->SetTriangles({0, 2, 1, 2, 3, 1});
  return m;
}

MeshPtr TaperedStrip(float width, int segments) {
  segments = std::max(segments, 1);
  Builder b;
  std::vector<int32_t> left, right;
  // Stops one level short of the top, where a single tip vertex replaces the pair. Four segments
  // give four pairs and a tip: three quads and one triangle.
  for (int s = 0; s < segments; ++s) {
    float y = static_cast<float>(s) / static_cast<float>(segments);
    float w = width * 0.5f * (1.0f - y);
    left.push_back(b.Add({-w, y, 0}, Vector3::back(), {0, y}));
    right.push_back(b.Add({w, y, 0}, Vector3::back(), {1, y}));
  }
  int32_t tip = b.Add({0, 1, 0}, Vector3::back(), {0.5f, 1});
  for (size_t s = 0; s + 1 < left.size(); ++s) b.Quad(left[s], right[s], left[s + 1], right[s + 1]);
  b.Tri(left.back(), tip, right.back());
  return b.Make("TaperedStrip");
}

}  // namespace Primitives

void MeshLibrary::Register(const std::string& name, MeshPtr mesh) { Library().Register(name, std::move(mesh)); }
MeshPtr MeshLibrary::Get(const std::string& name) { return Library().Get(name); }
bool MeshLibrary::Has(const std::string& name) { return Library().Has(name); }

}  // namespace platform
