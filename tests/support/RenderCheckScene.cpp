/*
 * Builds a small fixed scene in the current world: camera, light, ground, one box and a patch of
 * instanced blades. The returned struct holds the components and a world point on each surface,
 * for checks of the drawn picture.
 */
#include "support/RenderCheckScene.h"

#include "platform/core/Random.h"
#include "platform/render/Light.h"
#include "platform/scene/Scene.h"

namespace testing_support {

using namespace platform;

RenderCheckScene RenderCheckScene::Build(int32_t blades, ShaderKind bladeShader) {
  RenderCheckScene s;

  GameObject& cameraObject = Scene::CreateObject("Main Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.transform().SetPosition({0, 7, -8});
  cameraObject.transform().LookAt(Vector3{0, 0, 2});
  s.camera = cameraObject.AddComponent<Camera>();
  s.camera->fieldOfView = 60;

  GameObject& lightObject = Scene::CreateObject("Directional Light");
  lightObject.transform().SetRotation(Quaternion::Euler(50, -30, 0));
  lightObject.AddComponent<Light>();

  auto groundMaterial = std::make_shared<Material>(ShaderKind::Lit, "Ground");
  groundMaterial->SetColor(kGroundColor);
  GameObject& ground = Scene::CreateObject("Ground");
  s.ground = MeshRenderer::AddTo(ground, Primitives::Plane(30, 4), groundMaterial);

  auto boxMaterial = std::make_shared<Material>(ShaderKind::Lit, "Box");
  boxMaterial->SetColor(kBoxColor);
  GameObject& box = Scene::CreateObject("Box");
  box.transform().SetPosition({2.0f, 0.6f, 1.5f});
  box.transform().SetLocalScale({1.2f, 1.2f, 1.2f});
  s.box = MeshRenderer::AddTo(box, Primitives::Box(), boxMaterial);

  // The blades: a patch left of the centre, in rows, each blade turned, sized and tinted a little.
  auto grassMaterial = std::make_shared<Material>(bladeShader, "Grass");
  GameObject& grass = Scene::CreateObject("Grass");
  s.grass = grass.AddComponent<InstancedMeshRenderer>();
  s.grass->mesh = Primitives::TaperedStrip(0.12f, 3);
  s.grass->material = grassMaterial;
  // The fixed seed repeats the same patch on each build. Each blade draws column offset, row
  // offset, turn, height and shade in that order, so adding or moving a draw changes every later
  // blade.
  Random random(7);
  std::vector<Matrix4x4> matrices;
  std::vector<Vector4> colors;
  const int32_t columns = 40;
  const float x0 = -3.6f, x1 = -0.3f, z0 = -1.0f, z1 = 5.0f;
  // Rounds up so that a partly filled last row counts: 100 blades give 139 / 40 = 3 rows.
  const int32_t rows = (blades + columns - 1) / columns;
  for (int32_t i = 0; i < blades; ++i) {
    // Each blade lands at random inside its own cell: with 100 blades, blade 85 is in column 5 of
    // row 2, so u lies between 0.125 and 0.15.
    float u = (static_cast<float>(i % columns) + random.Range(0.0f, 1.0f)) / static_cast<float>(columns);
    float v = (static_cast<float>(i / columns) + random.Range(0.0f, 1.0f)) / static_cast<float>(std::max(rows, 1));
    Vector3 p{x0 + (x1 - x0) * u, 0, z0 + (z1 - z0) * v};
    Quaternion r = Quaternion::Euler(0, random.Range(0.0f, 360.0f), 0);
    Vector3 scale{2.0f, random.Range(0.5f, 0.8f), 2.0f};
    matrices.push_back(Matrix4x4::TRS(p, r, scale));
    float shade = random.Range(0.85f, 1.1f);
    colors.push_back({kGrassColor.r * shade, kGrassColor.g * shade, kGrassColor.b * shade, 1});
  }
  // Matrices and colours are parallel lists, one entry of each per blade.
  s.grass->SetInstances(matrices, colors);

  // The middle of the patch, (-1.95, 0.25, 2), raised below the shortest height scale of 0.5.
  s.grassPoint = {(x0 + x1) * 0.5f, 0.25f, (z0 + z1) * 0.5f};
  s.groundPoint = {2.5f, 0, -1.5f};
  // Adds half of the 1.2 scale to the box's centre, giving (2, 1.2, 1.5).
  s.boxPoint = box.transform().position() + Vector3{0, 0.6f, 0};
  return s;
}

}  // namespace testing_support
