/*
 * Exercises the object pool end to end in a test scene: copies of a template are taken out, handed
 * back, lost to destruction or a scene load, and built in advance. The pool is a static manager
 * keyed by template, so the tests look at it from outside, through its counts and lists, the
 * parents of the copies and the callbacks a probe component writes to a shared log. Idle copies
 * sit under one inactive container object, so a change of parent is what switches a copy on and
 * off. Destruction is deferred to the end of a frame, so several tests check the state both before
 * and after running one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/pool/ObjectPoolExtensions.h"
#include "framework/pool/TolvObjectPoolManager.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneFile.h"
#include "support/SceneFixture.h"

using GrynToolbox::Packages::TolvObjectPool::ObjectPoolExtensions;
using GrynToolbox::Packages::TolvObjectPool::TolvObjectPoolManager;
using platform::GameObject;
using platform::Quaternion;
using platform::Scene;
using platform::Vector3;

namespace {

// Shared by the whole namespace, since the pool makes the probes on the copies and a test has no
// chance to hand them a log of its own. SetUp clears it, or entries of an earlier test would show
// up in the next.
std::vector<std::string> gCalls;

class PoolProbe : public platform::Component {
 public:
  void Awake() override { gCalls.push_back(name() + ":Awake"); }
  void OnEnable() override { gCalls.push_back(name() + ":OnEnable"); }
  void Start() override { gCalls.push_back(name() + ":Start"); }
  void OnDisable() override { gCalls.push_back(name() + ":OnDisable"); }
};
COLONY_COMPONENT_NOFIELDS(PoolProbe, "Tests");

void ExpectNear(Vector3 a, Vector3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

class PoolTest : public testing_support::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    gCalls.clear();
    prefab_ = &Scene::CreateTemplate("Grass");
  }
  // Returns the calls since the last Take and leaves the log empty, so each expectation covers
  // just the steps before it.
  std::vector<std::string> Take() { return std::exchange(gCalls, {}); }
  GameObject* prefab_ = nullptr;
};

TEST_F(PoolTest, FirstSpawnBuildsOneCopyAndTakesItAndRecyclingFillsThePool) {
  EXPECT_EQ(TolvObjectPoolManager::CountPooled(prefab_), 0);
  GameObject* copy = TolvObjectPoolManager::Spawn(prefab_);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, prefab_);
  EXPECT_EQ(copy->transform().parent(), nullptr);
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_EQ(TolvObjectPoolManager::CountPooled(prefab_), 0);
  EXPECT_EQ(TolvObjectPoolManager::CountSpawned(prefab_), 1);
  EXPECT_TRUE(TolvObjectPoolManager::IsSpawned(copy));

  TolvObjectPoolManager::Recycle(copy);
  EXPECT_EQ(TolvObjectPoolManager::CountPooled(prefab_), 1);
  EXPECT_EQ(TolvObjectPoolManager::CountSpawned(prefab_), 0);
  EXPECT_FALSE(TolvObjectPoolManager::IsSpawned(copy));
  ASSERT_NE(copy->transform().parent(), nullptr);
  GameObject& container = copy->transform().parent()->gameObject();
  EXPECT_EQ(container.name(), "PooledObjects");
  // The container is what is switched off. The copy is inactive through its parent, so moving it
  // out under an active parent is enough to wake it.
  EXPECT_FALSE(container.activeSelf());
  EXPECT_FALSE(copy->activeInHierarchy());
  EXPECT_NE(Scene::Find("TolvObjectPoolManager"), nullptr);
  EXPECT_EQ(TolvObjectPoolManager::Spawn(prefab_), copy);  // the idle copy, no new one
}

TEST_F(PoolTest, SpawnTakesFromTheFrontRecycleAddsAtTheBackRecycleAllGoesInSpawnOrder) {
  TolvObjectPoolManager::CreatePool(prefab_, 3);
  std::vector<GameObject*> idle = TolvObjectPoolManager::GetPooled(prefab_);
  ASSERT_EQ(idle.size(), 3u);
  GameObject *a = idle[0], *b = idle[1], *c = idle[2];
  TolvObjectPoolManager::CreatePool(prefab_, 10);  // a second pool for the template: nothing
  EXPECT_EQ(TolvObjectPoolManager::CountPooled(prefab_), 3);

  // The idle list goes from {a,b,c} to {c} after two spawns, to {c,a} once a is back, and is empty
  // after two more, so the next spawn has to build d. a leaves the spawned list when recycled and
  // joins it again at the end, hence b, c, a, d.
  EXPECT_EQ(TolvObjectPoolManager::Spawn(prefab_), a);
  EXPECT_EQ(TolvObjectPoolManager::Spawn(prefab_), b);
  TolvObjectPoolManager::Recycle(a);
  EXPECT_EQ(TolvObjectPoolManager::GetPooled(prefab_), (std::vector<GameObject*>{c, a}));
  EXPECT_EQ(TolvObjectPoolManager::Spawn(prefab_), c);
  EXPECT_EQ(TolvObjectPoolManager::Spawn(prefab_), a);
  GameObject* d = TolvObjectPoolManager::Spawn(prefab_);  // the pool is empty: a new copy
  EXPECT_TRUE(d != a && d != b && d != c);
  EXPECT_EQ(TolvObjectPoolManager::GetSpawned(prefab_), (std::vector<GameObject*>{b, c, a, d}));

  GameObject& other = Scene::CreateTemplate("Ant");
  // A copy of another template is out at the same time: recycling by template must leave it alone,
  // while the form without an argument brings it in and lifts the total from 4 to 5.
  GameObject* ant = TolvObjectPoolManager::Spawn(&other);
  TolvObjectPoolManager::RecycleAll(prefab_);
  EXPECT_EQ(TolvObjectPoolManager::GetPooled(prefab_), (std::vector<GameObject*>{b, c, a, d}));
  EXPECT_TRUE(TolvObjectPoolManager::IsSpawned(ant));
  EXPECT_EQ(TolvObjectPoolManager::CountAllPooled(), 4);
  TolvObjectPoolManager::RecycleAll();
  EXPECT_EQ(TolvObjectPoolManager::CountAllPooled(), 5);

  std::vector<GameObject*> list{ant};
  // `ant` is already in the list: appending gives 1 + 4 = 5 entries, while the next call clears
  // the list first and leaves the 4 idle copies.
  TolvObjectPoolManager::GetPooled(prefab_, list, true);
  EXPECT_EQ(list.size(), 5u);
  TolvObjectPoolManager::GetPooled(prefab_, list, false);
  EXPECT_EQ(list.size(), 4u);
}

TEST_F(PoolTest, CopiesGetTheTemplatesLocalPlacementUnderTheirParent) {
  GameObject& holder = Scene::CreateTemplate("Holder");
  // The holder puts the template at (51, 2, 3) in the world while its local position stays (1, 2,
  // 3). The offset tells the two apart: a copy that took over the world placement would fail the
  // checks below.
  holder.transform().SetPosition({50, 0, 0});
  GameObject& prefab = Scene::CreateTemplate("Piece", &holder.transform());
  prefab.transform().SetLocalPosition({1, 2, 3});
  prefab.transform().SetLocalRotation(Quaternion::Euler({0, 90, 0}));
  prefab.transform().SetLocalScale({2, 2, 2});

  GameObject& parent = Scene::CreateObject("Stand");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetRotation(Quaternion::Euler({0, 180, 0}));
  GameObject* copy = TolvObjectPoolManager::Spawn(&prefab, &parent.transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().parent(), &parent.transform());
  ExpectNear(copy->transform().localPosition(), {1, 2, 3}, "local position");
  ExpectNear(copy->transform().localScale(), {2, 2, 2}, "local scale");
  ExpectNear(copy->transform().localEulerAngles(), {0, 90, 0}, "local rotation");
  // With the stand at x = 10 and turned by 180 degrees about y, local (1, 2, 3) lands at (9, 2,
  // -3).
  ExpectNear(copy->transform().position(), parent.transform().TransformPoint({1, 2, 3}), "world position");

  // Moved about while out, recycled, spawned elsewhere: the template's placement again.
  copy->transform().SetLocalPosition({7, 7, 7});
  copy->transform().SetLocalScale({1, 1, 1});
  TolvObjectPoolManager::Recycle(copy);
  GameObject& elsewhere = Scene::CreateObject("Basket");
  elsewhere.transform().SetPosition({0, 5, 0});
  EXPECT_EQ(TolvObjectPoolManager::Spawn(&prefab, &elsewhere.transform()), copy);
  ExpectNear(copy->transform().localPosition(), {1, 2, 3}, "local position after recycling");
  ExpectNear(copy->transform().localScale(), {2, 2, 2}, "local scale after recycling");
}

TEST_F(PoolTest, EnableAndDisableCallbacksFollowSpawnAndRecycle) {
  prefab_->AddComponent<PoolProbe>();
  TolvObjectPoolManager::CreatePool(prefab_, 1);
  EXPECT_TRUE(Take().empty());  // idle copies stay dormant

  GameObject& parent = Scene::CreateObject("Parent");
  GameObject* copy = TolvObjectPoolManager::Spawn(prefab_, &parent.transform());
  // Moving the copy from the inactive container to an active parent raises Awake and OnEnable
  // within Spawn itself; Start waits for the next frame. Awake and Start come once in an object's
  // life, so the second spawn of the same copy raises OnEnable alone.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Grass:Awake", "Grass:OnEnable"}));
  RunFrames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Grass:Start"}));
  TolvObjectPoolManager::Recycle(copy);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Grass:OnDisable"}));
  TolvObjectPoolManager::Spawn(prefab_, &parent.transform());
  EXPECT_EQ(Take(), (std::vector<std::string>{"Grass:OnEnable"}));

  TolvObjectPoolManager::Recycle(copy);
  Take();
  GameObject& hidden = Scene::CreateObject("Hidden");
  hidden.SetActive(false);
  TolvObjectPoolManager::Spawn(prefab_, &hidden.transform());
  EXPECT_TRUE(Take().empty());  // the pool neither activates nor deactivates
  hidden.SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Grass:OnEnable"}));
}

TEST_F(PoolTest, CopiesDestroyedByTheirUsersAreDroppedNotRecycled) {
  GameObject* a = TolvObjectPoolManager::Spawn(prefab_);
  GameObject* b = TolvObjectPoolManager::Spawn(prefab_);
  GameObject* c = TolvObjectPoolManager::Spawn(prefab_);
  // A Ref turns false once its object is really destroyed, so it can be asked after the frame,
  // when the plain pointer `b` must no longer be followed.
  platform::Ref<GameObject> gone(b);
  Scene::Destroy(b);
  // Still alive until the end of the frame, but already not the pool's.
  EXPECT_FALSE(TolvObjectPoolManager::IsSpawned(b));
  EXPECT_EQ(TolvObjectPoolManager::CountSpawned(prefab_), 2);
  RunFrames(1);
  ASSERT_FALSE(gone);
  EXPECT_EQ(TolvObjectPoolManager::GetSpawned(prefab_), (std::vector<GameObject*>{a, c}));
  TolvObjectPoolManager::RecycleAll(prefab_);
  EXPECT_EQ(TolvObjectPoolManager::GetPooled(prefab_), (std::vector<GameObject*>{a, c}));

  // An idle copy destroyed meanwhile is neither counted nor handed out.
  Scene::Destroy(a);
  EXPECT_EQ(TolvObjectPoolManager::CountPooled(prefab_), 1);
  EXPECT_EQ(TolvObjectPoolManager::CountAllPooled(), 1);
  // a was first in line but awaits destruction, so Spawn passes over it to c. That empties the
  // pool, and the next spawn builds a new copy; c and the new one make 2 spawned.
  EXPECT_EQ(TolvObjectPoolManager::Spawn(prefab_), c);
  RunFrames(1);
  GameObject* fresh = TolvObjectPoolManager::Spawn(prefab_);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->activeInHierarchy());
  EXPECT_EQ(TolvObjectPoolManager::CountSpawned(prefab_), 2);
}

TEST_F(PoolTest, ASceneLoadTakesTheContainerAndItsIdleCopiesAndTheManagerMakesANewOne) {
  TolvObjectPoolManager::CreatePool(prefab_, 2);
  platform::Ref<GameObject> idle(TolvObjectPoolManager::GetPooled(prefab_)[0]);
  // Unloading destroys the scene's objects at once, with no frame in between: the container goes
  // and takes the copies under it along. The manager must then count none of the dead copies, and
  // the next spawn has to build a live one.
  Scene::UnloadScene();
  EXPECT_FALSE(idle);
  ASSERT_NE(Scene::Find("TolvObjectPoolManager"), nullptr);  // kept across loads
  EXPECT_EQ(TolvObjectPoolManager::CountPooled(prefab_), 0);
  GameObject* copy = TolvObjectPoolManager::Spawn(prefab_);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->activeInHierarchy());
  TolvObjectPoolManager::Recycle(copy);
  EXPECT_EQ(copy->transform().parent()->gameObject().name(), "PooledObjects");
  EXPECT_EQ(TolvObjectPoolManager::CountPooled(prefab_), 1);

  // A container on its way out is replaced at once, so no copy is parked under it.
  GameObject& oldContainer = copy->transform().parent()->gameObject();
  // The copy has to leave the container before that is destroyed, or it would die with its parent.
  ASSERT_EQ(TolvObjectPoolManager::Spawn(prefab_), copy);
  Scene::Destroy(&oldContainer);
  TolvObjectPoolManager::Recycle(copy);
  // The old container is pending but still exists until the next frame, so its address can't have
  // been reused and the comparison means what it says.
  EXPECT_NE(&copy->transform().parent()->gameObject(), &oldContainer);
  RunFrames(1);
  EXPECT_EQ(TolvObjectPoolManager::CountPooled(prefab_), 1);
}

TEST_F(PoolTest, RecyclingSomethingThatDidNotComeFromThePoolDestroysIt) {
  GameObject& stranger = Scene::CreateObject("Stranger");
  platform::Ref<GameObject> ref(stranger);
  TolvObjectPoolManager::Recycle(&stranger);
  EXPECT_TRUE(stranger.pendingDestroy());
  RunFrames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(TolvObjectPoolManager::Spawn(static_cast<GameObject*>(nullptr)), nullptr);
  EXPECT_EQ(TolvObjectPoolManager::CountPooled(static_cast<GameObject*>(nullptr)), 0);
}

TEST_F(PoolTest, DestroyPooledAndDestroyAll) {
  TolvObjectPoolManager::CreatePool(prefab_, 2);
  GameObject* out = TolvObjectPoolManager::Spawn(prefab_);
  // One copy is out and one idle. DestroyPooled reaches just the idle one and its count falls at
  // once; DestroyAll also destroys the copy in use.
  TolvObjectPoolManager::DestroyPooled(prefab_);
  EXPECT_EQ(TolvObjectPoolManager::CountPooled(prefab_), 0);
  EXPECT_TRUE(TolvObjectPoolManager::IsSpawned(out));
  platform::Ref<GameObject> ref(out);
  TolvObjectPoolManager::DestroyAll(prefab_);
  RunFrames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(TolvObjectPoolManager::CountSpawned(prefab_), 0);
  EXPECT_EQ(TolvObjectPoolManager::CountPooled(prefab_), 0);
}

TEST_F(PoolTest, ComponentAndExtensionFormsWorkOnTheComponentsObject) {
  PoolProbe* probe = prefab_->AddComponent<PoolProbe>();
  ObjectPoolExtensions::CreatePool(probe);
  EXPECT_EQ(ObjectPoolExtensions::CountPooled(probe), 0);
  PoolProbe* copy = ObjectPoolExtensions::Spawn(probe);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, probe);
  EXPECT_EQ(ObjectPoolExtensions::GetSpawned(probe), std::vector<PoolProbe*>{copy});
  EXPECT_TRUE(ObjectPoolExtensions::IsSpawned(copy));
  ObjectPoolExtensions::Recycle(copy);
  EXPECT_EQ(ObjectPoolExtensions::GetPooled(probe), std::vector<PoolProbe*>{copy});
  // The pool belongs to the template object, not to the component: a copy recycled through the
  // component form comes back through the object form.
  EXPECT_EQ(ObjectPoolExtensions::Spawn(prefab_), &copy->gameObject());
  ObjectPoolExtensions::RecycleAll(probe);
  EXPECT_EQ(ObjectPoolExtensions::CountPooled(prefab_), 1);
}

// Every list form, on objects and on components, of the manager and of the extensions: it fills
// the given list, cleared first unless appending, and hands back that same list.
TEST_F(PoolTest, ListFormsFillTheGivenListClearedOrAppended) {
  PoolProbe* probe = prefab_->AddComponent<PoolProbe>();
  TolvObjectPoolManager::CreatePool(prefab_, 3);
  GameObject* out = TolvObjectPoolManager::Spawn(prefab_);
  const std::vector<GameObject*> idle = TolvObjectPoolManager::GetPooled(prefab_);
  ASSERT_EQ(idle.size(), 2u);
  GameObject& other = Scene::CreateObject("Other");
  PoolProbe* otherProbe = other.AddComponent<PoolProbe>();

  // Runs a form on a list that already holds `other` (or its probe); the objects listed after.
  using Fill = std::function<std::vector<GameObject*>(bool append)>;
  // Wraps one list form into a Fill. `form` is captured by value because it is a parameter of this
  // lambda and gone by the time the Fill runs; the test's locals outlive the case table, so
  // references do for them. Comparing addresses proves that the form returned the caller's list
  // and not a copy, which is why the forms in the table return auto&.
  auto objects = [&](auto form) -> Fill {
    return [&, form](bool append) {
      std::vector<GameObject*> list{&other};
      EXPECT_EQ(&form(list, append), &list);
      return list;
    };
  };
  auto components = [&](auto form) -> Fill {
    return [&, form](bool append) {
      std::vector<PoolProbe*> list{otherProbe};
      EXPECT_EQ(&form(list, append), &list);
      std::vector<GameObject*> listed;
      for (PoolProbe* c : list) listed.push_back(&c->gameObject());
      return listed;
    };
  };
  using Manager = TolvObjectPoolManager;
  using Extensions = ObjectPoolExtensions;
  struct Case {
    const char* form;
    Fill fill;
    std::vector<GameObject*> listed;
    bool appends = true;  // the form passes the append flag on
  };
  const Case cases[] = {
      {"pooled objects", objects([&](auto& l, bool a) -> auto& { return Manager::GetPooled(prefab_, l, a); }), idle},
      {"spawned objects", objects([&](auto& l, bool a) -> auto& { return Manager::GetSpawned(prefab_, l, a); }), {out}},
      {"pooled components", components([&](auto& l, bool a) -> auto& { return Manager::GetPooled(probe, l, a); }), idle},
      {"spawned components", components([&](auto& l, bool a) -> auto& { return Manager::GetSpawned(probe, l, a); }),
       {out}},
      {"extension: pooled objects",
       objects([&](auto& l, bool a) -> auto& { return Extensions::GetPooled(prefab_, l, a); }), idle},
      {"extension: spawned objects",
       objects([&](auto& l, bool a) -> auto& { return Extensions::GetSpawned(prefab_, l, a); }), {out}},
      {"extension: pooled components",
       components([&](auto& l, bool a) -> auto& { return Extensions::GetPooled(probe, l, a); }), idle},
      {"extension: spawned components",
       components([&](auto& l, bool a) -> auto& { return Extensions::GetSpawned(probe, l, a); }), {out}},
      {"extension without the flag: pooled components",
       components([&](auto& l, bool) -> auto& { return Extensions::GetPooled(probe, l); }), idle, false},
  };
  for (const Case& c : cases) {
    // The list starts out holding `other`. Without appending it must be gone; with appending it
    // must stay in front of the listed objects.
    EXPECT_EQ(c.fill(false), c.listed) << c.form;
    if (!c.appends) continue;
    std::vector<GameObject*> appended{&other};
    appended.insert(appended.end(), c.listed.begin(), c.listed.end());
    EXPECT_EQ(c.fill(true), appended) << c.form << ", appending";
  }
}

TEST_F(PoolTest, StartupPoolsAreBuiltOnceAtTheChosenMoment) {
  struct Case {
    int mode;
    int32_t afterLoad, afterFrame;
  };
  // Mode 0 builds the three copies while the scene loads, mode 1 by the end of the first frame,
  // mode 2 not until CreateStartupPools is called.
  for (Case c : {Case{0, 3, 3}, Case{1, 0, 3}, Case{2, 0, 0}}) {
    ResetWorld();
    std::string text = R"({"objects":[{"id":"bullet","name":"Bullet","active":false},
        {"name":"Pools","components":[{"type":"TolvObjectPoolManager","fields":{"StartupPoolMode":)" +
                       std::to_string(c.mode) + R"(,"StartupPools":[{"Size":3,"Prefab":{"ref":"bullet"}}]}}]}]})";
    auto loaded = platform::SceneFile::LoadSceneText(text, "pools.json");
    ASSERT_TRUE(loaded.ok) << loaded.error;
    GameObject* bullet = loaded.roots[0];
    EXPECT_EQ(TolvObjectPoolManager::CountPooled(bullet), c.afterLoad) << "mode " << c.mode;
    RunFrames(1);
    EXPECT_EQ(TolvObjectPoolManager::CountPooled(bullet), c.afterFrame) << "mode " << c.mode;
    // Called twice on purpose: the count stays at 3 in each mode, whether the pools were built
    // before or are built by the first of these calls.
    TolvObjectPoolManager::CreateStartupPools();
    TolvObjectPoolManager::CreateStartupPools();
    EXPECT_EQ(TolvObjectPoolManager::CountPooled(bullet), 3) << "mode " << c.mode;
  }
}

}  // namespace
