/*
 * Checks when the scene system calls component hooks, how destruction, copying, lookup and
 * activation behave, and what loading a scene text does with good and bad input. Test components
 * append strings to one global list as their hooks run, and a test steps the loop with RunFrames
 * or RunFor, then compares the drained list with the expected sequence. Many expectations depend
 * on what was drained earlier, so the places where Take is called matter as much as the calls
 * under test. Scenes come from JSON text, from CreateObject and AddComponent, or from Instantiate
 * on a template.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/loop/Loop.h"
#include "platform/routines/Scheduler.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneFile.h"
#include "platform/tasks/MainThread.h"
#include "support/SceneFixture.h"

namespace {

using platform::Component;
using platform::GameObject;
using platform::Ref;
using platform::Scene;

// Shared by the components, routines, loop hooks and tests below, so the order of entries from
// different sources can be compared directly. It outlives each fixture object, which is why SetUp
// clears it.
std::vector<std::string> gCalls;

// Records every lifecycle call as "name:Hook".
class Probe : public Component {
 public:
  // With AddComponent on an active object, Awake and OnEnable run before the caller can assign
  // this, so they are logged as "probe". Tests that set it afterwards call Take to drop those
  // entries.
  std::string label = "probe";
  std::function<void(Probe&)> onAwake;
  void Awake() override {
    gCalls.push_back(label + ":Awake");
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override { gCalls.push_back(label + ":OnEnable"); }
  void Start() override { gCalls.push_back(label + ":Start"); }
  void Update() override { gCalls.push_back(label + ":Update"); }
  void OnDisable() override { gCalls.push_back(label + ":OnDisable"); }
  void OnDestroy() override { gCalls.push_back(label + ":OnDestroy"); }
};
// Scene texts name the type and field by these strings. A label given in a text is in place before
// Awake, so "a:Awake" is logged and not "probe:Awake".
COLONY_COMPONENT(Probe, "Tests", [](auto& f) { f.Field("label", &Probe::label); });

// Holds references to test remapping on Instantiate.
class Linker : public Component {
 public:
  Ref<GameObject> target;
  // The single reference and the list are remapped separately on a copy, so both forms are held
  // here.
  Ref<Probe> probe;
  std::vector<Ref<Probe>> probes;
  // The copy test sets 7, so a copy that merely kept this default would be noticed.
  int32_t count = 3;
};
COLONY_COMPONENT(Linker, "Tests", [](auto& f) {
  f.Field("target", &Linker::target);
  f.Field("probe", &Linker::probe);
  f.Field("probes", &Linker::probes);
  f.Field("count", &Linker::count);
});

class LifecycleTest : public testing_support::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    gCalls.clear();
  }
  // Returns what was logged since the previous call and leaves the list empty, so each expectation
  // covers just the steps between two calls.
  std::vector<std::string> Take() { return std::exchange(gCalls, {}); }
};

// Every active object is awake before the first OnEnable, and both Starts come before the first
// Update. C is inactive in the text, so it logs nothing in either stage.
TEST_F(LifecycleTest, LoadedSceneAwakesAllThenEnablesAllAndStartsInTheLoop) {
  auto r = platform::SceneFile::LoadSceneText(R"({"objects":[
      {"name":"A","components":[{"type":"Probe","fields":{"label":"a"}}]},
      {"name":"B","components":[{"type":"Probe","fields":{"label":"b"}}],
       "children":[{"name":"C","active":false,"components":[{"type":"Probe","fields":{"label":"c"}}]}]}]})",
                                              "test.json");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:Awake", "b:Awake", "a:OnEnable", "b:OnEnable"}));
  RunFrames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:Start", "b:Start", "a:Update", "b:Update"}));
  // C is reached through its parent's transform. Activating it runs Awake and OnEnable inside the
  // SetActive call, with no frame needed; Start is missing from the list because no frame has
  // followed.
  Scene::Find("B")->transform().GetChild(0)->gameObject().SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
}

TEST_F(LifecycleTest, ObjectInstantiatedMidFrameStartsInTheNextUpdatePhase) {
  GameObject& spawner = Scene::CreateObject("spawner");
  auto* p = spawner.AddComponent<Probe>();
  p->label = "spawner";
  // Drops the Awake and OnEnable of the spawner's own Probe, so the next list begins with its
  // Start.
  Take();
  // A template's components get no Awake or OnEnable: the Probe added here leaves no entry in the
  // list checked below. Only its copies log.
  GameObject& templ = Scene::CreateTemplate("T");
  templ.AddComponent<Probe>()->label = "copy";
  bool spawned = false;
  struct Spawner : Component {
    std::function<void()> fn;
    void Update() override { fn(); }
  };
  auto* s = spawner.AddComponent<Spawner>();
  s->fn = [&] {
    // Update runs in both frames; without this guard the second one would make another copy and
    // add its Awake and OnEnable to the list.
    if (spawned) return;
    spawned = true;
    Scene::Instantiate(templ);
    gCalls.push_back("after-instantiate");
  };
  RunFrames(1);
  // The copy's Awake and OnEnable run inside Instantiate, hence before "after-instantiate". Its
  // Start and Update are held back even though the Update phase is still going on.
  EXPECT_EQ(Take(), (std::vector<std::string>{"spawner:Start", "spawner:Update", "copy:Awake", "copy:OnEnable",
                                              "after-instantiate"}));
  RunFrames(1);
  // Pending Starts run ahead of the whole Update phase, so copy:Start precedes spawner:Update,
  // while the copy's own Update comes after that of the older object.
  EXPECT_EQ(Take(), (std::vector<std::string>{"copy:Start", "spawner:Update", "copy:Update"}));
}

// Every phase of one frame, in order.
class PhaseRecorder : public Component {
 public:
  // Null during the warm-up frame. The exchange in Update clears it, so Destroy is requested once,
  // in the middle of the measured frame.
  GameObject* victim = nullptr;
  void FixedUpdate() override { gCalls.push_back("FixedUpdate"); }
  void Update() override {
    gCalls.push_back("Update");
    if (victim) Scene::Destroy(std::exchange(victim, nullptr));
  }
  void LateUpdate() override { gCalls.push_back("LateUpdate"); }
};

class Victim : public Component {
 public:
  void OnDisable() override { gCalls.push_back("victim:OnDisable"); }
  void OnDestroy() override { gCalls.push_back("victim:OnDestroy"); }
};

// Resumes twice a frame: after the tweens and before LateUpdate, then again after rendering. The
// loop has no exit, so the routine is still waiting when the test ends.
platform::Routine EveryPhaseRoutine() {
  for (;;) {
    co_yield platform::NextFrame();
    gCalls.push_back("routine");
    co_yield platform::WaitForEndOfFrame();
    gCalls.push_back("end-of-frame routine");
  }
}

TEST_F(LifecycleTest, AFrameRunsItsPhasesInOrder) {
  auto* recorder = Scene::CreateObject("recorder").AddComponent<PhaseRecorder>();
  GameObject& victim = Scene::CreateObject("victim");
  victim.AddComponent<Victim>();
  platform::Scheduler::Start(EveryPhaseRoutine());
  std::vector<int> hooks;
  // Collects the ids so the hooks can be removed after the measured frame. The lambda keeps only
  // the pointer `name`, which stays valid because the callers pass string literals.
  auto hook = [&](platform::LoopPhase phase, const char* name) {
    hooks.push_back(platform::Loop::AddHook(phase, [name] { gCalls.push_back(name); }));
  };
  hook(platform::LoopPhase::Input, "input");
  hook(platform::LoopPhase::FixedPhysics, "physics");
  hook(platform::LoopPhase::Tweens, "tweens");
  hook(platform::LoopPhase::CameraDirector, "camera");
  hook(platform::LoopPhase::Render, "render");
  hook(platform::LoopPhase::EndOfFrame, "end-of-frame hook");
  RunFrames(1);  // Starts
  Take();
  // Set after the warm-up frame, so the destruction falls into the frame whose order is compared.
  recorder->victim = &victim;
  Ref<GameObject> victimRef(&victim);
  // Posted from outside a frame, this waits for the next one and runs there between the input hook
  // and FixedUpdate.
  platform::MainThread::Post([] { gCalls.push_back("main-thread queue"); });
  RunFrames(1);  // one fixed step of 0.02 s
  for (int id : hooks) platform::Loop::RemoveHook(id);
  // Although Destroy is called in Update, the victim's OnDisable and OnDestroy come only after the
  // end-of-frame routine, and still before the end-of-frame hook.
  EXPECT_EQ(Take(), (std::vector<std::string>{"input", "main-thread queue", "FixedUpdate", "physics", "Update",
                                              "tweens", "routine", "LateUpdate", "camera", "render",
                                              "end-of-frame routine", "victim:OnDisable", "victim:OnDestroy",
                                              "end-of-frame hook"}));
  EXPECT_FALSE(victimRef);
}

// The loops pass over the phases a type leaves empty; every override must still be called,
// however it is declared and however the component was made.
class HiddenUpdater : public Component {
 public:
  std::string label = "hidden";

 private:
  // A virtual call through Component reaches a private override, but outside code that names
  // &HiddenUpdater::Update fails the access check. Finding overrides by that name alone would miss
  // this one.
  void Update() override { gCalls.push_back(label + ":Update"); }
};
COLONY_COMPONENT(HiddenUpdater, "Tests", [](auto& f) { f.Field("label", &HiddenUpdater::label); });

class LateBase : public Component {
 public:
  void LateUpdate() override { gCalls.push_back("late:LateUpdate"); }
};
// Declares no override of its own. &InheritsLate::LateUpdate has LateBase as its class, so finding
// the phase must allow for overrides that come from a base in between.
class InheritsLate : public LateBase {};

// Overrides none of the three loop phases, so RunsIn must answer false for each of them.
class Quiet : public Component {};

TEST_F(LifecycleTest, EveryOverriddenPhaseRunsHoweverItIsDeclaredOrMade) {
  ASSERT_TRUE(platform::SceneFile::LoadSceneText(
                  R"({"objects":[{"name":"F","components":[{"type":"HiddenUpdater","fields":{"label":"file"}}]}]})",
                  "levels/phases.json")
                  .ok);
  GameObject& o = Scene::CreateObject("code");
  o.AddComponent<HiddenUpdater>()->label = "code";
  o.AddComponent<InheritsLate>();
  auto* quiet = o.AddComponent<Quiet>();
  // The first frame is run and dropped, so the list compared below holds one ordinary frame
  // without first-frame calls.
  RunFrames(1);
  Take();
  RunFrames(1);
  auto calls = Take();
  // The order between the objects is not under test here. Sorting removes it but keeps duplicates,
  // so a phase called twice would still fail.
  std::sort(calls.begin(), calls.end());
  EXPECT_EQ(calls, (std::vector<std::string>{"code:Update", "file:Update", "late:LateUpdate"}));
  EXPECT_FALSE(quiet->RunsIn(Component::kFixedUpdatePhase) || quiet->RunsIn(Component::kUpdatePhase) ||
               quiet->RunsIn(Component::kLateUpdatePhase));
  EXPECT_EQ(Component::PhasesOf<InheritsLate>(), Component::kLateUpdatePhase);
}

// Sets the label in the constructor because AddComponent on an active object calls Awake before it
// returns. A label assigned afterwards would be too late for the expected "copy:Awake".
struct CopyProbe : Probe {
  CopyProbe() { label = "copy"; }
};

// Creates a copy of `templ` (or adds a component) in the chosen phase of an armed frame.
class Spawner : public Component {
 public:
  // Compared with the name that each hook or routine passes to Spawn, so exactly one place in the
  // frame acts for a given case.
  std::string phase;
  GameObject* templ = nullptr;
  bool armed = false;
  void Spawn(const std::string& where) {
    if (!armed || where != phase) return;
    // Makes the spawn a single shot: later calls in this frame and the next return at the check
    // above.
    armed = false;
    if (phase == "add_component")
      gameObject().AddComponent<CopyProbe>();
    else
      Scene::Instantiate(*templ);
    // Logged after the creating call, so entries in front of it prove that Awake and OnEnable ran
    // inside that call.
    gCalls.push_back("returned");
  }
  void FixedUpdate() override { Spawn("fixed_update"); }
  // Both kinds of creation are tried from Update. For "add_component" the first call returns
  // without disarming, since the names differ, and the second one acts. For "update" the first
  // call acts and the second finds the spawner disarmed.
  void Update() override {
    Spawn("update");
    Spawn("add_component");
  }
  void LateUpdate() override { Spawn("late_update"); }
};

// The coroutine keeps a reference and not a copy, so the Spawner has to be alive whenever the
// routine resumes.
platform::Routine SpawnFromRoutines(Spawner& s) {
  for (;;) {
    co_yield platform::NextFrame();
    s.Spawn("routine");
    co_yield platform::WaitForEndOfFrame();
    s.Spawn("end_of_frame_routine");
  }
}

TEST_F(LifecycleTest, ACopyMadeDuringAFrameStartsInTheNextUpdatePhaseAfterTheCallReturned) {
  // sameFrame is the complete log of the armed frame and nextFrame that of the frame after it. The
  // spawner logs only "returned", so every other entry comes from the copy.
  struct Case {
    const char* phase;
    std::vector<std::string> sameFrame, nextFrame;
  };
  const std::vector<std::string> created = {"copy:Awake", "copy:OnEnable", "returned"};
  const std::vector<std::string> startsNext = {"copy:Start", "copy:Update"};
  // FixedUpdate runs before the Update phase, so a copy made there starts and updates in the same
  // frame, leaving one plain Update for the next. The other five places lie within or after the
  // Update phase, so Start waits one frame.
  std::vector<Case> cases = {
      {"fixed_update", {"copy:Awake", "copy:OnEnable", "returned", "copy:Start", "copy:Update"}, {"copy:Update"}},
      {"update", created, startsNext},
      {"add_component", created, startsNext},
      {"routine", created, startsNext},
      {"late_update", created, startsNext},
      {"end_of_frame_routine", created, startsNext},
  };
  for (const Case& c : cases) {
    // Removes the previous case's copy, whose Updates would otherwise show up in this case's
    // lists.
    ResetWorld();
    GameObject& templ = Scene::CreateTemplate("T");
    templ.AddComponent<Probe>()->label = "copy";
    auto* spawner = Scene::CreateObject("spawner").AddComponent<Spawner>();
    spawner->phase = c.phase;
    spawner->templ = &templ;
    platform::Scheduler::Start(SpawnFromRoutines(*spawner));
    // An unarmed frame gets the spawner's first frame over and brings the routine to its waits
    // before the spawn is armed.
    RunFrames(1);
    Take();
    spawner->armed = true;
    RunFrames(1);
    EXPECT_EQ(Take(), c.sameFrame) << c.phase;
    RunFrames(1);
    EXPECT_EQ(Take(), c.nextFrame) << c.phase;
  }
}

TEST_F(LifecycleTest, DestroyIsDeferredAndEmptiesRefs) {
  GameObject& o = Scene::CreateObject("o");
  auto* p = o.AddComponent<Probe>();
  GameObject& child = Scene::CreateObject("child", &o.transform());
  child.AddComponent<Probe>()->label = "child";
  Ref<GameObject> ref(&o);
  Ref<Probe> pref(p);
  Ref<GameObject> childRef(&child);
  // Gets the Starts out of the way before the destruction is requested.
  RunFrames(1);
  Take();
  Scene::Destroy(&o);
  EXPECT_TRUE(ref) << "an object answers until the end of the frame";
  EXPECT_EQ(p->label, "probe");
  // Ends the frame in which the destruction takes effect. The child goes with its parent, so its
  // Ref empties too, although only the parent was passed to Destroy.
  RunFrames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(pref);
  EXPECT_FALSE(childRef);
  auto calls = Take();
  // The last four entries leave out Updates logged earlier in the frame. Both OnDisable calls come
  // before the first OnDestroy, with the parent ahead of the child in each pair.
  std::vector<std::string> tail(calls.end() - 4, calls.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"probe:OnDisable", "child:OnDisable", "probe:OnDestroy", "child:OnDestroy"}));
}

TEST_F(LifecycleTest, AnObjectDestroyedBeforeItsFirstFrameNeverStarts) {
  GameObject& parent = Scene::CreateObject("parent");
  parent.AddComponent<Probe>()->label = "parent";
  GameObject& child = Scene::CreateObject("child", &parent.transform());
  child.AddComponent<Probe>()->label = "child";
  GameObject& other = Scene::CreateObject("other");
  auto* lone = other.AddComponent<Probe>();
  lone->label = "lone";
  Take();
  // Destroys a whole object, children included, while the next call destroys a single component.
  // No Start or Update follows for them, yet OnDisable and OnDestroy do, because Awake and
  // OnEnable had already run.
  Scene::Destroy(&parent);
  Scene::Destroy(lone);
  RunFrames(1);
  // The component's destruction comes first although it was requested second.
  EXPECT_EQ(Take(), (std::vector<std::string>{"lone:OnDisable", "lone:OnDestroy", "parent:OnDisable",
                                              "child:OnDisable", "parent:OnDestroy", "child:OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyWithDelayUsesGameTime) {
  GameObject& o = Scene::CreateObject("o");
  Ref<GameObject> ref(&o);
  Scene::Destroy(&o, 1.0f);
  // The checks fall at 0.9 s and 1.1 s, on either side of the 1.0 s delay, so they don't depend on
  // which frame lands exactly on the limit.
  RunFor(0.9);
  EXPECT_TRUE(ref);
  RunFor(0.2);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, InstantiateCopiesFieldsAndRemapsInnerReferences) {
  GameObject& outside = Scene::CreateObject("outside");
  GameObject& templ = Scene::CreateTemplate("T");
  // Being a child of the template, this object is copied along with it. References to its Probe
  // are therefore inner ones and must point to the copied Probe afterwards.
  GameObject& inner = Scene::CreateTemplate("inner", &templ.transform());
  auto* innerProbe = inner.AddComponent<Probe>();
  auto* link = templ.AddComponent<Linker>();
  link->target = Ref<GameObject>(&outside);
  link->probe = Ref<Probe>(innerProbe);
  link->probes = {Ref<Probe>(innerProbe)};
  link->count = 7;
  GameObject* copy = Scene::Instantiate(templ);
  ASSERT_NE(copy, nullptr);
  auto* copiedLink = copy->GetComponent<Linker>();
  ASSERT_NE(copiedLink, nullptr);
  EXPECT_EQ(copiedLink->count, 7);
  EXPECT_EQ(copiedLink->target.Get(), &outside) << "references outside the copy stay";
  // Child 0 of the copy corresponds to "inner", so this is the Probe that both forms of copied
  // reference have to name.
  Probe* copiedProbe = copy->transform().GetChild(0)->gameObject().GetComponent<Probe>();
  EXPECT_EQ(copiedLink->probe.Get(), copiedProbe);
  ASSERT_EQ(copiedLink->probes.size(), 1u);
  EXPECT_EQ(copiedLink->probes[0].Get(), copiedProbe);
  // Two Linkers exist at this point, the template's and the copy's; the lookup counts only the
  // copy.
  EXPECT_EQ(Scene::FindObjectsOfType<Linker>().size(), 1u) << "templates are not part of the scene";
}

TEST_F(LifecycleTest, CopyUnderInactiveParentStaysDormantUntilActivated) {
  GameObject& parent = Scene::CreateObject("parent");
  parent.SetActive(false);
  GameObject& templ = Scene::CreateTemplate("T");
  templ.AddComponent<Probe>()->label = "pooled";
  // The copy is active itself but its parent is not, so even Awake is postponed.
  GameObject* copy = Scene::Instantiate(templ, &parent.transform());
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(copy->activeInHierarchy());
  // Moving the copy to the root makes it active in the hierarchy, and the postponed Awake and
  // OnEnable run inside SetParent. Moving it back disables it without destroying it.
  copy->transform().SetParent(nullptr);
  EXPECT_EQ(Take(), (std::vector<std::string>{"pooled:Awake", "pooled:OnEnable"}));
  copy->transform().SetParent(&parent.transform());
  EXPECT_EQ(Take(), (std::vector<std::string>{"pooled:OnDisable"}));
}

// Looks for a Linker during its own Awake.
class Finder : public Component {
 public:
  // Static because the loader creates the Finder and the test holds no pointer to it. The value
  // survives between runs, so the test resets it first.
  static inline bool sawUnawakened = false;
  void Awake() override {
    auto* l = Scene::FindObjectOfType<Linker>();
    // Stays false when no Linker is found, so the test fails both for a missing Linker and for one
    // that is already awake.
    sawUnawakened = l && !l->awakened();
  }
};
COLONY_COMPONENT_NOFIELDS(Finder, "Tests");

TEST_F(LifecycleTest, FindByTypeSeesComponentsBeforeTheirAwake) {
  Finder::sawUnawakened = false;
  // The Finder's object stands first in the text, so its Awake runs while the Linker exists but
  // has not been awakened.
  auto r = platform::SceneFile::LoadSceneText(
      R"({"objects":[{"name":"A","components":[{"type":"Finder"}]},{"name":"B","components":[{"type":"Linker"}]}]})",
      "t.json");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(Finder::sawUnawakened);
}

// The lookup keeps its answer between changes; each change below must give a fresh one.
class Sought : public Component {};

TEST_F(LifecycleTest, FindByTypeFollowsEveryChangeOfTheScene) {
  GameObject& parent = Scene::CreateObject("parent");
  GameObject& first = Scene::CreateObject("first", &parent.transform());
  auto* a = first.AddComponent<Sought>();
  EXPECT_EQ(Scene::FindObjectOfType<Sought>(), a);
  first.SetActive(false);
  EXPECT_EQ(Scene::FindObjectOfType<Sought>(), nullptr);
  // With true the lookup includes inactive objects; without it the same call has just answered
  // null.
  EXPECT_EQ(Scene::FindObjectOfType<Sought>(true), a);
  auto* b = Scene::CreateObject("second").AddComponent<Sought>();
  EXPECT_EQ(Scene::FindObjectOfType<Sought>(), b);
  first.SetActive(true);
  // `b` was the answer a moment ago. Reactivating `first` has to bring back `a`, so the order of
  // creation decides and not the order of activation.
  EXPECT_EQ(Scene::FindObjectOfType<Sought>(), a) << "the first made comes first again";
  parent.SetActive(false);
  EXPECT_EQ(Scene::FindObjectOfType<Sought>(), b) << "an inactive parent hides it";
  parent.SetActive(true);
  first.transform().SetParent(nullptr);
  EXPECT_EQ(Scene::FindObjectOfType<Sought>(), a);
  // Takes effect at once, so the lookups below must already miss `a` although no frame has run.
  Scene::DestroyImmediate(a);
  EXPECT_EQ(Scene::FindObjectOfType<Sought>(), b);
  EXPECT_EQ(Scene::FindObjectOfType<Sought>(true), b);
  Scene::DestroyImmediate(b);
  EXPECT_EQ(Scene::FindObjectOfType<Sought>(true), nullptr);
}

// A derived component registered before its base, as can happen when they live in different
// source files: it still takes the base's fields, which are looked up when first read.
class EarlyBase : public Component {
 public:
  int32_t baseValue = 0;
};
class EarlyDerived : public EarlyBase {
 public:
  int32_t ownValue = 0;
};

TEST_F(LifecycleTest, ADerivedComponentRegisteredBeforeItsBaseReadsTheBaseFields) {
  // The static initialiser registers the pair once per process, also when the test is repeated.
  // The derived type has to be registered first, or the case under test would not arise.
  static const bool registered = [] {
    platform::ComponentRegistry::Register<EarlyDerived>("EarlyDerived", "Tests", [](auto& f) {
      // EarlyBase is not registered yet at this point, so its fields cannot be taken over now. The
      // word `template` is needed because the type of `f` depends on a template parameter.
      f.template Inherit<EarlyBase>();
      f.Field("ownValue", &EarlyDerived::ownValue);
    });
    return platform::ComponentRegistry::Register<EarlyBase>(
        "EarlyBase", "Tests", [](auto& f) { f.Field("baseValue", &EarlyBase::baseValue); });
  }();
  ASSERT_TRUE(registered);
  auto r = platform::SceneFile::LoadSceneText(
      R"({"objects":[{"name":"A","components":[{"type":"EarlyDerived","fields":{"baseValue":4,"ownValue":5}}]}]})",
      "t.json");
  ASSERT_TRUE(r.ok) << r.error;
  auto* d = Scene::Find("A")->GetComponent<EarlyDerived>();
  EXPECT_EQ(d->baseValue, 4);
  EXPECT_EQ(d->ownValue, 5);
}

// `name` becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores.
struct BadFile {
  const char* name;
  const char* text;
  const char* expected;  // fragment of the error
};

// The fixture already derives from the gtest base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class SceneFileErrors : public LifecycleTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SceneFileErrors, RefusedWithOneClearErrorAndNothingLeftBehind) {
  const BadFile& c = GetParam();
  auto r = platform::SceneFile::LoadSceneText(c.text, "levels/bad.json");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("levels/bad.json"), std::string::npos) << r.error;
  EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
  // The refusal must come before anything is built, so neither objects nor hook calls may remain,
  // even from parts of the text that are valid.
  EXPECT_EQ(Scene::ObjectCount(), 0u);
  EXPECT_TRUE(Take().empty()) << "no creation step ran";
}

// The spelling "lable" is the input of its case; correcting it would make the scene load. In
// "wrong_type" a quoted 3 must not be converted to a number. In "dangling" a valid Probe stands
// before the faulty Linker, so an early creation would show up in the call list.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneFileErrors,
    ::testing::Values(
        BadFile{"unreadable", "{ not json", "not readable JSON"},
        BadFile{"unknown_component", R"({"objects":[{"name":"X","components":[{"type":"Nope"}]}]})",
                "object \"X\": unknown component \"Nope\""},
        BadFile{"unknown_field", R"({"objects":[{"name":"X","components":[{"type":"Probe","fields":{"lable":"a"}}]}]})",
                "unknown field \"lable\""},
        BadFile{"wrong_type", R"({"objects":[{"name":"X","components":[{"type":"Linker","fields":{"count":"3"}}]}]})",
                "field \"count\": expected a whole number"},
        BadFile{"dangling", R"({"objects":[{"name":"X","components":[{"type":"Probe"},{"type":"Linker","fields":{"target":{"ref":"gone"}}}]}]})",
                "field \"target\": dangling reference to \"gone\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
