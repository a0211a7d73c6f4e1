// The main camera's projection and the virtual cameras that drive it.

#include <gtest/gtest.h>

#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "support/SceneFixture.h"

namespace {

using namespace platform;

class CameraTest : public testing_support::SceneTest {
 protected:
  Camera* MainCamera(Vector3 at = {0, 0, -10}) {
    GameObject& o = Scene::CreateObject("Main Camera");
    o.SetTag("MainCamera");
    o.transform().SetPosition(at);
    return o.AddComponent<Camera>();
  }
  VirtualCamera* Virtual(const char* name, Vector3 at, float fov) {
    GameObject& o = Scene::CreateObject(name);
    o.transform().SetPosition(at);
    auto* v = o.AddComponent<VirtualCamera>();
    v->FieldOfView = fov;
    return v;
  }
};

TEST_F(CameraTest, ScreenPointsFollowTheLensAndRoundTrip) {
  Camera* cam = MainCamera();
  // The point straight ahead is the screen's centre, at its distance.
  Vector3 centre = cam->WorldToScreenPoint({0, 0, 5});
  EXPECT_NEAR(centre.x, 360, 1e-3);
  EXPECT_NEAR(centre.y, 640, 1e-3);
  EXPECT_NEAR(centre.z, 15, 1e-4);
  // Up in the world is up on the screen (y grows upwards), right is right.
  EXPECT_GT(cam->WorldToScreenPoint({0, 1, 5}).y, 640);
  EXPECT_GT(cam->WorldToScreenPoint({1, 0, 5}).x, 360);
  // The top edge of the view at distance d is d·tan(fov/2) above the axis.
  float edge = 15 * std::tan(30 * kDeg2Rad);
  EXPECT_NEAR(cam->WorldToScreenPoint({0, edge, 5}).y, 1280, 0.05);
  Vector3 world = cam->ScreenToWorldPoint({100, 900, 12});
  Vector3 back = cam->WorldToScreenPoint(world);
  EXPECT_NEAR(back.x, 100, 1e-2);
  EXPECT_NEAR(back.y, 900, 1e-2);
  EXPECT_NEAR(back.z, 12, 1e-3);

  Screen::SetSize(1280, 720);
  EXPECT_NEAR(cam->aspect(), 1280.0f / 720.0f, 1e-6);
}

TEST_F(CameraTest, MainCameraPrefersTheTaggedOne) {
  GameObject& other = Scene::CreateObject("Other");
  Camera* untagged = other.AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), untagged);
  Camera* tagged = MainCamera();
  EXPECT_EQ(Camera::main(), tagged);
  tagged->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), untagged);
}

TEST_F(CameraTest, MostRecentlyEnabledVirtualCameraDrivesWithABlend) {
  CameraDirector::SetDefaultBlend(0.5f);
  Camera* cam = MainCamera();
  VirtualCamera* follow = Virtual("Follow", {0, 5, -5}, 60);
  RunFrames(1);  // the first live camera cuts
  EXPECT_TRUE(follow->IsLive());
  EXPECT_EQ(cam->transform().position(), (Vector3{0, 5, -5}));
  EXPECT_EQ(cam->fieldOfView, 60);

  VirtualCamera* upgrade = Virtual("Upgrade", {10, 5, -5}, 40);
  RunFrames(1);  // 0.02 s into a 0.5 s blend: still near the old pose
  EXPECT_TRUE(upgrade->IsLive());
  EXPECT_TRUE(CameraDirector::IsBlending());
  EXPECT_LT(cam->transform().position().x, 1);
  EXPECT_GT(cam->fieldOfView, 55);
  RunFrames(12);  // halfway
  EXPECT_NEAR(cam->transform().position().x, 5, 1.5);
  RunFrames(20);
  EXPECT_FALSE(CameraDirector::IsBlending());
  EXPECT_EQ(cam->transform().position(), (Vector3{10, 5, -5}));
  EXPECT_EQ(cam->fieldOfView, 40);

  // The lens follows the live camera every frame (a tweened field of view).
  upgrade->SetFieldOfView(45);
  RunFrames(1);
  EXPECT_EQ(cam->fieldOfView, 45);

  // Disabling the live one hands back to the earlier one; with the blend off it cuts.
  CameraDirector::SetDefaultBlend(0);
  upgrade->SetEnabled(false);
  RunFrames(1);
  EXPECT_TRUE(follow->IsLive());
  EXPECT_EQ(cam->transform().position(), (Vector3{0, 5, -5}));
  EXPECT_EQ(cam->fieldOfView, 60);
  // Re-enabling makes it the most recent again.
  upgrade->SetEnabled(true);
  RunFrames(1);
  EXPECT_TRUE(upgrade->IsLive());
  CameraDirector::SetDefaultBlend(0.5f);
}

TEST_F(CameraTest, FollowAndLookAtTargets) {
  CameraDirector::SetDefaultBlend(0);
  Camera* cam = MainCamera();
  GameObject& queen = Scene::CreateObject("QueenAnt");
  queen.transform().SetPosition({3, 0, 4});
  VirtualCamera* v = Virtual("Follow", {}, 55);
  v->Follow = &queen.transform();
  v->LookAt = &queen.transform();
  v->FollowOffset = {0, 6, -6};
  RunFrames(1);
  EXPECT_EQ(cam->transform().position(), (Vector3{3, 6, -2}));
  Vector3 toQueen = (Vector3{3, 0, 4} - cam->transform().position()).normalized();
  EXPECT_NEAR(Vector3::Dot(cam->transform().forward(), toQueen), 1, 1e-5);

  // With damping the camera trails its target and catches up.
  v->Damping = 0.5f;
  queen.transform().SetPosition({3, 0, 14});
  RunFrames(1);
  float z = cam->transform().position().z;
  EXPECT_GT(z, -2);
  EXPECT_LT(z, 8);
  RunFrames(100);
  EXPECT_NEAR(cam->transform().position().z, 8, 1e-2);
}

}  // namespace
