// The GPU grass kernel on a real OpenGL 4.3+ context (Mesa's llvmpipe under Xvfb): the indirect
// arguments it fills. Skipped without a display (scripts/checks/compute-grass runs it with one).

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/WindowFixture.h"
#include "world/grass/GrassBehaviour.h"
#include "world/grass/ToonGrass.h"

namespace {

using namespace CpiTemplate::Game::Scripts::Behaviours::Grass;

// Runs the grass kernels on a real graphics context and compares the indirect draw arguments they
// fill in with counts worked out by hand. ArgsAfterAFrame builds one patch of the wanted kind in a
// fresh world, runs a single frame and reads the arguments back from the GPU. The painted grass
// sets itself up when its object wakes, while the other two are initialized by hand after that.
class ComputeGrassWindowTest : public testing_support::WindowTest {
 protected:
  template <class T>
  static void Fill(T& cloud, int points) {
    for (int i = 0; i < points; ++i) {
      // Rows of 20 points 0.2 apart keep the patch small: 130 points cover 3.8 by 1.2 units, so
      // the whole patch is near or far together.
      cloud.positions.push_back({static_cast<float>(i % 20) * 0.2f, 0, static_cast<float>(i / 20) * 0.2f});
      cloud.normals.push_back({0, 1, 0});
      cloud.colors.push_back({0.2f, 0.7f, 0.3f, 1});
      cloud.length.push_back({1, 1});
      cloud.indicies.push_back(i);
    }
  }

  // The arguments after one frame of grass of `points` points at `at` (the camera at the origin).
  template <class T>
  std::vector<int32_t> ArgsAfterAFrame(int points, int blades, int segments, platform::Vector3 at) {
    ResetWorld();
    platform::Scene::CreateObject("Camera").AddComponent<platform::Camera>();
    auto& object = platform::Scene::CreateObject("Grass");
    // Inactive until the points and limits are in place, because the painted grass sizes its
    // buffers on waking and would otherwise use its default blades and segments.
    object.SetActive(false);
    object.transform().SetPosition(at);
    object.AddComponent<platform::MeshFilter>();
    ComputeGrassBase* grass = nullptr;
    if constexpr (std::is_same_v<T, ToonGrassOperation>) {
      Fill(*object.AddComponent<ToonGrassPainter>(), points);
      grass = object.AddComponent<ToonGrassOperation>();
    } else {
      auto* g = object.AddComponent<T>();
      Fill(*g, points);
      g->SetUVs(std::vector<platform::Vector2>(static_cast<size_t>(points), {1, 1}));
      grass = g;
    }
    grass->m_AllowedBladesPerVertex = blades;
    grass->m_AllowedSegmentsPerBlade = segments;
    object.SetActive(true);
    if constexpr (!std::is_same_v<T, ToonGrassOperation>) static_cast<T*>(grass)->Initialize();
    RunFrames(1);
    // Starts at -1, a value the kernel can't leave behind. A missing buffer or failed read returns
    // an empty list, which fails the comparison without a crash.
    std::vector<int32_t> args(4, -1);
    if (!grass->ArgsBuffer() || !grass->ArgsBuffer()->GetData(args.data(), 0, 1)) return {};
    return args;
  }
};

TEST_F(ComputeGrassWindowTest, KernelCountsEveryTriangleOfEveryNearPoint) {
  ASSERT_TRUE(platform::RenderSystem::backend().SupportsCompute()) << "the window has no OpenGL 4.3 context";
  struct Case {
    int variant;  // 0 plain, 1 reverse, 2 painted
    int points, blades, segments;
    int32_t vertices;
  };
  const platform::Vector3 near{-1, -1, 5};
  // Vertices are 3 * points * blades * (2 * segments - 1), doubled for the reversed grass: 130
  // points with 2 blades of 3 segments give 3 * 130 * 2 * 5 = 3900. Zero blades or segments count
  // as one. 65, 70 and 130 points don't fill their last group of 64, and its spare threads must
  // add nothing.
  for (const Case& c : {Case{0, 100, 1, 1, 3 * 100}, Case{0, 130, 2, 3, 3 * 130 * 2 * 5}, Case{0, 70, 0, 0, 3 * 70},
                        Case{1, 100, 1, 1, 3 * 100 * 2}, Case{1, 65, 3, 2, 3 * 65 * 3 * 3 * 2},
                        Case{2, 40, 6, 7, 3 * 40 * 6 * 13}}) {
    SCOPED_TRACE(testing::Message() << c.variant << " " << c.points << " " << c.blades << " " << c.segments);
    std::vector<int32_t> args;
    if (c.variant == 0) args = ArgsAfterAFrame<GrassBehaviour>(c.points, c.blades, c.segments, near);
    if (c.variant == 1) args = ArgsAfterAFrame<ReverseGrassBehaviour>(c.points, c.blades, c.segments, near);
    if (c.variant == 2) args = ArgsAfterAFrame<ToonGrassOperation>(c.points, c.blades, c.segments, near);
    EXPECT_EQ(args, (std::vector<int32_t>{c.vertices, 1, 0, 0}));
  }
}

TEST_F(ComputeGrassWindowTest, PointsBeyondTheFadeDistanceGiveNoTriangles) {
  ASSERT_TRUE(platform::RenderSystem::backend().SupportsCompute());
  // The nearest point is 61 units from the camera, just past the default fade end of 60, so the
  // whole patch is dropped. The instance count stays 1 and only the vertex count is 0.
  const platform::Vector3 far{0, 0, 61};
  EXPECT_EQ(ArgsAfterAFrame<GrassBehaviour>(50, 2, 2, far), (std::vector<int32_t>{0, 1, 0, 0}));
  EXPECT_EQ(ArgsAfterAFrame<ReverseGrassBehaviour>(50, 2, 2, far), (std::vector<int32_t>{0, 1, 0, 0}));
  EXPECT_EQ(ArgsAfterAFrame<ToonGrassOperation>(50, 1, 1, far), (std::vector<int32_t>{0, 1, 0, 0}));
}

}  // namespace
