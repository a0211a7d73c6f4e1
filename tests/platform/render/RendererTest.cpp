// The renderer headless: what it submits each frame (counted the same as in the window), instanced
// batching and uploads, material instances and property blocks, shader globals.

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/Graphics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ShaderProperties.h"
#include "platform/scene/Scene.h"
#include "support/RenderCheckScene.h"
#include "support/SceneFixture.h"

namespace {

using namespace platform;

class RendererTest : public testing_support::SceneTest {
 protected:
  // Describes the last finished frame, so a test has to run a frame after a change before it reads
  // the numbers.
  const RenderStats& Stats() { return RenderSystem::lastFrameStats(); }
  // The name matters beyond debugging: it comes back in each DrawRecord, where the draw order test
  // reads it.
  static MaterialPtr Lit(const char* name, bool transparent = false) {
    auto m = std::make_shared<Material>(ShaderKind::Lit, name);
    m->transparent = transparent;
    return m;
  }
};

TEST_F(RendererTest, TwoThousandBladesAreFourInstancedCallsAndOnlyChangedSlotsAreSent) {
  testing_support::RenderCheckScene scene = testing_support::RenderCheckScene::Build();
  RunFrames(1);
  EXPECT_EQ(Stats().instancedDrawCalls, 4);
  EXPECT_EQ(Stats().instances, 2000);
  EXPECT_EQ(Stats().uploadedInstances, 2000);  // the first frame sends everything
  EXPECT_EQ(Stats().drawCalls, 4 + 2);          // plus the ground and the box
  std::vector<int32_t> sizes;
  for (const DrawRecord& d : RenderSystem::lastFrameDraws())
    if (d.instanced) sizes.push_back(d.instances);
  // 2,000 blades split into batches of at most 512: three full ones make 1,536 and leave 464 for
  // the fourth.
  EXPECT_EQ(sizes, (std::vector<int32_t>{512, 512, 512, 464}));

  RunFrames(1);
  EXPECT_EQ(Stats().instancedDrawCalls, 4);
  EXPECT_EQ(Stats().uploadedInstances, 0);  // nothing changed

  // Blade 1,023 is batch 1 slot 511, blade 1,024 batch 2 slot 0: two batches each send one slot.
  scene.grass->SetMatrix(1023, Matrix4x4::identity());
  scene.grass->SetColor(1024, {1, 0, 0, 1});
  // Slots are checked against the number of blades. If this write were taken, the upload count
  // below would not be 2.
  scene.grass->SetMatrix(5000, Matrix4x4::identity());  // past the last blade: ignored
  RunFrames(1);
  EXPECT_EQ(Stats().uploadedInstances, 2);
  EXPECT_EQ(scene.grass->batches()[2]->GetColor(0), (Vector4{1, 0, 0, 1}));
}

TEST_F(RendererTest, InstancedCallsAreCheckedAndLastOnlyOneFrame) {
  auto mesh = Primitives::Quad();
  auto material = std::make_shared<Material>(ShaderKind::Unlit, "Blades");
  std::vector<Matrix4x4> matrices(600);
  LogCapture log;
  // 600 matrices are at hand, so it is the limit of 512 instances per call that refuses this one.
  // The next two fail on a submesh the quad does not have and on a null mesh.
  EXPECT_FALSE(Graphics::DrawMeshInstanced(mesh, 0, material, matrices, 513));
  EXPECT_FALSE(Graphics::DrawMeshInstanced(mesh, 1, material, matrices, 10));
  EXPECT_FALSE(Graphics::DrawMeshInstanced(nullptr, 0, material, matrices, 10));
  EXPECT_EQ(log.Count(LogChannel::Error), 3u);

  auto block = std::make_shared<MaterialPropertyBlock>();
  // The block holds just two colours for 512 instances; a short array does not make the call fail.
  block->SetVectorArray("_Colors", {{1, 0, 0, 1}, {0, 1, 0, 1}});
  EXPECT_TRUE(Graphics::DrawMeshInstanced(mesh, 0, material, matrices, 512, block));
  RunFrames(1);
  EXPECT_EQ(Stats().instancedDrawCalls, 1);
  EXPECT_EQ(Stats().instances, 512);
  // Compare the grass field, which sends only changed slots: a call with a plain matrix array has
  // no earlier state to compare with.
  EXPECT_EQ(Stats().uploadedInstances, 512);  // matrix arrays are sent whole every call
  RunFrames(1);
  EXPECT_EQ(Stats().drawCalls, 0);  // queued calls are forgotten after their frame
}

TEST_F(RendererTest, RenderersDrawWhileEnabledAndActiveAndSkipUndrawableMeshes) {
  GameObject& a = Scene::CreateObject("A");
  MeshRenderer* ra = MeshRenderer::AddTo(a, Primitives::Box(), Lit("A"));
  GameObject& parent = Scene::CreateObject("Parent");
  GameObject& b = Scene::CreateObject("B", &parent.transform());
  MeshRenderer::AddTo(b, Primitives::Sphere(), Lit("B"));
  RunFrames(1);
  EXPECT_EQ(Stats().drawCalls, 2);

  ra->SetEnabled(false);
  // B itself stays active; it stops drawing because its parent is inactive. A goes by another
  // road, its renderer being disabled on an active object.
  parent.SetActive(false);
  RunFrames(1);
  EXPECT_EQ(Stats().drawCalls, 0);
  ra->SetEnabled(true);
  parent.SetActive(true);

  // A mesh whose index names a vertex it does not have is skipped with one warning.
  auto broken = std::make_shared<Mesh>("Broken");
  broken->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  broken->SetTriangles({0, 1, 7});
  GameObject& c = Scene::CreateObject("C");
  MeshRenderer::AddTo(c, broken, Lit("C"));
  LogCapture log;
  RunFrames(2);
  EXPECT_EQ(Stats().drawCalls, 2);
  // The skipped count belongs to one frame, so it is 1 after either of the two frames, while the
  // warnings are added up over both and still come to 1.
  EXPECT_EQ(Stats().skipped, 1);
  EXPECT_EQ(log.Count(LogChannel::Warning), 1u);
  Scene::Destroy(&a);
  RunFrames(2);
  // Only B is left: A is destroyed, and C is still there but is skipped for its broken mesh.
  EXPECT_EQ(Stats().drawCalls, 1);
}

TEST_F(RendererTest, TransparentDrawsComeAfterOpaqueOnesFarthestFirst) {
  GameObject& camera = Scene::CreateObject("Camera");
  camera.transform().SetPosition({0, 0, -10});
  camera.AddComponent<Camera>();
  auto add = [&](const char* name, float z, bool transparent) {
    GameObject& o = Scene::CreateObject(name);
    o.transform().SetPosition({0, 0, z});
    MeshRenderer::AddTo(o, Primitives::Box(), Lit(name, transparent));
  };
  // From the camera at z −10 the distances are 11, 30 and 20. The wall is farthest but opaque, so
  // it goes first; then the glass at 20 before the glass at 11. They are added in another order,
  // so creation order cannot pass by luck.
  add("NearGlass", 1, true);
  add("Wall", 20, false);
  add("FarGlass", 10, true);
  RunFrames(1);
  std::vector<std::string> order;
  // Each object's material carries the object's name, which is how a draw is traced back to what
  // was added.
  for (const DrawRecord& d : RenderSystem::lastFrameDraws()) order.push_back(d.material);
  EXPECT_EQ(order, (std::vector<std::string>{"Wall", "FarGlass", "NearGlass"}));
}

TEST_F(RendererTest, MaterialWritesMakeARendererInstanceAndBlocksAreShared) {
  auto shared = Lit("Leaf");
  shared->SetColor(Color::green());
  GameObject& a = Scene::CreateObject("A");
  GameObject& b = Scene::CreateObject("B");
  MeshRenderer* ra = MeshRenderer::AddTo(a, Primitives::Box(), shared);
  MeshRenderer* rb = MeshRenderer::AddTo(b, Primitives::Box(), shared);

  // Asking for material() gives this renderer its own copy before the write, which is why the
  // shared material and the other renderer stay green. Code that means to change them all must
  // write to the shared one.
  ra->material()->SetColor(Color::red());
  EXPECT_EQ(ra->material()->color(), Color::red());
  // From now on the shared slot holds the copy, so later calls return the same instance and the
  // red written above is not lost.
  EXPECT_EQ(ra->material(), ra->sharedMaterial());  // the instance is made once
  EXPECT_EQ(rb->sharedMaterial()->color(), Color::green());
  EXPECT_EQ(shared->color(), Color::green());

  auto block = std::make_shared<MaterialPropertyBlock>();
  ra->SetPropertyBlock(block);
  rb->SetPropertyBlock(block);
  // The colour is written after both renderers were given the block, and still shows through rb:
  // they hold the block itself, not a copy. It overrides the material's colour without writing to
  // it.
  block->SetColor("_Color", Color::blue());
  EXPECT_EQ(rb->GetPropertyBlock()->GetColor("_Color"), Color::blue());
  EXPECT_EQ(rb->sharedMaterial()->color(), Color::green());

  // Copying a renderer takes the other's mesh and its shared materials.
  GameObject& c = Scene::CreateObject("C");
  MeshRenderer* rc = c.AddComponent<MeshRenderer>();
  rc->CopyFrom(*rb);
  EXPECT_EQ(rc->mesh(), rb->mesh());
  // rb never asked for its own material, so what is copied is still the original shared one.
  EXPECT_EQ(rc->sharedMaterial(), shared);
}

TEST_F(RendererTest, GlobalShaderValuesLastWriteWinsAndArraysAreBounded) {
  Shader::SetGlobalFloat("_InteractorRadius", 1.5f);
  // A name and its id reach the same value, so this write replaces the one made by name.
  Shader::SetGlobalFloat(Shader::PropertyToID("_InteractorRadius"), 2.5f);
  EXPECT_EQ(Shader::GetGlobalFloat("_InteractorRadius"), 2.5f);
  Shader::SetGlobalVector("_PlayerPosition", {1, 2, 3, 0});
  EXPECT_EQ(Shader::GetGlobalVector("_PlayerPosition"), (Vector4{1, 2, 3, 0}));
  EXPECT_EQ(Shader::PropertyToID("_Heights"), Shader::PropertyToID("_Heights"));

  Shader::SetGlobalFloatArray("_Heights", std::vector<float>(512, 0.5f));
  LogCapture log;
  // One element over the limit of 512 refuses the whole array; it is not cut down to fit.
  Shader::SetGlobalFloatArray("_Heights", std::vector<float>(513, 1.0f));
  EXPECT_EQ(log.Count(LogChannel::Error), 1u);
  EXPECT_EQ(Shader::GetGlobalFloatArray("_Heights"), std::vector<float>(512, 0.5f));  // the refused write changed nothing

  RunFrames(3);  // values persist across frames
  EXPECT_EQ(Shader::GetGlobalFloat("_InteractorRadius"), 2.5f);
  // Globals belong to no object and would leak into the next test if the reset did not clear them;
  // a cleared float reads as 0.
  Scene::ResetAll();
  EXPECT_EQ(Shader::GetGlobalFloat("_InteractorRadius"), 0.0f);
}

}  // namespace
