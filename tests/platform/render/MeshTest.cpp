// Procedural meshes and the scene-file form of meshes and materials.

#include <gtest/gtest.h>

#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneFile.h"
#include "support/SceneFixture.h"

namespace {

using namespace platform;

// Every triangle's front (clockwise, seen from outside) faces along its vertices' normals.
void ExpectClosedOutwardFacing(const Mesh& m, const char* name) {
  // These assertions guard the indexing below, but they return only from this helper; the caller
  // carries on with its bounds checks and the next shape.
  ASSERT_TRUE(m.IsDrawable()) << name;
  ASSERT_EQ(m.normals().size(), m.vertices().size()) << name;
  ASSERT_EQ(m.uv().size(), m.vertices().size()) << name;
  int facingAway = 0, faces = 0;
  const auto& v = m.vertices();
  const auto& n = m.normals();
  const auto& idx = m.indices();
  for (size_t i = 0; i < idx.size(); i += 3) {
    size_t a = static_cast<size_t>(idx[i]), b = static_cast<size_t>(idx[i + 1]), c = static_cast<size_t>(idx[i + 2]);
    // For the corners (0,0,0), (0,1,0), (1,0,0) the cross product is (0,0,-1), so a triangle
    // listed clockwise as seen from −Z faces −Z.
    Vector3 face = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
    // The cross product is twice the triangle's area long, so the squared limit of 1e-12 drops
    // triangles whose doubled area is under 1e-6. Their direction would be mostly rounding noise.
    if (face.sqrMagnitude() < 1e-12f) continue;  // a pole's sliver
    ++faces;
    // Adding the three corner normals judges smooth shapes by their average direction. A sum at
    // right angles to the face gives 0 and counts as facing away too.
    if (Vector3::Dot(face, n[a] + n[b] + n[c]) <= 0) ++facingAway;
  }
  // Without this a mesh made up of nothing but slivers would pass, as no face would have been
  // compared.
  EXPECT_GT(faces, 0) << name;
  EXPECT_EQ(facingAway, 0) << name;
}

TEST(MeshTest, PrimitivesAreDrawableAndFaceOutwards) {
  struct Case {
    const char* name;
    MeshPtr mesh;
    Vector3 size;  // bounds
  };
  // Sizes are full extents: a radius of 0.5 spans 1, and the capsule's height of 2 includes its
  // round ends. Flat shapes have an extent of 0 along their normal.
  const Case cases[] = {
      {"Box", Primitives::Box({2, 1, 3}), {2, 1, 3}},
      {"Sphere", Primitives::Sphere(0.5f), {1, 1, 1}},
      {"Capsule", Primitives::Capsule(0.5f, 2), {1, 2, 1}},
      {"Cylinder", Primitives::Cylinder(0.5f, 2), {1, 2, 1}},
      {"Cone", Primitives::Cone(0.5f, 1), {1, 1, 1}},
      {"Plane", Primitives::Plane(10, 4), {10, 0, 10}},
      {"Quad", Primitives::Quad(), {1, 1, 0}},
      {"TaperedStrip", Primitives::TaperedStrip(0.12f, 3), {0.12f, 1, 0}},
  };
  for (const Case& c : cases) {
    ExpectClosedOutwardFacing(*c.mesh, c.name);
    Vector3 size = c.mesh->bounds().size();
    EXPECT_NEAR(size.x, c.size.x, 1e-3) << c.name;
    EXPECT_NEAR(size.y, c.size.y, 1e-3) << c.name;
    EXPECT_NEAR(size.z, c.size.z, 1e-3) << c.name;
  }
  // The quad is the blade quad of the grass: four corners, two triangles, normals towards −Z.
  MeshPtr quad = Primitives::Quad();
  // Both triangles share the edge between corners 1 and 2 and run along it in opposite directions,
  // which is what makes them face the same way.
  EXPECT_EQ(quad->indices(), (std::vector<int32_t>{0, 2, 1, 2, 3, 1}));
  EXPECT_EQ(quad->normals()[0], Vector3::back());
}

TEST(MeshTest, EditsBumpTheVersionAndBadIndicesMakeItUndrawable) {
  Mesh m("Tri");
  m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  m.SetTriangles({0, 1, 2});
  ASSERT_TRUE(m.IsDrawable());
  uint64_t v = m.version();
  m.RecalculateNormals();
  // Derived data counts as an edit as well: normals changed without a new version would go
  // unnoticed by anyone comparing versions.
  EXPECT_GT(m.version(), v);
  EXPECT_NEAR(m.normals()[0].z, -1, 1e-6);  // clockwise seen from −Z faces −Z
  m.SetTriangles({0, 1});  // not a whole triangle
  EXPECT_FALSE(m.IsDrawable());
  // The count is right this time, so it is the negative index alone that is refused.
  m.SetTriangles({0, 1, -1});
  EXPECT_FALSE(m.IsDrawable());
  // Points have no groups of three to fill, so four indices are fine, and so is naming vertex 2
  // twice.
  m.SetIndices({0, 1, 2, 2}, MeshTopology::Points);
  EXPECT_TRUE(m.IsDrawable());
  auto copy = m.Clone();
  EXPECT_NE(copy->id(), m.id());
  EXPECT_EQ(copy->vertices(), m.vertices());
  // The clone counts its versions afresh: broken up to the original's version, it is undrawable.
  while (copy->version() < m.version()) copy->SetTriangles({0, 1, 7});
  // The loop must run at least once, or the clone would still hold good indices. The original is
  // drawable at this same version number, so an answer remembered by version alone and shared with
  // the clone would be wrong here.
  EXPECT_FALSE(copy->IsDrawable());
  EXPECT_TRUE(m.IsDrawable());
}

class RenderSceneFileTest : public testing_support::SceneTest {};

TEST_F(RenderSceneFileTest, RenderersComeFromSceneFilesByName) {
  const char* text = R"({ "objects": [
    { "id": "leaf", "name": "Leaf",
      "components": [
        { "type": "MeshFilter", "fields": { "Mesh": "Sphere" } },
        { "type": "MeshRenderer", "fields": { "Materials": [
            "Default",
            { "name": "Glow", "shader": "Unlit", "color": "#FF8000", "emission": [0, 0.5, 0], "transparent": true } ] } } ] },
    { "name": "Sun", "components": [ { "type": "Light", "fields": { "Intensity": 0.8 } } ] } ] })";
  SceneLoadResult r = SceneFile::LoadSceneText(text, "leaf.json");
  // This has to stop the test on failure, because the lines below index into the roots, which
  // follow the order of the objects in the text.
  ASSERT_TRUE(r.ok) << r.error;
  MeshRenderer* renderer = r.roots[0]->GetComponent<MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  // The names resolve to the library's own mesh and material, the same objects a lookup in code
  // returns, while the inline entry gets a material of its own.
  EXPECT_EQ(renderer->mesh(), MeshLibrary::Get("Sphere"));
  ASSERT_EQ(renderer->sharedMaterials.size(), 2u);
  EXPECT_EQ(renderer->sharedMaterials[0], MaterialLibrary::Get("Default"));
  const Material& glow = *renderer->sharedMaterials[1];
  EXPECT_EQ(glow.name, "Glow");
  EXPECT_EQ(glow.shader, ShaderKind::Unlit);
  EXPECT_TRUE(glow.transparent);
  // Hex 80 is 128, so green is 128 / 255, about 0.502. The colour text gives no alpha and the
  // emission list has only three numbers; both end up with alpha 1.
  EXPECT_EQ(glow.color(), (Color{1, 128 / 255.0f, 0, 1}));
  EXPECT_EQ(glow.GetColor("_EmissionColor"), (Color{0, 0.5f, 0, 1}));
  EXPECT_EQ(r.roots[1]->GetComponent<Light>()->intensity, 0.8f);

  // An unknown mesh or material is an error naming the field; the file is refused.
  for (const char* bad : {R"({ "objects": [ { "components": [ { "type": "MeshFilter", "fields": { "Mesh": "Teapot" } } ] } ] })",
                          R"({ "objects": [ { "components": [ { "type": "MeshRenderer", "fields": { "Materials": [ { "shader": "Toon" } ] } } ] } ] })"}) {
    SceneLoadResult b = SceneFile::LoadSceneText(bad, "bad.json");
    EXPECT_FALSE(b.ok);
    EXPECT_NE(b.error.find("bad.json"), std::string::npos) << b.error;
  }
}

}  // namespace
