// The grass blade mesh: its shape, and its name for scene files.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneFile.h"
#include "support/SceneFixture.h"
#include "world/grass/GrassBladeMesh.h"

namespace {

using namespace platform;
using World::Grass::GrassBladeMesh;

TEST(GrassBladeMeshTest, ATaperedBladeWhoseHeightsRunFromRootToTip) {
  MeshPtr blade = GrassBladeMesh::Get();
  ASSERT_TRUE(blade->IsDrawable());
  EXPECT_EQ(blade->name, "GrassBlade");
  // Two vertices on each of the three rows, and the tip.
  ASSERT_EQ(blade->vertexCount(), 7);
  const Bounds b = blade->bounds();
  EXPECT_NEAR(b.size().x, 0.12f, 1e-5);
  EXPECT_NEAR(b.min().y, 0.0f, 1e-6);
  EXPECT_NEAR(b.max().y, 1.0f, 1e-6);
  // Narrower with every row up: the grass program bends it by these heights.
  float lastWidth = 1;
  for (size_t i = 0; i + 2 < blade->vertices().size(); i += 2) {
    float width = std::fabs(blade->vertices()[i + 1].x - blade->vertices()[i].x);
    EXPECT_LT(width, lastWidth);
    lastWidth = width;
  }
  EXPECT_EQ(GrassBladeMesh::Get(), blade);  // one shared mesh
}

class GrassBladeSceneTest : public testing_support::SceneTest {};

TEST_F(GrassBladeSceneTest, SceneFilesNameTheBladeOnceItIsRegistered) {
  GrassBladeMesh::Get();
  SceneLoadResult r = SceneFile::LoadSceneText(
      R"({ "objects": [ { "name": "Blade", "components": [ { "type": "MeshFilter", "fields": { "Mesh": "GrassBlade" } } ] } ] })",
      "blade.json");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.roots[0]->GetComponent<MeshFilter>()->mesh, GrassBladeMesh::Get());
}

}  // namespace
