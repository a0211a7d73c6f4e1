// A walking worker asks for a path every frame into one reused NavMeshPath: after the first
// call, CalculatePath and SetPath must not touch the heap. This program counts every allocation.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/Scene.h"
#include "support/SceneFixture.h"

namespace {
std::atomic<int64_t> g_allocations{0};
}

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using platform::NavMesh;
using platform::Vector3;

class NavMeshPathReuseTest : public testing_support::SceneTest {};

TEST_F(NavMeshPathReuseTest, RepeatedQueriesIntoOneReusedPathAllocateNothing) {
  platform::NavMeshBuildInput in;
  in.settings.agentRadius = 0.3f;
  in.groundBoxes.push_back({{0, -0.25f, 0}, {20, 0.5f, 20}, {}, 0});
  in.obstacles.push_back({{0, 1, 0}, {1, 2, 12}, {}, 0});
  ASSERT_TRUE(NavMesh::Build(in));
  platform::GameObject& o = platform::Scene::CreateObject("Walker");
  o.transform().SetPosition({-5, 0, 0});
  auto* agent = o.AddComponent<platform::NavMeshAgent>();
  ASSERT_TRUE(agent->isOnNavMesh());

  platform::NavMeshPath path;
  ASSERT_TRUE(agent->CalculatePath({5, 0, 1}, path));
  ASSERT_TRUE(agent->SetPath(path));
  ASSERT_GE(path.corners().size(), 3u);  // round the wall
  for (Vector3 target : {Vector3{5, 0, 1}, Vector3{5, 0, -1}, Vector3{4, 0, 2}}) {
    // The first query to a target may grow the path's lists; the repeats reuse them.
    ASSERT_TRUE(agent->CalculatePath(target, path));
    const int64_t before = g_allocations.load();
    for (int i = 0; i < 10; ++i) {
      ASSERT_TRUE(agent->CalculatePath(target, path));
      ASSERT_TRUE(agent->SetPath(path));
    }
    EXPECT_EQ(g_allocations.load() - before, 0) << target.x << "," << target.z;
  }
}

}  // namespace
