// Popped-out grass objects on real bodies over a ground plane, and the object collector.

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "support/HelperAntFixture.h"
#include "world/collectables/CapacityFullObject.h"

namespace {

using CpiTemplate::Game::Scripts::Behaviours::CapacityFullObject;
using CpiTemplate::Game::Scripts::Controllers::MapController;
using GrynToolbox::Packages::TolvObjectPool::TolvObjectPoolManager;

// A 20 x 20 ground plane (top at y 0) and the collector, which follows the helper ant (at the
// origin unless a test moves it).
const char* kGroundAndCollector = R"(,
  {"name":"Ground","layer":"Ground","components":[{"type":"BoxCollider","fields":{"center":[0,-0.5,0],"size":[20,1,20]}}]},
  {"name":"Collector","layer":"Collectable","components":[
    {"type":"ObjectCollectorBehaviour","fields":{"_queenAntBehaviour":{"ref":"queen","type":"QueenAntBehaviour"},
      "_helperAntBehaviour":{"ref":"helper","type":"HelperAntBehaviour"}}},
    {"type":"SphereCollider","fields":{"isTrigger":true,"radius":0.5}}]})";

class CollectablesTest : public helper_test::HelperAntTest {
 protected:
  void SetUp() override {
    HelperAntTest::SetUp();
    Load(0, kGroundAndCollector);
    MoveHelper({-8, 0, -8});
    prefab_ = platform::Resources::Load("Prefabs/CapacityFullObject");
    ASSERT_NE(prefab_, nullptr);
  }
  // A popped object thrown from `at`, as the queen drops one.
  CapacityFullObject* Throw(platform::Vector3 at, float health = 1) {
    auto* o = TolvObjectPoolManager::Spawn(prefab_)->GetComponent<CapacityFullObject>();
    o->transform().SetPosition(at);
    o->Initialize(health, platform::Color{1, 0, 0, 1}, false);
    return o;
  }
  static bool Resting(const CapacityFullObject& o) {
    return o._rb->isKinematic && !o._rb->useGravity && o._boxCollider->isTrigger && o._boxCollider->enabled();
  }
  void MoveHelper(platform::Vector3 to) {
    helper_->transform().SetPosition(to);
    RunFrames(1);
  }
  int32_t Spawned() const { return TolvObjectPoolManager::CountSpawned(prefab_); }
  platform::GameObject* prefab_ = nullptr;
};

TEST_F(CollectablesTest, ThrownObjectsRestAsTriggersAndOnesOffTheGroundAreRecycled) {
  platform::Random::Shared().Seed(7);
  std::vector<platform::Ref<CapacityFullObject>> thrown;
  for (int i = 0; i < 20; ++i) thrown.emplace_back(Throw({static_cast<float>(i % 5) - 2, 0.5f, static_cast<float>(i / 5) - 2}));
  platform::Ref<CapacityFullObject> offEdge = Throw({30, 0.5f, 0});
  RunFor(0.05);
  EXPECT_FALSE(thrown[0]->_boxCollider->enabled()) << "collider off while it leaves the queen";
  RunFor(0.1);
  EXPECT_TRUE(thrown[0]->_boxCollider->enabled());
  EXPECT_FALSE(thrown[0]->_boxCollider->isTrigger);
  RunFor(0.9);
  for (const auto& o : thrown) {
    ASSERT_TRUE(o);
    EXPECT_TRUE(Resting(*o));
    EXPECT_NEAR(o->transform().position().y, 0.15f, 0.1f) << "on the ground";
    EXPECT_TRUE(TolvObjectPoolManager::IsSpawned(&o->gameObject()));
  }
  EXPECT_FALSE(TolvObjectPoolManager::IsSpawned(&offEdge->gameObject())) << "fell off: back in the pool";
  EXPECT_FALSE(offEdge->_rb->isKinematic) << "recycling restores the body";
  EXPECT_FALSE(offEdge->_boxCollider->isTrigger);
  EXPECT_EQ(Spawned(), 20);

  MapController::OnTravel.Raise();
  EXPECT_EQ(Spawned(), 0) << "a travel clears every popped object";
}

// The delayed steps of a throw belong to that life: a recycled and reused object is not frozen
// or recycled by the older throw's landing check.
TEST_F(CollectablesTest, AnOlderThrowNeverTouchesTheReusedObject) {
  CapacityFullObject* first = Throw({0, 0.5f, 0});
  RunFor(0.5);
  first->RecycleObject();
  CapacityFullObject* reused = Throw({0, 2, 0});
  ASSERT_EQ(reused, first) << "the pool hands out the same copy";
  RunFor(0.55);  // the first throw's landing check is due now, the new one's in 0.45 s
  EXPECT_FALSE(reused->_rb->isKinematic);
  EXPECT_TRUE(TolvObjectPoolManager::IsSpawned(&reused->gameObject()));
  RunFor(0.5);
  EXPECT_TRUE(Resting(*reused));
}

TEST_F(CollectablesTest, TheCollectorRefusesWhileTheHelperIsFullAndTakesAfterASale) {
  CapacityFullObject* popped = Throw({0, 0.5f, 0}, 2);
  RunFor(1.1);
  ASSERT_TRUE(Resting(*popped));
  Feed(500);
  ASSERT_TRUE(helper_->IsFull());
  const platform::Vector3 at = popped->transform().position();
  MoveHelper(at);
  RunFor(0.1);
  EXPECT_TRUE(TolvObjectPoolManager::IsSpawned(&popped->gameObject())) << "left lying while full";
  helper_->SellImmediate();
  MoveHelper({-8, 0, -8});
  MoveHelper(at);
  RunFor(0.1);
  EXPECT_FALSE(TolvObjectPoolManager::IsSpawned(&popped->gameObject()));
  EXPECT_EQ(helper_->CollectedObjectsCount(), 1);
  ASSERT_EQ(helper_->CollectedObjects().size(), 1u);
  EXPECT_FLOAT_EQ(helper_->CollectedObjects()[0].Value, 5) << "its grass kind goes with it";
}

TEST_F(CollectablesTest, TheCollectorTakesAFlyingObject) {
  MoveHelper({0, 0.5f, 0});
  CapacityFullObject* popped = Throw({0, 0.5f, 0});
  RunFor(0.3);  // its collider comes on inside the collector
  EXPECT_FALSE(TolvObjectPoolManager::IsSpawned(&popped->gameObject()));
  EXPECT_EQ(helper_->CollectedObjectsCount(), 1);
}

}  // namespace
